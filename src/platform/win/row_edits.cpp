#include "platform/win/row_edits.h"

#include <utility>

namespace platform {

void RowEdits::Inserted(std::size_t at, std::size_t count) {
  if (reset_ || count == 0) return;
  // Rows put in within or beside the rows just put in make one range with
  // them (a list filled row after row is one insertion).
  if (!edits_.empty()) {
    Edit& last = edits_.back();
    if (last.kind == Kind::Insert && at >= last.at && at <= last.at + last.count) {
      last.count += count;
      return;
    }
  }
  if (edits_.size() == kMostEdits) return Reset();
  edits_.push_back({Kind::Insert, at, count});
}

void RowEdits::Erased(std::size_t at) {
  if (reset_) return;
  // Rows taken out one after the other at the same place, or each just
  // above the last, make one range.
  if (!edits_.empty()) {
    Edit& last = edits_.back();
    if (last.kind == Kind::Erase && (at == last.at || at + 1 == last.at)) {
      last.at = at;
      ++last.count;
      return;
    }
  }
  if (edits_.size() == kMostEdits) return Reset();
  edits_.push_back({Kind::Erase, at, 1});
}

void RowEdits::Reset() {
  reset_ = true;
  edits_.clear();
}

RowEdits::Taken RowEdits::Take() {
  Taken taken{reset_, std::move(edits_)};
  edits_.clear();
  reset_ = false;
  return taken;
}

}  // namespace platform
