#include "platform/win/model.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <unordered_set>

#include "platform/win/model_internal.h"

namespace platform {
namespace {

struct ModelState {
  std::vector<std::unique_ptr<Window>> windows;  // every window of the run, destroyed ones too
  std::unordered_set<const Window*> live;
  Window* main = nullptr;
  Window* desktop = nullptr;
  std::vector<Window*> modal;
  bool quit = false;
  int quitStatus = 0;
};

ModelState& State() {
  static ModelState state;
  return state;
}

Presenter* g_presenter = nullptr;

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) ==
                  std::tolower(static_cast<unsigned char>(q));
         });
}

Window* NewWindow(WindowKind kind) {
  auto& s = State();
  s.windows.push_back(std::make_unique<Window>());
  Window* w = s.windows.back().get();
  w->kind = kind;
  s.live.insert(w);
  return w;
}

// The platform's default limit of an edit control.
constexpr std::size_t kDefaultEditLimit = 30000;
// An edit shows one average character per 4 dialog units, less its border
// and margins; a combo box also gives room to its drop-down button.
constexpr int kEditMarginUnits = 4;
constexpr int kComboButtonUnits = 10;
constexpr int kUnitsPerCharacter = 4;
constexpr DWORD kComboAutoScroll = 0x0040;

}  // namespace

void SetPresenter(Presenter* presenter) {
  g_presenter = presenter;
}
Presenter* CurrentPresenter() {
  return g_presenter;
}

ControlKind ControlKindOf(std::string_view className) {
  if (SameText(className, "EDIT")) return ControlKind::Edit;
  if (SameText(className, "STATIC")) return ControlKind::Static;
  if (SameText(className, "BUTTON") || SameText(className, "BorBtn")) return ControlKind::Button;
  if (SameText(className, "LISTBOX")) return ControlKind::ListBox;
  if (SameText(className, "COMBOBOX")) return ControlKind::ComboBox;
  if (SameText(className, "BorShade")) return ControlKind::Shade;
  if (SameText(className, CHART_CLASS)) return ControlKind::Chart;
  return ControlKind::None;
}

Window* Window::Child(int childId) const {
  for (Window* c : children) {
    if (c->id == childId && !c->destroyed) return c;
  }
  return nullptr;
}

std::size_t Window::ByteLimit() const {
  return textLimit > 0 ? static_cast<std::size_t>(textLimit) : kDefaultEditLimit;
}

std::size_t Window::WidthRoom() const {
  int widthUnits = -1;
  if (control == ControlKind::Edit && (style & ES_AUTOHSCROLL) == 0) {
    widthUnits = cx - kEditMarginUnits;
  } else if (control == ControlKind::ComboBox && (style & kComboAutoScroll) == 0) {
    widthUnits = cx - kEditMarginUnits - kComboButtonUnits;
  }
  if (widthUnits < 0) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(widthUnits / kUnitsPerCharacter);
}

Window* CreateMainWindow(const std::string& className, const std::string& title) {
  Window* w = NewWindow(WindowKind::Main);
  w->className = className;
  w->text = title;
  w->style = WS_OVERLAPPEDWINDOW;
  State().main = w;
  if (g_presenter) g_presenter->WindowCreated(*w);
  return w;
}

Window* CreateDialogWindow(const std::string& templateName, Window* owner) {
  const DialogTemplate* t = ProgramResources().FindDialog(templateName);
  if (t == nullptr) return nullptr;
  Window* d = NewWindow(WindowKind::Dialog);
  d->templateName = t->name;
  d->className = t->className;
  d->style = t->style;
  d->text = t->caption;
  d->x = t->x;
  d->y = t->y;
  d->cx = t->cx;
  d->cy = t->cy;
  d->parent = owner;
  d->visible = true;
  for (const ControlTemplate& ct : t->controls) {
    Window* c = NewWindow(WindowKind::Control);
    c->control = ControlKindOf(ct.className);
    c->className = ct.className;
    c->id = ct.id;
    c->style = ct.style;
    c->text = ct.text;
    c->x = ct.x;
    c->y = ct.y;
    c->cx = ct.cx;
    c->cy = ct.cy;
    c->parent = d;
    c->visible = true;
    if (c->control == ControlKind::ComboBox) c->text.clear();
    d->children.push_back(c);
  }
  State().modal.push_back(d);
  if (g_presenter) g_presenter->WindowCreated(*d);
  return d;
}

void DestroyWindow(Window* window) {
  if (!IsLive(window)) return;
  auto& s = State();
  for (Window* c : window->children) DestroyWindow(c);
  if (g_presenter) g_presenter->WindowDestroyed(*window);
  window->destroyed = true;
  window->visible = false;
  window->handler = nullptr;
  // It answers nothing from now on: its rows and series go now, not when
  // the model is reset (a registry opened again and again would otherwise
  // hold every fill of its list until the program ends).
  window->rows.clear();
  window->rowEdits.Reset();
  window->series.clear();
  window->series.shrink_to_fit();
  s.live.erase(window);
  std::erase(s.modal, window);
  if (s.main == window) s.main = nullptr;
}

bool IsLive(HWND window) {
  return window != nullptr && State().live.count(window) != 0;
}

Window* MainWindow() {
  return State().main;
}

Window* DesktopWindow() {
  auto& s = State();
  if (s.desktop == nullptr) {
    s.desktop = NewWindow(WindowKind::Desktop);
    s.desktop->className = "#32769";
    s.desktop->visible = true;
  }
  return s.desktop;
}

Window* ActiveDialog() {
  auto& s = State();
  return s.modal.empty() ? nullptr : s.modal.back();
}

Window* ActiveWindow() {
  Window* d = ActiveDialog();
  return d != nullptr ? d : State().main;
}

const std::vector<Window*>& ModalDialogs() {
  return State().modal;
}

void EndDialog(Window* dialog, int result) {
  if (!IsLive(dialog) || dialog->kind != WindowKind::Dialog || dialog->ended) return;
  dialog->ended = true;
  dialog->result = result;
  if (g_presenter) g_presenter->DialogEnded(*dialog, result);
}

bool QuitPosted() {
  return State().quit;
}
int QuitStatus() {
  return State().quitStatus;
}

void PostQuit(int status) {
  auto& s = State();
  if (s.quit) return;
  s.quit = true;
  s.quitStatus = status;
  if (g_presenter) g_presenter->QuitRequested(status);
}

void SetWindowTextOf(Window& window, std::string_view text) {
  window.text.assign(text);
  if (window.kind != WindowKind::Control) {
    NotifyChanged(window, Change::Title);
    return;
  }
  const bool editable =
      window.control == ControlKind::Edit || window.control == ControlKind::ComboBox;
  if (editable) {
    window.selStart = window.selEnd = 0;
  }
  NotifyChanged(window, Change::Text);
  if (editable) Notify(window, EN_CHANGE);
}

void Notify(Window& control, WORD code) {
  Window* dialog = control.parent;
  if (!IsLive(&control) || !IsLive(dialog) || dialog->handler == nullptr) return;
  dialog->handler->OnControl(control.id, code);
}

void NotifyChanged(Window& window, Change what) {
  if (g_presenter && IsLive(&window)) g_presenter->Changed(window, what);
}

void ResetModel() {
  auto& s = State();
  s.windows.clear();
  s.live.clear();
  s.main = nullptr;
  s.desktop = nullptr;
  s.modal.clear();
  s.quit = false;
  s.quitStatus = 0;
  ResetGdi();
  ResetCursors();
  ResetModules();
}

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The bytes a lead byte announces (1 for ASCII and for bytes that lead
// nothing).
std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::size_t Utf8Prefix(std::string_view text, std::size_t n) {
  if (n >= text.size()) return text.size();
  if (!IsContinuation(static_cast<unsigned char>(text[n]))) return n;
  // The cut falls inside a character only when a lead byte within the last
  // three bytes announces a sequence that runs past it; the cut then falls
  // before that lead byte. A continuation byte that no lead byte claims is
  // a byte of its own, and the cut stays where it is.
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto byte = static_cast<unsigned char>(text[n - back]);
    if (IsContinuation(byte)) continue;
    return SequenceLength(byte) > back ? n - back : n;
  }
  return n;
}

int CopyText(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::size_t n = Utf8Prefix(text, static_cast<std::size_t>(size - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace platform
