#include "platform/softc/file_changes.h"

#include <cerrno>

#include "platform/softc/file_node.h"
#include "platform/softc/file_store.h"
#include "platform/softc/softc.h"

namespace softc {
namespace {

// The library's result for a read of the store.
int16_t ReadResult(const StoreResult& done) {
  switch (done.code) {
    case StoreCode::kDone:
      return SC_SUCCESS;
    case StoreCode::kNoFile:
      return SC_NOFILE;
    default:
      errno = done.failure.error;
      return SC_BADOPEN;
  }
}

// Opens the file through the library, making it when there is none.
TakenFile OpenOrMake(const std::string& name) {
  FileStore& store = FileStore::Get();
  TakenFile taken = store.OpenExisting(name);
  if (taken.node == nullptr && taken.failure.error == ENOENT) taken = store.CreateNew(name);
  return taken;
}

}  // namespace

bool OperationChanges(const std::string& except, std::vector<FileChange>* changes) {
  return FileStore::Get().OperationChanges(except, changes).ok();
}

int16_t ReadWholeFile(const std::string& name, std::string* bytes) {
  return ReadResult(FileStore::Get().ReadWhole(name, bytes));
}

int16_t ReadFileRange(const std::string& name, uint64_t offset, size_t n, std::string* bytes) {
  return ReadResult(FileStore::Get().ReadRange(name, offset, n, bytes, nullptr));
}

int16_t FileSizeOf(const std::string& name, uint64_t* size) {
  std::string none;
  return ReadResult(FileStore::Get().ReadRange(name, 0, 0, &none, size));
}

int16_t WriteFileRange(const std::string& name, uint64_t offset, const std::string& bytes) {
  FileStore& store = FileStore::Get();
  const TakenFile taken = OpenOrMake(name);
  if (taken.node == nullptr) {
    errno = taken.failure.error;
    return SC_BADOPEN;
  }
  const Status written = store.Write(*taken.node, offset, bytes.data(), bytes.size());
  const Status released = store.Release(taken.node);
  return written && released ? SC_SUCCESS : SC_WRITEFAIL;
}

int16_t SetFileSize(const std::string& name, uint64_t size) {
  FileStore& store = FileStore::Get();
  if (!store.InOperation()) return SC_BADSTATE;
  const TakenFile taken = OpenOrMake(name);
  if (taken.node == nullptr) {
    errno = taken.failure.error;
    return SC_BADOPEN;
  }
  const Status sized = store.SetSize(*taken.node, size);
  store.Release(taken.node);
  return sized ? SC_SUCCESS : SC_WRITEFAIL;
}

}  // namespace softc
