#pragma once
// Every write to the named file fails while the guard lives, as on a full
// disk (the library's FailWritesTo hook).

#include <string>

#include "platform/softc/fault_injection.h"

namespace testing_support {

class FailingWrites {
 public:
  explicit FailingWrites(const std::string& fileName) { softc::FailWritesTo(fileName); }
  ~FailingWrites() { softc::ClearWriteFailures(); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

}  // namespace testing_support
