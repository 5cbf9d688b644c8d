#pragma once
// The side of the test hooks (fault_hooks.h) that the file calls see: each
// changing call asks them before it is made and tells them after.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_calls/file_status.h"

namespace file_calls::hooks {

// Counts a changing call; ends the process when it is the one armed.
void BeforeChange();
// Tells a successful changing call to the recorder, if one listens.
void Record(FileCallKind kind, const std::string& path, uint64_t offset = 0,
            const void* data = nullptr, size_t n = 0, const std::string& target = {});
void CountRead();
void CountWrite();

// The simulated room on the disk (LimitFreeSpace). Grow is asked before a
// call that may make a file take room up to `end` bytes: false when the
// disk has no room for it. The others tell what a call gave back.
bool Grow(int fd, const std::string& path, uint64_t end);
void Shrink(int fd, const std::string& path, uint64_t size);
void Created(int fd, const std::string& path);
// Before an unlink: the room the file takes (0 when the limit is off).
uint64_t RoomOf(const std::string& path);
void Removed(const std::string& path, uint64_t room);
void Renamed(const std::string& from, const std::string& to);

}  // namespace file_calls::hooks
