#pragma once
// What an open index knows of the record numbers of its entries: a number
// that none of them is above, once an empty index or a walk from the top to
// the end has shown it, kept as entries are added. An entry added with a
// record number above it cannot be in the index yet, so the add need not
// look through the entries of an equal key first (a long run at a million
// entries, over several leaves).

#include <algorithm>
#include <cstdint>

namespace softc {

class RecordBound {
 public:
  // Nothing is known (a file just opened).
  void Forget() { known_ = walking_ = false; }
  // The index holds no entry.
  void Empty() {
    known_ = true;
    bound_ = 0;
    walking_ = false;
  }
  // A walk from the top, on its first entry; each further step; its end.
  void WalkFrom(uint32_t record) {
    walking_ = true;
    walkMost_ = record;
  }
  void Stepped(uint32_t record) {
    if (walking_) walkMost_ = std::max(walkMost_, record);
  }
  void WalkEnded() {
    if (!walking_) return;
    bound_ = known_ ? std::min(bound_, walkMost_) : walkMost_;
    known_ = true;
    walking_ = false;
  }
  // A find, or a change during a walk: the walk no longer sees every entry.
  void WalkBroken() { walking_ = false; }
  // An entry with this record number may have been added.
  void Added(uint32_t record) {
    walking_ = false;
    if (known_) bound_ = std::max(bound_, record);
  }
  // Is every entry's record number below this one?
  bool Below(uint32_t record) const { return known_ && record > bound_; }

 private:
  bool known_ = false;
  uint32_t bound_ = 0;
  bool walking_ = false;
  uint32_t walkMost_ = 0;
};

}  // namespace softc
