// The help document tells what the program does where a user would look
// for it: where a desktop start keeps the books, what a report does without
// a printer, which value and which days the figures take, what Repair
// does with a damaged journal, and how a statement download is imported and
// what its reconciliation line asks of the user; and every entry of its
// contents leads somewhere.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/replay_harness.h"

namespace app_test {
namespace {

TEST(HelpDocument, TellsWhatAUserMeetsOnAnOrdinaryDay) {
  const std::string help = testing_support::ReadFile(std::string(TLVX_TEST_SOURCE_DIR) +
                                                     "/../src/resources/help/tlvx.hlp");
  struct Topic {
    const char* what;
    const char* text;
  };
  for (const Topic& topic : {
           Topic{"the desktop's books folder", "<code>~/Documents/TALLIVEX</code>"},
           Topic{"the desktop's books folder", "<code>tlvx --books</code>"},
           Topic{"the desktop's books folder", "<code>[TALLIVEX]</code>"},
           Topic{"no printer", "offers to\nwrite the report into a PDF file instead"},
           Topic{"one value", "the same holding on the same day shows the same dollars"},
           Topic{"the first NAV", "a current NAV of 0.00 means that no NAV is known yet"},
           Topic{"dates after today", "is left out of them"},
           Topic{"a damaged journal", "sets the damaged journal aside"},
           Topic{"where a statement comes from", "download for personal-finance software"},
           Topic{"which security is chosen", "the security with the fund's ticker"},
           Topic{"what a statement skips", "dividends paid in cash, fees"},
           Topic{"a statement's price on a day the history holds", "answer <b>Yes</b>"},
           Topic{"the reconciliation line", "<b>Not reconciled</b> says how many shares"},
           Topic{"the line's reasons", "<b>dated after the statement</b>"},
           Topic{"the line's reasons", "<b>in the books, not in the statement</b>"},
           Topic{"the line's reasons", "<b>No row explains it</b>"},
           Topic{"what to do with a difference", "download a longer period and import it"},
       }) {
    EXPECT_NE(help.find(topic.text), std::string::npos) << topic.what << ": " << topic.text;
  }
}

TEST(HelpDocument, EveryLinkOfTheContentsHasItsTopic) {
  const std::string help = testing_support::ReadFile(std::string(TLVX_TEST_SOURCE_DIR) +
                                                     "/../src/resources/help/tlvx.hlp");
  std::set<std::string> anchors;
  const std::regex anchor("<a name=\"([^\"]+)\">");
  for (std::sregex_iterator it(help.begin(), help.end(), anchor), end; it != end; ++it)
    anchors.insert((*it)[1]);
  const std::regex link("<a href=\"#([^\"]+)\">");
  int links = 0;
  for (std::sregex_iterator it(help.begin(), help.end(), link), end; it != end; ++it, ++links)
    EXPECT_EQ(anchors.count((*it)[1]), 1u) << "no topic " << (*it)[1];
  EXPECT_GT(links, 0);
  EXPECT_EQ(anchors.count("statement"), 1u);
}

}  // namespace
}  // namespace app_test
