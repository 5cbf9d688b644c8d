// The main window's menu "TLVX".

#include "app/app_ids.h"
#include "resources/program_templates.h"

namespace resources {

void AddMainMenu(platform::ResourceSet& set) {
  using platform::MenuItem;
  const MenuItem separator{};
  platform::MenuTemplate menu{"TLVX", {}};
  menu.items = {
      MenuItem{
          "&File",
          0,
          {MenuItem{"&Open", CM_FILEOPEN, {}}, MenuItem{"&New", CM_FILENEW, {}}, separator,
           MenuItem{"&Summaries", CM_SUMMARIES, {}}, separator,
           MenuItem{"&Import...", CM_IMPORT, {}}, MenuItem{"Ex&port...", CM_EXPORT, {}},
           MenuItem{"&Check Books", CM_CHECKBOOKS, {}}, separator, MenuItem{"E&xit", CM_EXIT, {}}}},
      MenuItem{"&Reports",
               0,
               {MenuItem{"&Overview", CM_OVERVIEW, {}}, MenuItem{"&Registry", CM_REGISTRY, {}},
                MenuItem{"&Performance", CM_PERFORMANCEREPORT, {}},
                MenuItem{"&Gains", CM_GAINSREPORT, {}}}},
      MenuItem{"&Analysis",
               0,
               {MenuItem{"&Performance", CM_PERFORMANCE, {}}, MenuItem{"&Chart", CM_CHART, {}},
                MenuItem{"Realized &Gains", CM_GAINS, {}}}},
      MenuItem{"&Help",
               0,
               {MenuItem{"&Help", CM_HELP, {}}, separator, MenuItem{"&About", CM_ABOUT, {}}}},
  };
  set.menus.push_back(menu);
}

}  // namespace resources
