#include "platform/softc/file_io.h"

#include "platform/softc/file_node.h"
#include "platform/softc/file_store.h"

namespace softc {

LockedFile::~LockedFile() {
  Close();
}

bool LockedFile::OpenExisting(const std::string& path) {
  Close();
  node_ = FileStore::Get().OpenExisting(path);
  return node_ != nullptr;
}

bool LockedFile::CreateNew(const std::string& path) {
  Close();
  node_ = FileStore::Get().CreateNew(path);
  return node_ != nullptr;
}

bool LockedFile::Discard() {
  if (node_ == nullptr) return false;
  const std::string name = node_->name;
  Close();
  return RemoveFile(name);
}

bool LockedFile::Close() {
  if (node_ == nullptr) return true;
  const bool flushed = FileStore::Get().Release(node_);
  node_.reset();
  return flushed;
}

int64_t LockedFile::Size() const {
  return node_ != nullptr ? FileStore::Get().Size(*node_) : -1;
}

bool LockedFile::ReadAt(uint64_t offset, void* data, size_t n) const {
  return node_ != nullptr && FileStore::Get().Read(*node_, offset, data, n);
}

bool LockedFile::WriteAt(uint64_t offset, const void* data, size_t n) {
  return node_ != nullptr && FileStore::Get().Write(*node_, offset, data, n);
}

void SyncParentDirectory(const std::string& path) {
  FileStore::Get().SyncFolderOf(path);
}

bool RemoveFile(const std::string& path) {
  return FileStore::Get().Remove(path) >= 0;
}

bool InOperation() {
  return FileStore::Get().InOperation();
}

}  // namespace softc
