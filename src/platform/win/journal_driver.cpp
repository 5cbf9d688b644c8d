// The JOURNAL printer driver: writes each print job as text, one line per
// call, to the file named by the port (appended, so that several jobs of a
// run follow each other):
//   STARTDOC "Fund Overviews"
//   TEXTOUT 650 60 "AVAILABLE MUTUAL FUND SUMMARIES"
//   LINE 100 900 2300 900
//   NEWFRAME
//   ENDDOC
// ABORTDOC ends a job that was given up. Texts are quoted as in the
// transcript (platform/win/quoted_text.h): \\, \" and \n escaped, other
// control characters as \r, \t, \v or \xHH.
//
// The port may carry options after the file name, separated by ';', to try
// other printers: "jobs.jnl;VERTRES=300;HORZRES=1200" sets the page size,
// "REFUSE=STARTDOC" makes the printer refuse every job (nothing is written),
// "REFUSE=NEWFRAME" makes it refuse every page end (written as
// "NEWFRAME REFUSED").

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_calls/file_calls.h"
#include "platform/win/printer_driver.h"
#include "platform/win/quoted_text.h"

namespace platform {
namespace {

struct JournalOptions {
  std::string file;
  int horzRes = kPrinterHorzRes;
  int vertRes = kPrinterVertRes;
  bool refuseStartDoc = false;
  bool refuseNewFrame = false;
};

bool ParseNumber(const std::string& text, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value <= 0) return false;
  out = value;
  return true;
}

bool ParsePort(const std::string& port, JournalOptions& options) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t semi = port.find(';', start);
    parts.push_back(
        port.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  options.file = parts.front();
  if (options.file.empty()) return false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& option = parts[i];
    const std::size_t eq = option.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = option.substr(0, eq);
    const std::string value = option.substr(eq + 1);
    if (key == "HORZRES") {
      if (!ParseNumber(value, options.horzRes)) return false;
    } else if (key == "VERTRES") {
      if (!ParseNumber(value, options.vertRes)) return false;
    } else if (key == "REFUSE" && value == "STARTDOC") {
      options.refuseStartDoc = true;
    } else if (key == "REFUSE" && value == "NEWFRAME") {
      options.refuseNewFrame = true;
    } else {
      return false;
    }
  }
  return true;
}

// The bytes of the lines not yet written. A line is put together in place
// in room made for it first, so that once the buffer holds a chunk a line
// costs no allocation and no copy of its own.
class PendingBytes {
 public:
  // Room for n more bytes at the end; Took keeps those up to `end`.
  char* Room(size_t n) {
    if (bytes_.size() - used_ < n) bytes_.resize(std::max(bytes_.size() * 2, used_ + n));
    return bytes_.data() + used_;
  }
  void Took(const char* end) { used_ = static_cast<size_t>(end - bytes_.data()); }
  void Append(std::string_view text) {
    if (text.empty()) return;
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    Took(at + text.size());
  }
  // The first n bytes are written: the rest moves to the front.
  void Drop(size_t n) {
    std::memmove(bytes_.data(), bytes_.data() + n, used_ - n);
    used_ -= n;
  }
  void Clear() { used_ = 0; }

  const char* data() const { return bytes_.data(); }
  size_t size() const { return used_; }
  bool empty() const { return used_ == 0; }

 private:
  std::vector<char> bytes_;
  size_t used_ = 0;
};

class JournalDriver : public PrinterDriver {
 public:
  explicit JournalDriver(JournalOptions options) : options_(std::move(options)) {}
  ~JournalDriver() override { Close(); }

  int DeviceCaps(int index) override {
    if (index == HORZRES) return options_.horzRes;
    if (index == VERTRES) return options_.vertRes;
    return PrinterDriver::DeviceCaps(index);
  }

  int StartDoc(std::string_view documentName) override {
    if (options_.refuseStartDoc) {
      problem_ = "the printer refused the job";
      return 0;
    }
    // Made when missing, else written on at its end.
    const file_calls::Opened opened = file_calls::Create(options_.file, O_WRONLY, 0666);
    if (!opened.status) {
      NoteWriteProblem(opened.status);
      return -1;
    }
    fd_ = opened.fd;
    end_ = opened.size;
    pending_.Room(kChunkSize + kLineRoom);
    return Write("STARTDOC " + Quoted(documentName)) && Flush() ? 1 : -1;
  }

  int NewFrame() override {
    if (options_.refuseNewFrame) {
      if (Write("NEWFRAME REFUSED")) Flush();
      problem_ = "the printer refused a page end";
      return 0;
    }
    return Write("NEWFRAME") ? 1 : -1;
  }

  std::string Problem() const override { return problem_; }

  int EndDoc() override {
    const bool ok = Write("ENDDOC") && Flush();
    Close();
    return ok ? 1 : -1;
  }

  void AbortDoc() override {
    if (Write("ABORTDOC")) Flush();
    Close();
  }

  bool TextOut(int x, int y, std::string_view text) override {
    // Put together in place where the lines wait: a long report prints a
    // line a row.
    if (fd_ < 0) return false;
    constexpr std::string_view kVerb = "TEXTOUT ";
    char* at = pending_.Room(kVerb.size() + 2 * (kNumberRoom + 1) + QuotedRoom(text.size()) + 1);
    std::memcpy(at, kVerb.data(), kVerb.size());
    at += kVerb.size();
    at = std::to_chars(at, at + kNumberRoom, x).ptr;
    *at++ = ' ';
    at = std::to_chars(at, at + kNumberRoom, y).ptr;
    *at++ = ' ';
    at = PutQuoted(at, text);
    *at++ = '\n';
    pending_.Took(at);
    return LineEnded();
  }

  bool Line(int x1, int y1, int x2, int y2) override {
    return Write("LINE " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                 std::to_string(x2) + " " + std::to_string(y2));
  }

 private:
  // A job's start reaches the file at once (a port that cannot be written
  // refuses the job before anything is drawn) and its end when the job
  // ends; the lines between are written in whole chunks that end on the
  // file's chunk boundaries. A long report is a file of megabytes: a write
  // a page made it wait on the system for a quarter of its time, and
  // writes that begin or end inside a page of the file cost about twice
  // those that do not. A failed write fails the line or page end that made
  // it, and so the job, as before.
  static constexpr size_t kChunkSize = kJournalChunkBytes;
  static constexpr size_t kLineRoom = 1 << 10;  // beyond a chunk, for the line that fills it
  static constexpr size_t kNumberRoom = 11;     // an int's digits and sign
  bool Write(std::string_view line) {
    if (fd_ < 0) return false;
    pending_.Append(line);
    pending_.Append("\n");
    return LineEnded();
  }
  // The chunks that the lines waiting fill are written.
  bool LineEnded() {
    const uint64_t whole = (end_ + pending_.size()) / kChunkSize * kChunkSize;
    return whole <= end_ || WriteOut(static_cast<size_t>(whole - end_));
  }
  // Everything that waits.
  bool Flush() { return fd_ >= 0 && (pending_.empty() || WriteOut(pending_.size())); }
  // The first n bytes of what waits, at the end of what is written.
  bool WriteOut(size_t n) {
    const file_calls::Status written =
        file_calls::WriteAt(fd_, options_.file, end_, pending_.data(), n);
    if (written) {
      end_ += n;
      pending_.Drop(n);
      return true;
    }
    pending_.Clear();
    NoteWriteProblem(written);
    return false;
  }

  void NoteWriteProblem(const file_calls::Status& failure) {
    problem_ = "cannot write " + options_.file + ": " + std::strerror(failure.error);
  }

  void Close() {
    if (fd_ >= 0) file_calls::Close(fd_, options_.file);
    fd_ = -1;
    pending_.Clear();
  }

  JournalOptions options_;
  int fd_ = -1;
  uint64_t end_ = 0;
  PendingBytes pending_;  // lines not yet written
  std::string problem_;
};

}  // namespace

std::unique_ptr<PrinterDriver> MakeJournalDriver(const std::string&, const std::string& port) {
  JournalOptions options;
  if (!ParsePort(port, options)) return nullptr;
  return std::make_unique<JournalDriver>(std::move(options));
}

}  // namespace platform
