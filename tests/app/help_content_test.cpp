// The help document tells what the program does where a user would look
// for it: where a desktop start keeps the books, what a report does without
// a printer, which value and which days the figures take, and what Repair
// does with a damaged journal.
#include <gtest/gtest.h>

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
       }) {
    EXPECT_NE(help.find(topic.text), std::string::npos) << topic.what << ": " << topic.text;
  }
}

}  // namespace
}  // namespace app_test
