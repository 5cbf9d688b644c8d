#pragma once
// Every write of the database library to the named file fails (as on a full
// disk) while the guard lives.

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
