#include "sync_counting_vfs.h"

#include <sqlite3.h>

namespace bench {
namespace {

sqlite3_vfs g_vfs;
sqlite3_vfs* g_real = nullptr;
sqlite3_io_methods g_methods;
long g_syncs = 0;

// Our file: the default VFS's file follows it in the same allocation.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}
const sqlite3_io_methods& M(sqlite3_file* f) {
  return *Real(f)->pMethods;
}

int Close(sqlite3_file* f) {
  return M(f).xClose(Real(f));
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  return M(f).xRead(Real(f), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  return M(f).xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return M(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  ++g_syncs;
  return M(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return M(f).xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return M(f).xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return M(f).xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return M(f).xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return M(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return M(f).xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return M(f).xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
  return M(f).xShmMap(Real(f), page, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return M(f).xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  M(f).xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int remove) {
  return M(f).xShmUnmap(Real(f), remove);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
  return M(f).xFetch(Real(f), at, n, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return M(f).xUnfetch(Real(f), at, p);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int result = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  file->base.pMethods =
      result == SQLITE_OK && file->real->pMethods != nullptr ? &g_methods : nullptr;
  return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (syncDir != 0) ++g_syncs;
  return g_real->xDelete(g_real, name, syncDir);
}

}  // namespace

void InstallSyncCountingVfs() {
  if (g_real != nullptr) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.zName = "sync-counting";
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_methods = sqlite3_io_methods{3,
                                 Close,
                                 Read,
                                 Write,
                                 Truncate,
                                 Sync,
                                 FileSize,
                                 Lock,
                                 Unlock,
                                 CheckReservedLock,
                                 FileControl,
                                 SectorSize,
                                 DeviceCharacteristics,
                                 ShmMap,
                                 ShmLock,
                                 ShmBarrier,
                                 ShmUnmap,
                                 Fetch,
                                 Unfetch};
  sqlite3_vfs_register(&g_vfs, 1);
}

long SqliteSyncs() {
  return g_syncs;
}

}  // namespace bench
