#pragma once
// Every write to the named file fails while the guard lives, as on a full
// disk (the FailWritesTo hook of the file calls).

#include <string>

#include "platform/file_calls/fault_hooks.h"

namespace testing_support {

class FailingWrites {
 public:
  explicit FailingWrites(const std::string& fileName) { file_calls::FailWritesTo(fileName); }
  ~FailingWrites() { file_calls::ClearWriteFailures(); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

}  // namespace testing_support
