#include "platform/qt/pdf_port_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/file_calls/file_calls.h"

namespace platform::qt {
namespace {

constexpr std::string_view kPdfSignature = "%PDF-";

bool StartsLikeAPdf(int fd, const std::string& path) {
  char head[8] = {};
  return file_calls::ReadAt(fd, path, 0, head, kPdfSignature.size()).ok() &&
         std::string_view(head, kPdfSignature.size()) == kPdfSignature;
}

}  // namespace

PdfPortFile::~PdfPortFile() {
  Close();
}

bool PdfPortFile::Fail(const file_calls::Status& failure) {
  problem_ = failure.Text();
  return false;
}

bool PdfPortFile::NotAPdf() {
  problem_ = path_ + " exists and is not a PDF file; it is left as it is";
  return false;
}

void PdfPortFile::Close() {
  if (fd_ >= 0) file_calls::Close(fd_, path_);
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
    const file_calls::Opened there = file_calls::Open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (there.status) {
      if (!there.regular || !StartsLikeAPdf(there.fd, path)) {
        file_calls::Close(there.fd, path);
        return NotAPdf();
      }
      fd_ = there.fd;
      return true;
    }
    const int error = there.status.error;
    if (error != ENOENT) {
      if (error == EISDIR || error == ELOOP) return NotAPdf();
      return Fail(there.status);
    }
    const file_calls::Opened made = file_calls::Create(path, O_WRONLY | O_EXCL | O_NOCTTY, 0666);
    if (made.status) {
      fd_ = made.fd;
      created_ = true;
      return true;
    }
    if (made.status.error != EEXIST) return Fail(made.status);
  }
  return NotAPdf();
}

bool PdfPortFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  file_calls::Status done = file_calls::Truncate(fd_, path_, 0);
  if (done) done = file_calls::WriteAt(fd_, path_, 0, bytes.data(), bytes.size());
  if (done) done = file_calls::Sync(fd_, path_, false);
  const int fd = fd_;
  fd_ = -1;
  const file_calls::Status closed = file_calls::Close(fd, path_);
  if (done) done = closed;
  if (done) return true;
  // Whichever call of the writing failed, the job could not be written.
  problem_ = "cannot write " + path_ + ": " + std::strerror(done.error);
  Discard();
  return false;
}

void PdfPortFile::Discard() {
  Close();
  if (created_) file_calls::Remove(path_);
  created_ = false;
}

}  // namespace platform::qt
