// The main window's menu "TLVX".

#include "resources/program_templates.h"

namespace resources {

void AddMainMenu(platform::ResourceSet& set) {
  using platform::MenuItem;
  const MenuItem separator{};
  platform::MenuTemplate menu{"TLVX", {}};
  menu.items = {
      MenuItem{"&File",
               0,
               {MenuItem{"&Open", 101, {}}, MenuItem{"&New", 102, {}}, separator,
                MenuItem{"&Summaries", 103, {}}, separator, MenuItem{"&Import...", 120, {}},
                MenuItem{"Ex&port...", 121, {}}, MenuItem{"&Check Books", 122, {}}, separator,
                MenuItem{"E&xit", 104, {}}}},
      MenuItem{"&Reports",
               0,
               {MenuItem{"&Overview", 105, {}}, MenuItem{"&Registry", 106, {}},
                MenuItem{"&Performance", 132, {}}}},
      MenuItem{"&Analysis", 0, {MenuItem{"&Performance", 130, {}}, MenuItem{"&Chart", 131, {}}}},
      MenuItem{"&Help", 0, {MenuItem{"&Help", 107, {}}, separator, MenuItem{"&About", 108, {}}}},
  };
  set.menus.push_back(menu);
}

}  // namespace resources
