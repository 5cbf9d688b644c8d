// The program's resources: every template the dialogs are built from, the
// menu, and the pictures in the sizes the windows draw them.

#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/bwcc/bwcc.h"

namespace app_test {
namespace {

struct TemplateCase {
  const char* name;
  const char* caption;
  int x, y, cx, cy;
  std::vector<int> ids;  // in template (tab) order
};
void PrintTo(const TemplateCase& c, std::ostream* out) {
  *out << c.name;
}

const std::vector<TemplateCase>& Templates() {
  static const std::vector<TemplateCase> cases = {
      {"ABOUTDLG", "About TALLIVEX for Windows", 18, 18, 184, 129, {101, -1, -1, -1, -1, 1, 853}},
      {"DODLG", "Hello!", 105, 18, 83, 131, {1, 954, -1}},
      {"FUNDLIST",
       "Current Available Mutual Funds",
       12,
       29,
       427,
       154,
       {2, 201, 203, 204, 202, 206, -1, -1, -1, -1, 207, 205}},
      {"NEWFUND", "Create New Fund", 18, 18, 142, 92, {101, 102, 1, 2, -1, 103}},
      {"FUNDDETAILS", "Fund Details", 18, 18, 220, 100, {-1, 221, -1, 222, -1, 223, 1, 2, 224}},
      {"NEWNAV", "Enter New NAV", 18, 18, 142, 92, {-1, 501, 1, 2}},
      {"TRANSLIST", "", 6, 14, 299, 192, {601, -1,  -1,  -1,  -1,  602, 603, 604, 605, -1, -1,
                                          -1,  606, 607, 203, 202, 608, -1,  -1,  -1,  -1, 609,
                                          610, 611, 612, 613, 614, 615, 204, 205, 2}},
      {"TRANSFORM",
       "Transaction Form",
       11,
       23,
       193,
       156,
       {701, 705, 702, 703, 704, 1, 2, -1, -1, -1, -1, -1, -1}},
      {"GRAPHDLG", "", 24, 18, 227, 117, {1, 2, 576, -1, -1, 102}},
      {"PERFDLG", "Performance", 8, 12, 488, 226, {-1, 1301, 1302, 1303, 1304, 1, 1306, 1305}},
      {"CHARTDLG",
       "Chart",
       8,
       12,
       468,
       264,
       {-1, 1311, 1312, 1314, 1315, 1316, 1317, 1318, 1313, 1}},
      {"GAINSDLG",
       "Realized Gains",
       8,
       12,
       344,
       232,
       {-1, 1331, -1, 1332, 1335, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1333, 1334, 1,
        1336}},
      {"GAINSPRINT", "Print Realized Gains", 18, 18, 170, 96, {-1, 1331, -1, 1332, 1, 2}},
      {"OFXIMPORT", "Import", 10, 10, 300, 200, {-1, 831, -1, 832, 833, 1, 2}},
      {"HISTORY", "History", 10, 10, 300, 170, {1420, 1421, 1422, 2}},
      {"RESTORE", "Restore Backup", 10, 10, 340, 170, {1230, 1231, 1232, 2}},
  };
  return cases;
}

class DialogTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(DialogTemplates, AreModalCustomControlDialogsWithTheirControlsInOrder) {
  const TemplateCase& c = GetParam();
  const platform::DialogTemplate* dialog = ProgramResources().FindDialog(c.name);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->className, BORDLGCLASS);
  EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  EXPECT_EQ(dialog->caption, c.caption);
  EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}),
            (std::vector<int>{c.x, c.y, c.cx, c.cy}));
  std::vector<int> ids;
  for (const platform::ControlTemplate& control : dialog->controls) {
    ids.push_back(control.id);
    EXPECT_EQ(control.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE)
        << c.name << " control " << control.id;
    // Every control lies inside its dialog.
    EXPECT_LE(control.x + control.cx, dialog->cx) << c.name << " control " << control.id;
    EXPECT_LE(control.y + control.cy, dialog->cy) << c.name << " control " << control.id;
  }
  EXPECT_EQ(ids, c.ids);
}

INSTANTIATE_TEST_SUITE_P(Program, DialogTemplates, ::testing::ValuesIn(Templates()),
                         [](const ::testing::TestParamInfo<TemplateCase>& param) {
                           return std::string(param.param.name);
                         });

const platform::ControlTemplate* FindControl(const char* dialog, int id) {
  const platform::DialogTemplate* t = ProgramResources().FindDialog(dialog);
  if (t == nullptr) return nullptr;
  for (const platform::ControlTemplate& control : t->controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

TEST(DialogTemplates, ListsAndEditsHaveTheStylesTheirDialogsRelyOn) {
  // The fund list sorts its rows; the registry's list and the NAV trace keep
  // the order in which they are filled, which the caret row relies on.
  EXPECT_TRUE(FindControl("FUNDLIST", 201)->style & LBS_SORT);
  EXPECT_FALSE(FindControl("TRANSLIST", 601)->style & LBS_SORT);
  EXPECT_TRUE(FindControl("TRANSLIST", 601)->style & LBS_USETABSTOPS);
  EXPECT_FALSE(FindControl("GRAPHDLG", 576)->style & LBS_SORT);
  for (const auto& [dialog, list] :
       {std::pair{"FUNDLIST", 201}, std::pair{"TRANSLIST", 601}, std::pair{"GRAPHDLG", 576}}) {
    EXPECT_EQ(FindControl(dialog, list)->className, "LISTBOX") << dialog;
    EXPECT_TRUE(FindControl(dialog, list)->style & LBS_NOTIFY) << dialog;
  }
  // Edits that do not scroll: the user types only what the field shows.
  for (const auto& [dialog, edit] :
       {std::pair{"NEWFUND", 101}, std::pair{"NEWNAV", 501}, std::pair{"TRANSFORM", 701},
        std::pair{"TRANSFORM", 702}, std::pair{"TRANSFORM", 703}, std::pair{"TRANSFORM", 704}}) {
    const platform::ControlTemplate* control = FindControl(dialog, edit);
    ASSERT_NE(control, nullptr) << dialog << " " << edit;
    EXPECT_EQ(control->className, "EDIT");
    EXPECT_FALSE(control->style & ES_AUTOHSCROLL) << dialog << " " << edit;
    EXPECT_TRUE(control->style & WS_BORDER) << dialog << " " << edit;
  }
  EXPECT_EQ(FindControl("TRANSFORM", 705)->className, "COMBOBOX");
  EXPECT_TRUE(FindControl("TRANSFORM", 705)->style & CBS_DROPDOWN);
  EXPECT_EQ(FindControl("DODLG", 954)->style & BBS_BITMAP, BBS_BITMAP);
}

// Every control of every dialog: class, text, the style bits its dialog
// relies on, position and size, in template order.
struct ControlRow {
  int id;
  const char* className;
  const char* text;
  DWORD style;  // bits that must be set
  int x, y, cx, cy;
};

constexpr DWORD kGroupLeft = SS_LEFT | WS_GROUP;
constexpr DWORD kGroupRight = SS_RIGHT | WS_GROUP;
constexpr DWORD kGroupCentred = SS_CENTER | WS_GROUP;
constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kBoxedEdit = WS_BORDER | WS_TABSTOP;
constexpr DWORD kListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

const std::vector<std::pair<const char*, std::vector<ControlRow>>>& ControlTables() {
  static const std::vector<std::pair<const char*, std::vector<ControlRow>>> tables = {
      {"ABOUTDLG",
       {{101, "BorShade", "", BSS_GROUP, 9, 5, 166, 84},
        {-1, "STATIC", "TALLIVEX For Windows", kGroupLeft, 53, 12, 78, 8},
        {-1, "STATIC", "Version 1.10", kGroupLeft, 71, 26, 41, 8},
        {-1, "STATIC", nullptr, kGroupLeft, 52, 40, 80, 8},
        {-1, "STATIC", nullptr, kGroupLeft, 34, 54, 115, 8},
        {1, "BorBtn", "Button", kTab, 76, 102, 32, 20},
        {853, "BorBtn", "", WS_BORDER, 23, 12, 16, 16}}},
      {"DODLG",
       {{1, "BorBtn", "Button", kTab, 25, 106, 32, 20},
        {954, "BorBtn", "Button", BBS_BITMAP, 8, 5, 69, 75},
        {-1, "STATIC", "Yo, Dudes!", kGroupLeft, 23, 88, 37, 8}}},
      {"FUNDLIST",
       {{2, "BorBtn", "Button", BS_DEFPUSHBUTTON, 230, 124, 32, 20},
        {201, "LISTBOX", "", kListStyle | LBS_SORT, 9, 19, 408, 97},
        {203, "BorBtn", "&Add", 0, 29, 124, 32, 20},
        {204, "BorBtn", "&NAV", 0, 96, 124, 32, 20},
        {202, "BorBtn", "&Delete", 0, 163, 124, 32, 20},
        {206, "BorBtn", "Fund &Details...", 0, 297, 124, 68, 20},
        {-1, "STATIC", "Name", kGroupLeft, 14, 7, 24, 8},
        {-1, "STATIC", "NAV", kGroupLeft, 93, 7, 16, 8},
        {-1, "STATIC", "Shares", kGroupLeft, 164, 7, 25, 8},
        {-1, "STATIC", "Value", kGroupRight, 247, 7, 24, 8},
        {207, "STATIC", "Full name", kGroupLeft, 282, 7, 80, 8},
        {205, "BorShade", "", BSS_GROUP, 9, 6, 408, 10}}},
      {"NEWFUND",
       {{101, "EDIT", "", kBoxedEdit, 28, 30, 86, 12},
        {102, "BorShade", "", BSS_GROUP, 18, 14, 105, 46},
        {1, "BorBtn", "Button", BS_DEFPUSHBUTTON, 24, 68, 32, 20},
        {2, "BorBtn", "Button", 0, 85, 68, 32, 20},
        {-1, "STATIC", "Enter New Fund Name..", kGroupLeft, 28, 19, 84, 8},
        {103, "STATIC", "", kGroupLeft, 28, 46, 90, 8}}},
      {"NEWNAV",
       {{-1, "STATIC", "$", kGroupLeft, 15, 22, 5, 8},
        {501, "EDIT", "", kBoxedEdit, 30, 21, 97, 12},
        {1, "BorBtn", "Button", 0, 21, 59, 32, 20},
        {2, "BorBtn", "Button", 0, 89, 59, 32, 20}}},
      {"TRANSLIST",
       {{601, "LISTBOX", "", kListStyle | LBS_USETABSTOPS, 5, 15, 288, 90},
        {-1, "STATIC", "Date", kGroupLeft, 16, 3, 16, 8},
        {-1, "STATIC", "Value", kGroupRight, 252, 3, 26, 8},
        {-1, "STATIC", "NAV", kGroupLeft, 92, 3, 16, 8},
        {-1, "STATIC", "Shares", kGroupLeft, 168, 3, 24, 8},
        {602, "BorShade", "", BSS_GROUP, 5, 2, 288, 10},
        {603, "BorShade", "Growth to Date:", BSS_GROUP, 5, 108, 133, 36},
        {604, "BorShade", "Grand Totals:", BSS_GROUP, 160, 108, 133, 36},
        {605, "BorShade", "", BSS_GROUP, 5, 150, 84, 12},
        {-1, "STATIC", "Current NAV $:", kGroupLeft, 8, 152, 49, 8},
        {-1, "STATIC", "Total Shares:", kGroupLeft, 91, 152, 45, 8},
        {-1, "STATIC", "Cash Value $:", kGroupLeft, 185, 152, 46, 8},
        {606, "BUTTON", "Edit &NAV", kTab, 3, 166, 43, 20},
        {607, "BUTTON", "NAV &Trace", kTab, 53, 166, 43, 20},
        {203, "BUTTON", "&Add", kTab, 103, 166, 43, 20},
        {202, "BUTTON", "&Delete", kTab, 153, 166, 43, 20},
        {608, "BUTTON", "&Edit", kTab, 203, 166, 43, 20},
        {-1, "STATIC", "Percentage:", kGroupLeft, 11, 120, 40, 8},
        {-1, "STATIC", "Dollars:", kGroupLeft, 11, 132, 37, 8},
        {-1, "STATIC", "Purchases:", kGroupLeft, 165, 120, 38, 8},
        {-1, "STATIC", "Dollars in Fund:", kGroupLeft, 165, 132, 53, 8},
        {609, "STATIC", "", kGroupRight, 65, 120, 64, 8},
        {610, "STATIC", "", kGroupRight, 65, 132, 64, 8},
        {611, "STATIC", "", kGroupRight, 220, 120, 66, 8},
        {612, "STATIC", "", kGroupRight, 220, 132, 66, 8},
        {613, "STATIC", "", kGroupRight, 58, 152, 29, 8},
        {614, "STATIC", "", kGroupRight, 138, 152, 44, 8},
        {615, "STATIC", "", kGroupRight, 234, 152, 54, 8},
        {204, "BorShade", "", BSS_GROUP, 90, 150, 93, 12},
        {205, "BorShade", "", BSS_GROUP, 184, 150, 109, 12},
        {2, "BUTTON", "&Cancel", kTab, 253, 166, 43, 20}}},
      {"TRANSFORM",
       {{701, "EDIT", "", kBoxedEdit, 77, 12, 91, 12},
        {705, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 77, 26, 91, 33},
        {702, "EDIT", "", kBoxedEdit, 77, 61, 91, 12},
        {703, "EDIT", "", kBoxedEdit, 77, 75, 91, 12},
        {704, "EDIT", "", kBoxedEdit, 77, 89, 91, 12},
        {1, "BorBtn", "Button", kTab, 42, 121, 32, 20},
        {2, "BorBtn", "Button", kTab, 118, 121, 32, 20},
        {-1, "STATIC", "Date:", kGroupLeft, 25, 12, 31, 8},
        {-1, "STATIC", "Dollars:", kGroupLeft, 25, 61, 31, 8},
        {-1, "STATIC", "Shares:", kGroupLeft, 25, 89, 31, 8},
        {-1, "STATIC", "NAV:", kGroupLeft, 25, 75, 31, 8},
        {-1, "STATIC", "Type:", kGroupLeft, 25, 26, 31, 8},
        {-1, "STATIC", "           MM / DD / YY", kGroupLeft, 77, 3, 91, 8}}},
      {"GRAPHDLG",
       {{1, "BorBtn", "", kTab, 176, 21, 32, 20},
        {2, "BorBtn", "Button", kTab, 176, 63, 32, 20},
        {576, "LISTBOX", "", kListStyle, 20, 21, 142, 91},
        {-1, "STATIC", "Date", kGroupCentred, 25, 8, 26, 8},
        {-1, "STATIC", "NAV", kGroupCentred, 123, 8, 26, 8},
        {102, "BorShade", "", BSS_GROUP, 20, 7, 142, 10}}},
  };
  return tables;
}

TEST(DialogTemplates, EveryControlHasItsClassTextStylePlaceAndSize) {
  for (const auto& [name, rows] : ControlTables()) {
    const platform::DialogTemplate* dialog = ProgramResources().FindDialog(name);
    ASSERT_NE(dialog, nullptr) << name;
    ASSERT_EQ(dialog->controls.size(), rows.size()) << name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ControlRow& want = rows[i];
      const platform::ControlTemplate& got = dialog->controls[i];
      const std::string where = std::string(name) + " control #" + std::to_string(i);
      EXPECT_EQ(got.id, want.id) << where;
      EXPECT_EQ(got.className, want.className) << where;
      if (want.text != nullptr) {
        EXPECT_EQ(got.text, want.text) << where;
      }
      EXPECT_EQ(got.style & want.style, want.style) << where;
      EXPECT_EQ((std::vector<int>{got.x, got.y, got.cx, got.cy}),
                (std::vector<int>{want.x, want.y, want.cx, want.cy}))
          << where;
    }
  }
  // Buttons that are not the default one are plain push buttons.
  EXPECT_EQ(FindControl("NEWNAV", 1)->style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(FindControl("TRANSFORM", 1)->style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(FindControl("NEWFUND", 2)->style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST(DialogTemplates, PictureButtonsHaveTheirBitmaps) {
  for (const auto& [dialog, id, width, height] :
       {std::tuple{"ABOUTDLG", 853, 32, 32}, std::tuple{"DODLG", 954, 137, 151}}) {
    ASSERT_NE(FindControl(dialog, id), nullptr);
    EXPECT_EQ(FindControl(dialog, id)->className, BUTTON_CLASS);
    const platform::Picture* picture =
        ProgramResources().FindBitmap(platform::ResourceNumber(id + BORBTN_BITMAP_OFFSET));
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_EQ(picture->width, width);
    EXPECT_EQ(picture->height, height);
    EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(width * height));
  }
}

TEST(DialogTemplates, FileOpenTemplateHasTheFileDialogsControls) {
  const platform::DialogTemplate* open = ProgramResources().FindDialog("#32512");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->caption, "File Open");
  EXPECT_EQ(open->className, BORDLGCLASS);
  std::set<int> ids;
  for (const auto& control : open->controls) {
    if (control.id != -1) ids.insert(control.id);
  }
  EXPECT_EQ(ids, (std::set<int>{1, 2, 4092, 4093, 4094, 4095}));
  EXPECT_EQ(FindControl("#32512", 4095)->className, "EDIT");
  EXPECT_EQ(FindControl("#32512", 4094)->className, "STATIC");
  EXPECT_EQ(FindControl("#32512", 4093)->className, "LISTBOX");
  EXPECT_EQ(FindControl("#32512", 4092)->className, "LISTBOX");
  EXPECT_EQ(FindControl("#32512", 1)->text, "&OK");
  EXPECT_EQ(FindControl("#32512", 2)->text, "&Cancel");
}

struct FlatItem {
  std::string text;
  int id;
  bool operator==(const FlatItem&) const = default;
};

TEST(MainMenu, HasItsPopupsWithTheirCommands) {
  const platform::MenuTemplate* menu = ProgramResources().FindMenu("TLVX");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> popups;
  std::vector<std::vector<FlatItem>> items;
  for (const platform::MenuItem& popup : menu->items) {
    popups.push_back(popup.text);
    EXPECT_EQ(popup.id, 0);
    std::vector<FlatItem>& flat = items.emplace_back();
    for (const platform::MenuItem& item : popup.popup) {
      EXPECT_TRUE(item.popup.empty());
      flat.push_back({item.IsSeparator() ? "-" : item.text, item.id});
    }
  }
  EXPECT_EQ(popups, (std::vector<std::string>{"&File", "&Edit", "&Reports", "&Analysis", "&Help"}));
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0], (std::vector<FlatItem>{{"&Open", 101},
                                             {"&New", 102},
                                             {"-", 0},
                                             {"&Summaries", 103},
                                             {"-", 0},
                                             {"&Import...", 120},
                                             {"Ex&port...", 121},
                                             {"&Check Books", 122},
                                             {"&Restore Backup...", 123},
                                             {"-", 0},
                                             {"E&xit", 104}}));
  EXPECT_EQ(items[1], (std::vector<FlatItem>{
                          {"&Undo", 140}, {"&Redo", 141}, {"-", 0}, {"&History...", 142}}));
  EXPECT_EQ(items[2],
            (std::vector<FlatItem>{
                {"&Overview", 105}, {"&Registry", 106}, {"&Performance", 132}, {"&Gains", 134}}));
  EXPECT_EQ(items[3], (std::vector<FlatItem>{
                          {"&Performance", 130}, {"&Chart", 131}, {"Realized &Gains", 133}}));
  EXPECT_EQ(items[4], (std::vector<FlatItem>{{"&Help", 107}, {"-", 0}, {"&About", 108}}));
  // Undo and Redo have their keys.
  EXPECT_EQ(menu->items[1].popup[0].shortcut, "Ctrl+Z");
  EXPECT_EQ(menu->items[1].popup[1].shortcut, "Ctrl+Y");
}

// Alt and a letter reaches one item of a popup: no two items share their
// mnemonic, and every item has one.
TEST(MainMenu, EveryItemOfAPopupHasAMnemonicOfItsOwn) {
  const platform::MenuTemplate* menu = ProgramResources().FindMenu("TLVX");
  ASSERT_NE(menu, nullptr);
  for (const platform::MenuItem& popup : menu->items) {
    std::map<char, std::string> taken;
    for (const platform::MenuItem& item : popup.popup) {
      if (item.IsSeparator()) continue;
      const std::size_t amp = item.text.find('&');
      ASSERT_LT(amp + 1, item.text.size()) << item.text;
      const char key =
          static_cast<char>(std::tolower(static_cast<unsigned char>(item.text[amp + 1])));
      const auto [was, added] = taken.emplace(key, item.text);
      EXPECT_TRUE(added) << popup.text << ": " << item.text << " and " << was->second;
    }
  }
}

TEST(Pictures, MainPictureAndIconsHaveTheirSizes) {
  const platform::Picture* picture = ProgramResources().FindBitmap("KDXBMP");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 375);
  EXPECT_EQ(picture->height, 200);
  EXPECT_EQ(picture->pixels.size(), 375u * 200u);
  for (const char* name : {"KDX", "KDXICO"}) {
    const platform::Picture* icon = ProgramResources().FindIcon(name);
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(icon->pixels.size(), 32u * 32u);
  }
}

}  // namespace
}  // namespace app_test
