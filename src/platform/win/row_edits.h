#pragma once
// What became of a list's rows since the one who shows them last looked:
// ranges of rows put in and taken out, in order, or only that every row is
// to be read again (after the rows were cleared, or once more edits piled up
// than are worth following one by one). The desktop's list takes them as it
// shows a change, so that it reads no row it already has; where nobody takes
// them (a script's run) they stay a few dozen entries at most.

#include <cstddef>
#include <vector>

namespace platform {

class RowEdits {
 public:
  enum class Kind { Insert, Erase };
  struct Edit {
    Kind kind = Kind::Insert;
    std::size_t at = 0;     // the first row put in or taken out
    std::size_t count = 0;  // how many, from there on
    bool operator==(const Edit&) const = default;
  };
  struct Taken {
    bool reset = false;  // every row is to be read again (no edits then)
    std::vector<Edit> edits;
    bool operator==(const Taken&) const = default;
  };

  // More edits than this since the last look become a reset.
  static constexpr std::size_t kMostEdits = 64;

  // `count` rows came in at row `at`.
  void Inserted(std::size_t at, std::size_t count);
  // Row `at` went.
  void Erased(std::size_t at);
  // Every row went, or changed in a way not told row by row.
  void Reset();
  // What was noted since the last time; nothing is noted after it.
  Taken Take();

 private:
  std::vector<Edit> edits_;
  bool reset_ = false;
};

}  // namespace platform
