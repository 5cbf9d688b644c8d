#pragma once
// One file as the library holds it: its descriptor and lock, and, while an
// operation changes it, the overlay of the pages written, its new size and
// whether the operation makes or removes it (journal.h tells the protocol).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_calls/file_status.h"

namespace softc {

inline constexpr size_t kOverlayPage = 1024;

// What the operation in progress does with the file.
enum class FileFate {
  kKept,      // it exists and stays; pages may be written
  kCreated,   // it is made by the operation
  kReplaced,  // it existed, is removed and made again by the operation
  kRemoved,   // it is removed by the operation
};

struct FileNode {
  std::string path;  // absolute and normal: the node's identity
  std::string name;  // as the caller named it, for messages
  int fd = -1;
  bool attached = false;        // a table or an index of the library has it open
  bool retained = false;        // changed on disk since the last checkpoint
  bool writtenThrough = false;  // written outside an operation since its last sync
  bool dead = false;            // made by an operation that was rolled back
  uint64_t diskSize = 0;        // its size on disk while the node holds it
  uint64_t reserved = 0;        // bytes known to have room on the disk
  bool cannotReserve = false;

  // The operation in progress (or, after a commit that could not be carried
  // out on this file, what it still lacks).
  bool touched = false;
  FileFate fate = FileFate::kKept;
  std::map<uint64_t, std::vector<unsigned char>> pages;  // by page number
  uint64_t size = 0;                                     // size as the operation sees it

  // The rules a node keeps between the store's calls (asserted in debug
  // builds): an overlay, a new size or a fate only while an operation has
  // the file (or a committed one could not be carried out on it), whole
  // overlay pages, nothing of the sort for a removed file, a dead node
  // untouched, and room known on the disk for what the file holds.
  bool Consistent() const;

  // Reads through the overlay; a failure (ENODATA) when the range passes
  // the end.
  file_calls::Status OverlayRead(uint64_t offset, void* data, size_t n) const;
  // Writes into the overlay; a failure when the file below cannot be read.
  file_calls::Status OverlayWrite(uint64_t offset, const void* data, size_t n);

 private:
  // Bytes of the file below the overlay: the disk's, or none for a file the
  // operation makes.
  file_calls::Status ReadBelow(uint64_t offset, unsigned char* data, size_t n) const;
};

}  // namespace softc
