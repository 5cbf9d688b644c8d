#include "fuzz_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fuzz {
namespace {

// Kept in plain storage: the removal at exit runs after static strings die.
char g_scratch_dir[64];

void RemoveScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(g_scratch_dir, ignored);
}

const char* ScratchDir() {
  if (g_scratch_dir[0] == '\0') {
    char pattern[] = "/tmp/tlvx-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::memcpy(g_scratch_dir, pattern, sizeof pattern);
    std::atexit(RemoveScratchDir);
  }
  return g_scratch_dir;
}

}  // namespace

std::string ScratchPath(const char* name) {
  return std::string(ScratchDir()) + "/" + name;
}

void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Require(fd >= 0, "cannot make the input file");
  size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd, data + done, size - done);
    Require(put > 0, "cannot write the input file");
    done += static_cast<size_t>(put);
  }
  ::close(fd);
}

int LowestFreeDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  Require(fd >= 0, "cannot open /dev/null");
  ::close(fd);
  return fd;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
