// Every dialog as a screen reader reads it: a dialog named by its caption,
// and no control in it without a name. Read from Qt's accessibility tree in
// the test's process, and, when the test runs on an X display with the
// accessibility bus (tests/desktop/with_accessibility_bus.sh sets
// TLVX_ATSPI), also through AT-SPI as a screen reader reads it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_presenter.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using qt_testing::Steps;

struct Node {
  int depth = 0;
  std::string role, name;
  bool shown = true;
};

const char* RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Dialog:
      return "dialog";
    case QAccessible::PushButton:
      return "push button";
    case QAccessible::EditableText:
      return "text";
    case QAccessible::List:
      return "list";
    case QAccessible::ListItem:
      return "list item";
    case QAccessible::ComboBox:
      return "combo box";
    case QAccessible::StaticText:
      return "label";
    case QAccessible::Grouping:
      return "panel";
    case QAccessible::Chart:
      return "chart";
    case QAccessible::Client:
      return "filler";
    case QAccessible::ScrollBar:
      return "scroll bar";
    default:
      return "other";
  }
}

void Walk(QAccessibleInterface* node, int depth, std::vector<Node>& out) {
  if (node == nullptr || !node->isValid()) return;
  out.push_back({depth, RoleName(node->role()), node->text(QAccessible::Name).toStdString(),
                 !node->state().invisible});
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), depth + 1, out);
}

std::vector<Node> InProcessTree(QWidget* window) {
  std::vector<Node> tree;
  Walk(QAccessible::queryAccessibleInterface(window), 0, tree);
  return tree;
}

// The same window read through the accessibility bus by another process,
// which asks this one: the steps wait with the event loop running until it
// has finished.
std::unique_ptr<QProcess> StartBusReader(const QString& caption) {
  auto reader = std::make_unique<QProcess>();
  reader->start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(TLVX_TEST_SOURCE_DIR "/platform/qt/atspi_dialog.py"),
                 QString::number(QCoreApplication::applicationPid()), caption});
  return reader;
}

std::vector<Node> BusTree(QProcess& reader, std::string* problem) {
  std::vector<Node> tree;
  if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
    *problem = "status " + std::to_string(reader.exitCode()) + ": " +
               reader.readAllStandardError().toStdString();
    return tree;
  }
  for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.split('\t');
    if (f.size() != 4) continue;
    tree.push_back({f[0].toInt(), f[1].toStdString(), f[2].toStdString(), f[3] == "1"});
  }
  return tree;
}

// What a screen reader would find wrong with the window.
std::vector<std::string> Problems(const std::vector<Node>& tree, const std::string& caption) {
  std::vector<std::string> problems;
  if (tree.empty()) return {"nothing was read"};
  if (tree[0].role != "dialog") problems.push_back("the window is a " + tree[0].role);
  if (tree[0].name != caption) problems.push_back("the window is named \"" + tree[0].name + "\"");
  for (std::size_t i = 1; i < tree.size(); ++i) {
    const Node& n = tree[i];
    if (n.shown && n.name.empty()) {
      problems.push_back("an unnamed " + n.role + " at depth " + std::to_string(n.depth));
    }
    // The placeholder text of a standard or picture button names nothing.
    if (n.role == "push button" && n.name == "Button") problems.push_back("a button \"Button\"");
  }
  return problems;
}

std::string Listed(const std::vector<Node>& tree) {
  std::string text;
  for (const Node& n : tree) {
    text += std::string(static_cast<std::size_t>(2 * n.depth), ' ') + n.role + " [" + n.name + "]" +
            (n.shown ? "" : " (hidden)") + "\n";
  }
  return text;
}

struct Seen {
  std::string caption;
  std::vector<std::string> inProcess, onBus;
  std::string tree, busProblem;
  std::unique_ptr<QProcess> reader;
};

TEST(Accessibility, EveryDialogIsADialogWithNoUnnamedControl) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "prices.csv", "Date,NAV\n2026-03-01,12.10\n");
  qt_testing::EnsureApplication();
  const bool bus = std::getenv("TLVX_ATSPI") != nullptr;
  platform::qt::QtPresenter presenter;
  std::vector<Seen> seen;
  auto look = [&](const char* templateName) {
    QWidget* window = qt_testing::ActiveModal();
    ASSERT_NE(window, nullptr) << templateName;
    if (auto* dialog = qobject_cast<platform::qt::DialogWidget*>(window)) {
      EXPECT_EQ(dialog->model().templateName, templateName);
    }
    Seen s;
    s.caption = window->windowTitle().toStdString();
    EXPECT_FALSE(s.caption.empty()) << templateName;
    const std::vector<Node> tree = InProcessTree(window);
    s.tree = Listed(tree);
    s.inProcess = Problems(tree, s.caption);
    if (bus) s.reader = StartBusReader(window->windowTitle());
    seen.push_back(std::move(s));
  };
  // Each window is looked at while it is up, and read through the bus
  // before the next step goes on.
  auto read = [&] {
    return seen.empty() || !seen.back().reader ||
           seen.back().reader->state() == QProcess::NotRunning;
  };
  auto click = [&](int id) { qt_testing::ClickControl(presenter, id); };
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 103); })
      .Then([&] { look("FUNDLIST"); })
      .Until(read)
      .Then([&] { click(203); })
      .Then([&] { look("NEWFUND"); })
      .Until(read)
      .Then([&] { click(2); })
      .Then([&] { click(204); })
      .Then([&] { look("NEWNAV"); })
      .Until(read)
      .Then([&] { click(2); })
      .Then([&] { click(206); })
      .Then([&] { look("FUNDDETAILS"); })
      .Until(read)
      .Then([&] { click(2); })
      .Then([&] { click(2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 101); })
      .Then([&] { qt_testing::AnswerFileDialog("!income.dbf"); })
      .Then([&] { look("TRANSLIST"); })
      .Until(read)
      .Then([&] { click(203); })
      .Then([&] { look("TRANSFORM"); })
      .Until(read)
      .Then([&] { click(2); })
      .Then([&] { click(607); })
      .Then([&] { look("GRAPHDLG"); })
      .Until(read)
      .Then([&] { click(1); })
      .Then([&] { click(202); })
      .Then([&] { look("message box"); })
      .Until(read)
      .Then([&] { qt_testing::AnswerMessageBox(IDNO); })
      .Then([&] { click(2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 108); })
      .Then([&] { look("ABOUTDLG"); })
      .Until(read)
      .Then([&] { click(853); })
      .Then([&] { look("DODLG"); })
      .Until(read)
      .Then([&] { click(1); })  // the about box goes with the picture
      .Then([&] { qt_testing::ChooseMenu(presenter, 130); })
      .Then([&] { look("PERFDLG"); })
      .Until(read)
      .Then([&] { click(1); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 131); })
      .Then([&] { look("CHARTDLG"); })
      .Until(read)
      .Then([&] { click(1); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 120); })
      .Then([&] { qt_testing::AnswerFileDialog("!income.dbf"); })
      .Then([&] { qt_testing::AnswerFileDialog("prices.csv"); })
      .Then([&] { look("IMPORT"); })
      .Until(read)
      .Then([&] { click(2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 121); })
      .Then([&] { look("EXPORT"); })
      .Until(read)
      .Then([&] { click(2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 122); })
      .Then([&] { look("CHECKBOOKS"); })
      .Until(read)
      .Then([&] { click(2); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  EXPECT_EQ(seen.size(), 15u);
  for (Seen& s : seen) {
    if (s.reader) {
      const std::vector<Node> busTree = BusTree(*s.reader, &s.busProblem);
      s.onBus = Problems(busTree, s.caption);
      s.tree += "--- through the bus:\n" + Listed(busTree);
    }
    std::string found;
    for (const std::string& p : s.inProcess) found += "  " + p + "\n";
    for (const std::string& p : s.onBus) found += "  through the bus: " + p + "\n";
    if (!s.busProblem.empty()) found += "  the bus reader: " + s.busProblem + "\n";
    EXPECT_TRUE(found.empty()) << s.caption << ":\n" << found << s.tree;
  }
}

}  // namespace
