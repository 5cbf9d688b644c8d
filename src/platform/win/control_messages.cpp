#include "platform/win/control_messages.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/gdi.h"

namespace platform {
namespace {

int Signed(WPARAM value) {
  return static_cast<int>(static_cast<LRESULT>(value));
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool RowBefore(std::string_view a, std::string_view b) {
  const int c = CompareNoCase(a, b);
  if (c != 0) return c < 0;
  return a < b;
}

// Selection and caret stay on the rows they marked when n rows come in at
// `at` of a list that had `before` rows.
void KeepMarksOver(Window& list, int at, int n, int before) {
  if (list.selection >= 0 && at <= list.selection) list.selection += n;
  if (list.caret < before && at <= list.caret) list.caret += n;
}

void InsertRow(Window& list, std::size_t index, std::string_view text) {
  const int before = static_cast<int>(list.rows.size());
  list.rows.insert(index, text);
  list.rowEdits.Inserted(index, 1);
  KeepMarksOver(list, static_cast<int>(index), 1, before);
  NotifyChanged(list, Change::Rows);
}

// LB_INSERTROWDATA: the rows as data, told as one change.
LRESULT InsertRowData(Window& list, int at, const LBROWDATA* given) {
  const int before = static_cast<int>(list.rows.size());
  if (at == -1) at = before;
  if (given == nullptr || given->makeText == nullptr || (given->count > 0 && given->data == nullptr) ||
      at < 0 || at > before)
    return LB_ERR;
  if (given->count == 0) return at;
  const auto* bytes = static_cast<const char*>(given->data);
  if (list.IsSorted()) {
    // Placed by their texts, as LB_ADDSTRING places a text.
    std::string text;
    LRESULT first = LB_ERR;
    for (UINT i = 0; i < given->count; ++i) {
      text.clear();
      given->makeText(bytes + static_cast<std::size_t>(i) * given->size, given->size, &text);
      const std::size_t row = SortedPosition(list.rows, text);
      InsertRow(list, row, text);
      if (i == 0) first = static_cast<LRESULT>(row);
    }
    return first;
  }
  list.rows.insert(static_cast<std::size_t>(at), given->makeText, bytes, given->size, given->count);
  list.rowEdits.Inserted(static_cast<std::size_t>(at), given->count);
  KeepMarksOver(list, at, static_cast<int>(given->count), before);
  NotifyChanged(list, Change::Rows);
  return at;
}

LRESULT DeleteRow(Window& list, int row) {
  if (row < 0 || row >= static_cast<int>(list.rows.size())) return LB_ERR;
  list.rows.erase(static_cast<std::size_t>(row));
  list.rowEdits.Erased(static_cast<std::size_t>(row));
  if (list.selection == row) {
    list.selection = -1;
  } else if (list.selection > row) {
    --list.selection;
  }
  if (list.caret > row) --list.caret;
  const int count = static_cast<int>(list.rows.size());
  if (list.caret >= count) list.caret = count > 0 ? count - 1 : 0;
  NotifyChanged(list, Change::Rows);
  return count;
}

void ClearRows(Window& list) {
  list.rows.clear();
  list.rowEdits.Reset();
  list.selection = -1;
  list.caret = 0;
  NotifyChanged(list, Change::Rows);
}

LRESULT CopyRow(const Window& list, int row, LPARAM buffer) {
  if (row < 0 || row >= static_cast<int>(list.rows.size())) return LB_ERR;
  const std::string_view text = list.rows[static_cast<std::size_t>(row)];
  if (buffer != 0) {
    char* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
  }
  return static_cast<LRESULT>(text.size());
}

LRESULT ListMessage(Window& list, UINT message, WPARAM wParam, LPARAM lParam) {
  const int count = static_cast<int>(list.rows.size());
  switch (message) {
    case LB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lParam);
      std::string_view row = text ? text : "";
      const std::size_t at = list.IsSorted() ? SortedPosition(list.rows, row) : list.rows.size();
      InsertRow(list, at, row);
      return static_cast<LRESULT>(at);
    }
    case LB_INSERTSTRING: {
      const char* text = reinterpret_cast<const char*>(lParam);
      int at = Signed(wParam);
      if (at == -1) at = count;
      if (at < 0 || at > count) return LB_ERR;
      InsertRow(list, static_cast<std::size_t>(at), text ? text : "");
      return at;
    }
    case LB_INSERTROWDATA:
      return InsertRowData(list, Signed(wParam), reinterpret_cast<const LBROWDATA*>(lParam));
    case LB_DELETESTRING:
      return DeleteRow(list, Signed(wParam));
    case LB_RESETCONTENT:
      ClearRows(list);
      return 0;
    case LB_SETCURSEL: {
      const int row = Signed(wParam);
      if (row == -1) {
        list.selection = -1;
        NotifyChanged(list, Change::Selection);
        return LB_ERR;
      }
      if (row < 0 || row >= count) return LB_ERR;
      list.selection = row;
      list.caret = row;
      NotifyChanged(list, Change::Selection);
      return row;
    }
    case LB_GETCURSEL:
      return list.selection >= 0 ? list.selection : LB_ERR;
    case LB_GETTEXT:
      return CopyRow(list, Signed(wParam), lParam);
    case LB_GETTEXTLEN: {
      const int row = Signed(wParam);
      if (row < 0 || row >= count) return LB_ERR;
      return static_cast<LRESULT>(list.rows[static_cast<std::size_t>(row)].size());
    }
    case LB_GETCOUNT:
      return count;
    case LB_GETCARETINDEX:
      return count == 0 ? 0 : list.caret;
    default:
      return 0;
  }
}

LRESULT ComboMessage(Window& combo, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lParam);
      InsertRow(combo, combo.rows.size(), text ? text : "");
      return static_cast<LRESULT>(combo.rows.size() - 1);
    }
    case CB_GETCOUNT:
      return static_cast<LRESULT>(combo.rows.size());
    case CB_RESETCONTENT:
      ClearRows(combo);
      return 0;
    case CB_GETLBTEXT: {
      const LRESULT n = CopyRow(combo, Signed(wParam), lParam);
      return n == LB_ERR ? CB_ERR : n;
    }
    case CB_GETEDITSEL:
      return MAKELONG(combo.selStart, combo.selEnd);
    default:
      return 0;
  }
}

LRESULT EditMessage(Window& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const int length = static_cast<int>(edit.text.size());
  switch (message) {
    case EM_SETSEL: {
      int start = LOWORD(lParam);
      int end = HIWORD(lParam);
      if (start == 0xFFFF) start = length;
      if (end == 0xFFFF) end = length;
      edit.selStart = std::clamp(start, 0, length);
      edit.selEnd = std::clamp(end, 0, length);
      NotifyChanged(edit, Change::Selection);
      return TRUE;
    }
    case EM_GETSEL:
      return MAKELONG(edit.selStart, edit.selEnd);
    case EM_LIMITTEXT:
      edit.textLimit = static_cast<int>(wParam);
      return 0;
    default:
      return 0;
  }
}

LRESULT ChartMessage(Window& chart, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CHM_RESETCONTENT:
      chart.series.clear();
      chart.rangeFirst = chart.rangeLast = 0;
      NotifyChanged(chart, Change::Series);
      return 0;
    case CHM_ADDSERIES: {
      const auto* given = reinterpret_cast<const CHARTSERIES*>(lParam);
      if (given == nullptr || given->count < 0 || (given->count > 0 && given->points == nullptr))
        return CH_ERR;
      ChartSeries series;
      series.name = given->name ? given->name : "";
      series.unit = given->unit ? given->unit : "";
      series.points.assign(given->points, given->points + given->count);
      series.axis = given->axis == CHA_RIGHT || given->axis == CHA_PANEL ? given->axis : CHA_LEFT;
      chart.series.push_back(std::move(series));
      NotifyChanged(chart, Change::Series);
      return static_cast<LRESULT>(chart.series.size() - 1);
    }
    case CHM_SETRANGE:
      if (static_cast<LONG>(wParam) > static_cast<LONG>(lParam)) return CH_ERR;
      chart.rangeFirst = static_cast<LONG>(wParam);
      chart.rangeLast = static_cast<LONG>(lParam);
      NotifyChanged(chart, Change::Series);
      return 0;
    case CHM_GETSERIESCOUNT:
      return static_cast<LRESULT>(chart.series.size());
    case CHM_GETPOINTCOUNT: {
      const int index = Signed(wParam);
      if (index < 0 || index >= static_cast<int>(chart.series.size())) return CH_ERR;
      return static_cast<LRESULT>(chart.series[static_cast<std::size_t>(index)].points.size());
    }
    default:
      return 0;
  }
}

}  // namespace

std::size_t SortedPosition(const RowTexts& rows, std::string_view row) {
  auto it = std::upper_bound(
      rows.begin(), rows.end(), row,
      [](std::string_view value, std::string_view element) { return RowBefore(value, element); });
  return static_cast<std::size_t>(it - rows.begin());
}

LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      SetWindowTextOf(window, text ? text : "");
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(window.text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_SETFONT: {
      HFONT font = reinterpret_cast<HFONT>(wParam);
      // The font it has already: nothing changes, nothing to show again
      // (a list is given its font with every row it is filled with).
      if (font == window.font) return 0;
      window.font = font;
      window.fixedFont = font != nullptr && font->stock && font->stockId == SYSTEM_FIXED_FONT;
      NotifyChanged(window, Change::Font);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(window.font);
    case WM_CLOSE:
      if (window.handler) window.handler->OnClose();
      return 0;
    case WM_COMMAND:
      if (window.handler == nullptr) return 0;
      if (window.kind == WindowKind::Main && lParam == 0) {
        window.handler->OnMenu(static_cast<int>(wParam));
      } else {
        window.handler->OnControl(static_cast<int>(wParam), HIWORD(lParam));
      }
      return 0;
    default:
      break;
  }
  if (message < WM_USER) return 0;
  switch (window.control) {
    case ControlKind::ListBox:
      return ListMessage(window, message, wParam, lParam);
    case ControlKind::ComboBox:
      return ComboMessage(window, message, wParam, lParam);
    case ControlKind::Edit:
      return EditMessage(window, message, wParam, lParam);
    case ControlKind::Chart:
      return ChartMessage(window, message, wParam, lParam);
    default:
      return 0;
  }
}

}  // namespace platform
