#include "platform/softc/file_changes.h"

#include <cerrno>

#include "platform/softc/file_node.h"
#include "platform/softc/file_store.h"
#include "platform/softc/softc.h"

namespace softc {
namespace {

// Opens the file through the library, making it when there is none.
std::shared_ptr<FileNode> OpenOrMake(const std::string& name) {
  FileStore& store = FileStore::Get();
  std::shared_ptr<FileNode> node = store.OpenExisting(name);
  if (node == nullptr && errno == ENOENT) node = store.CreateNew(name);
  return node;
}

}  // namespace

bool OperationChanges(const std::string& except, std::vector<FileChange>* changes) {
  return FileStore::Get().OperationChanges(except, changes);
}

int16_t ReadWholeFile(const std::string& name, std::string* bytes) {
  return FileStore::Get().ReadWhole(name, bytes);
}

int16_t ReadFileRange(const std::string& name, uint64_t offset, size_t n, std::string* bytes) {
  return FileStore::Get().ReadRange(name, offset, n, bytes, nullptr);
}

int16_t FileSizeOf(const std::string& name, uint64_t* size) {
  std::string none;
  return FileStore::Get().ReadRange(name, 0, 0, &none, size);
}

int16_t WriteFileRange(const std::string& name, uint64_t offset, const std::string& bytes) {
  FileStore& store = FileStore::Get();
  std::shared_ptr<FileNode> node = OpenOrMake(name);
  if (node == nullptr) return SC_BADOPEN;
  const bool written = store.Write(*node, offset, bytes.data(), bytes.size());
  const bool released = store.Release(node);
  return written && released ? SC_SUCCESS : SC_WRITEFAIL;
}

int16_t SetFileSize(const std::string& name, uint64_t size) {
  FileStore& store = FileStore::Get();
  if (!store.InOperation()) return SC_BADSTATE;
  std::shared_ptr<FileNode> node = OpenOrMake(name);
  if (node == nullptr) return SC_BADOPEN;
  const bool sized = store.SetSize(*node, size);
  store.Release(node);
  return sized ? SC_SUCCESS : SC_WRITEFAIL;
}

}  // namespace softc
