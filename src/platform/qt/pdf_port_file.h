#pragma once
// The file a PDF print job goes to. A port names it; the job may write it
// only when it does not exist (it is then made, never over a file that
// appears meanwhile) or when it is a regular file that holds a PDF (a link
// is followed to what it names). Anything else, a system file or a device
// above all, is left as it is.

#include <string>
#include <string_view>

#include "platform/file_calls/file_status.h"

namespace platform::qt {

class PdfPortFile {
 public:
  PdfPortFile() = default;
  ~PdfPortFile();
  PdfPortFile(const PdfPortFile&) = delete;
  PdfPortFile& operator=(const PdfPortFile&) = delete;

  // Takes the file for a job; false with the reason in problem() when it
  // may not or cannot be written.
  bool Open(const std::string& path);
  // Replaces its contents with the job's bytes and makes them durable;
  // false with the reason. A file made for the job is removed again then.
  bool Write(std::string_view bytes);
  // Gives the job up: a file made for it is removed, a PDF that was there
  // stays as it was.
  void Discard();

  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  bool Fail(const file_calls::Status& failure);
  bool NotAPdf();
  void Close();

  std::string path_;
  std::string problem_;
  int fd_ = -1;
  bool created_ = false;
};

}  // namespace platform::qt
