#include "platform/qt/pdf_port_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::qt {
namespace {

constexpr std::string_view kPdfSignature = "%PDF-";

bool StartsLikeAPdf(int fd) {
  char head[8] = {};
  const ssize_t got = ::pread(fd, head, kPdfSignature.size(), 0);
  return got == static_cast<ssize_t>(kPdfSignature.size()) &&
         std::string_view(head, kPdfSignature.size()) == kPdfSignature;
}

}  // namespace

PdfPortFile::~PdfPortFile() {
  Close();
}

bool PdfPortFile::Fail(const std::string& what) {
  problem_ = what + " " + path_ + ": " + std::strerror(errno);
  return false;
}

void PdfPortFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool PdfPortFile::Open(const std::string& path) {
  Close();
  path_ = path;
  problem_.clear();
  created_ = false;
  // A file that exists is taken only when it is a PDF; one that does not is
  // made exclusively, so that a file (or a dangling link) that appears in
  // between is never written through.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !StartsLikeAPdf(fd)) {
        ::close(fd);
        problem_ = path_ + " exists and is not a PDF file; it is left as it is";
        return false;
      }
      fd_ = fd;
      return true;
    }
    if (errno != ENOENT) {
      if (errno == EISDIR || errno == ELOOP) {
        problem_ = path_ + " exists and is not a PDF file; it is left as it is";
        return false;
      }
      return Fail("cannot open");
    }
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (made >= 0) {
      fd_ = made;
      created_ = true;
      return true;
    }
    if (errno != EEXIST) return Fail("cannot create");
  }
  problem_ = path_ + " exists and is not a PDF file; it is left as it is";
  return false;
}

bool PdfPortFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  bool ok = ::ftruncate(fd_, 0) == 0 || Fail("cannot write");
  for (off_t at = 0; ok && !bytes.empty();) {
    const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      ok = Fail("cannot write");
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
    at += put;
  }
  if (ok && ::fsync(fd_) != 0) ok = Fail("cannot write");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = Fail("cannot write");
  if (!ok) Discard();
  return ok;
}

void PdfPortFile::Discard() {
  Close();
  if (created_) ::unlink(path_.c_str());
  created_ = false;
}

}  // namespace platform::qt
