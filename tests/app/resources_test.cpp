// The program's resources: every template the dialogs are built from, the
// menu, and the pictures in the sizes the windows draw them.

#include "platform/win/resources.h"

#include <gtest/gtest.h>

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

const std::vector<TemplateCase>& Templates() {
  static const std::vector<TemplateCase> cases = {
      {"ABOUTDLG", "About TALLIVEX for Windows", 18, 18, 184, 129, {101, -1, -1, -1, -1, 1, 853}},
      {"DODLG", "Hello!", 105, 18, 83, 131, {1, 954, -1}},
      {"FUNDLIST",
       "Current Available Mutual Funds",
       12,
       29,
       291,
       154,
       {2, 201, 203, 204, 202, -1, -1, -1, -1, 205}},
      {"NEWFUND", "Create New Fund", 18, 18, 142, 92, {101, 102, 1, 2, -1}},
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

TEST(MainMenu, HasItsThreePopupsWithTheirCommands) {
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
  EXPECT_EQ(popups, (std::vector<std::string>{"&File", "&Reports", "&Help"}));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(
      items[0],
      (std::vector<FlatItem>{
          {"&Open", 101}, {"&New", 102}, {"-", 0}, {"&Summaries", 103}, {"-", 0}, {"E&xit", 104}}));
  EXPECT_EQ(items[1], (std::vector<FlatItem>{{"&Overview", 105}, {"&Registry", 106}}));
  EXPECT_EQ(items[2], (std::vector<FlatItem>{{"&Help", 107}, {"-", 0}, {"&About", 108}}));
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
