#include "platform/softc/file_io.h"

#include <cerrno>

#include "platform/softc/file_node.h"
#include "platform/softc/file_store.h"
#include "platform/softc/softc.h"

namespace softc {

LockedFile::~LockedFile() {
  Close();
}

bool LockedFile::Kept(file_calls::Status status) const {
  if (status) return true;
  failure_ = std::move(status);
  return false;
}

bool LockedFile::OpenExisting(const std::string& path) {
  Close();
  TakenFile taken = FileStore::Get().OpenExisting(path);
  node_ = std::move(taken.node);
  return Kept(std::move(taken.failure));
}

bool LockedFile::CreateNew(const std::string& path) {
  Close();
  TakenFile taken = FileStore::Get().CreateNew(path);
  node_ = std::move(taken.node);
  return Kept(std::move(taken.failure));
}

bool LockedFile::Discard() {
  if (node_ == nullptr) return false;
  const std::string name = node_->name;
  Close();
  return RemoveFile(name);
}

bool LockedFile::Close() {
  if (node_ == nullptr) return true;
  file_calls::Status flushed = FileStore::Get().Release(node_);
  node_.reset();
  return Kept(std::move(flushed));
}

int64_t LockedFile::Size() const {
  return node_ != nullptr ? FileStore::Get().Size(*node_) : -1;
}

bool LockedFile::ReadAt(uint64_t offset, void* data, size_t n) const {
  if (node_ == nullptr) return false;
  return Kept(FileStore::Get().Read(*node_, offset, data, n));
}

bool LockedFile::WriteAt(uint64_t offset, const void* data, size_t n) {
  if (node_ == nullptr) return false;
  return Kept(FileStore::Get().Write(*node_, offset, data, n));
}

file_calls::Status SyncParentFolder(const std::string& path) {
  return FileStore::Get().SyncFolderOf(path);
}

bool RemoveFile(const std::string& path) {
  const StoreCode code = FileStore::Get().Remove(path).code;
  return code == StoreCode::kDone || code == StoreCode::kNoFile;
}

bool InOperation() {
  return FileStore::Get().InOperation();
}

int16_t RefusedOpen(const file_calls::Status& failure) {
  errno = failure.error;
  return SC_BADOPEN;
}

}  // namespace softc
