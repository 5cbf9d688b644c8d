#include "platform/softc/file_node.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_calls/file_calls.h"

namespace softc {

using file_calls::Status;

bool FileNode::Consistent() const {
  if (!touched && (!pages.empty() || fate != FileFate::kKept || size != diskSize)) return false;
  if (dead && touched) return false;
  if (fate == FileFate::kRemoved && (!pages.empty() || size != 0)) return false;
  if (reserved < diskSize) return false;
  for (const auto& [page, bytes] : pages) {
    if (bytes.size() != kOverlayPage) return false;
  }
  return true;
}

Status FileNode::ReadBelow(uint64_t offset, unsigned char* data, size_t n) const {
  std::memset(data, 0, n);
  if (fate != FileFate::kKept || offset >= diskSize) return {};
  const size_t fromDisk = static_cast<size_t>(std::min<uint64_t>(n, diskSize - offset));
  if (fd < 0) return file_calls::Failed(file_calls::FileCallKind::kRead, EBADF, path);
  return file_calls::ReadAt(fd, path, offset, data, fromDisk);
}

Status FileNode::OverlayRead(uint64_t offset, void* data, size_t n) const {
  if (offset > size || n > size - offset)
    return file_calls::Failed(file_calls::FileCallKind::kRead, ENODATA, path);
  auto* out = static_cast<unsigned char*>(data);
  while (n > 0) {
    const uint64_t page = offset / kOverlayPage;
    const size_t inPage = static_cast<size_t>(offset % kOverlayPage);
    const size_t take = std::min(n, kOverlayPage - inPage);
    if (auto found = pages.find(page); found != pages.end()) {
      std::memcpy(out, found->second.data() + inPage, take);
    } else if (Status below = ReadBelow(offset, out, take); !below) {
      return below;
    }
    out += take;
    offset += take;
    n -= take;
  }
  return {};
}

Status FileNode::OverlayWrite(uint64_t offset, const void* data, size_t n) {
  const auto* in = static_cast<const unsigned char*>(data);
  uint64_t at = offset;
  size_t left = n;
  while (left > 0) {
    const uint64_t page = at / kOverlayPage;
    const size_t inPage = static_cast<size_t>(at % kOverlayPage);
    const size_t take = std::min(left, kOverlayPage - inPage);
    auto found = pages.find(page);
    if (found == pages.end()) {
      std::vector<unsigned char> bytes(kOverlayPage);
      if (Status below = ReadBelow(page * kOverlayPage, bytes.data(), kOverlayPage); !below)
        return below;
      found = pages.emplace(page, std::move(bytes)).first;
    }
    std::memcpy(found->second.data() + inPage, in, take);
    in += take;
    at += take;
    left -= take;
  }
  size = std::max(size, offset + n);
  return {};
}

}  // namespace softc
