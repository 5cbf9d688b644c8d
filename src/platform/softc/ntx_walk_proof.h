#pragma once
// What a walk of an open index proves: a walk from the top to the end reads
// every page of the tree, each checked against its parent and the tree's
// depth as it is entered (NtxIndex::ReadOnPath); when it entered no page
// twice it has checked the tree as a whole check does, and the tree is
// sound. The registry's list walks its index so when it opens: the first
// change after it needs no check of its own.

#include <cstdint>
#include <vector>

#include "platform/softc/ntx_page.h"

namespace softc {

class WalkProof {
 public:
  // A walk from the top starts, in a file of this many pages.
  void Start(uint32_t pageCount) {
    seen_.assign(pageCount, false);
    walking_ = true;
    twice_ = false;
  }
  // The walk entered this page.
  void Entered(uint32_t page) {
    if (!walking_) return;
    const uint32_t n = page / kPageSize;
    if (n >= seen_.size() || seen_[n]) {
      twice_ = true;
    } else {
      seen_[n] = true;
    }
  }
  // A find, a change or a damaged page: the walk no longer proves anything.
  void Broken() {
    walking_ = false;
    seen_.clear();
  }
  // The walk reached the end: true when it proved the tree sound.
  bool Ended() {
    const bool proved = walking_ && !twice_;
    Broken();
    return proved;
  }

 private:
  std::vector<bool> seen_;  // by page number
  bool walking_ = false;
  bool twice_ = false;
};

}  // namespace softc
