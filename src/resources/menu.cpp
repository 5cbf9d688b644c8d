// The main window's menu "TLVX".

#include "app/app_ids.h"
#include "resources/program_templates.h"

namespace resources {
namespace {

platform::MenuItem Item(const char* text, int id, const char* shortcut = "") {
  platform::MenuItem item;
  item.text = text;
  item.id = id;
  item.shortcut = shortcut;
  return item;
}

platform::MenuItem Popup(const char* text, std::vector<platform::MenuItem> items) {
  platform::MenuItem popup;
  popup.text = text;
  popup.popup = std::move(items);
  return popup;
}

}  // namespace

void AddMainMenu(platform::ResourceSet& set) {
  const platform::MenuItem separator{};
  platform::MenuTemplate menu{"TLVX", {}};
  menu.items = {
      Popup("&File", {Item("&Open", CM_FILEOPEN), Item("&New", CM_FILENEW), separator,
                      Item("&Summaries", CM_SUMMARIES), separator, Item("&Import...", CM_IMPORT),
                      Item("Ex&port...", CM_EXPORT), Item("&Check Books", CM_CHECKBOOKS),
                      Item("&Restore Backup...", CM_RESTORE), separator,
                      Item("E&xit", CM_EXIT)}),
      Popup("&Edit", {Item("&Undo", CM_UNDO, "Ctrl+Z"), Item("&Redo", CM_REDO, "Ctrl+Y"), separator,
                      Item("&History...", CM_HISTORY)}),
      Popup("&Reports",
            {Item("&Overview", CM_OVERVIEW), Item("&Registry", CM_REGISTRY),
             Item("&Performance", CM_PERFORMANCEREPORT), Item("&Gains", CM_GAINSREPORT)}),
      Popup("&Analysis", {Item("&Performance", CM_PERFORMANCE), Item("&Chart", CM_CHART),
                          Item("Realized &Gains", CM_GAINS)}),
      Popup("&Help", {Item("&Help", CM_HELP), separator, Item("&About", CM_ABOUT)}),
  };
  set.menus.push_back(menu);
}

}  // namespace resources
