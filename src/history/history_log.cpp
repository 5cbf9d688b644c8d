#include "history/history_log.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/softc/byte_order.h"
#include "platform/softc/journal_format.h"
#include "platform/softc/softc.h"

namespace history {

namespace {

constexpr char kMagic[] = "TLVXHST2";
constexpr char kHeaderMagic[] = "TLVXHIS2";
constexpr size_t kMagicSize = 8;
constexpr size_t kDateSize = 10;

// Numbers and texts in the file's order, kept in one string, or handed on
// in pieces of a bounded size when given a sink.
class Writer {
 public:
  using Sink = std::function<bool(std::string_view piece)>;
  Writer() = default;
  Writer(size_t piece, const Sink* sink) : piece_(piece), sink_(sink) { out_.reserve(piece); }

  void U8(uint8_t v) {
    const char c = static_cast<char>(v);
    Put(&c, 1);
  }
  void U32(uint32_t v) {
    unsigned char b[4];
    softc::PutU32(b, v);
    Put(reinterpret_cast<const char*>(b), 4);
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void Text16(const std::string& s) {
    const size_t n = std::min<size_t>(s.size(), 0xFFFF);
    U8(static_cast<uint8_t>(n));
    U8(static_cast<uint8_t>(n >> 8));
    Put(s.data(), n);
  }
  void Bytes32(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    Put(s.data(), s.size());
  }
  void Raw(const std::string& s) { Put(s.data(), s.size()); }
  void Reserve(size_t n) { out_.reserve(n); }
  // The CRC-32 of the bytes put between the two calls.
  void StartCrc() {
    crc_ = 0;
    counting_ = true;
  }
  uint32_t StopCrc() {
    counting_ = false;
    return crc_;
  }
  // Hands on what is left; false when a piece was refused.
  bool Finish() {
    if (sink_ != nullptr && !out_.empty() && ok_) Flush();
    return ok_;
  }
  std::string& out() { return out_; }

 private:
  void Put(const char* data, size_t n) {
    if (counting_) crc_ = softc::Crc32Continue(crc_, data, n);
    while (n > 0 && ok_) {
      const size_t room = sink_ == nullptr ? n : std::min(n, piece_ - out_.size());
      out_.append(data, room);
      data += room;
      n -= room;
      if (sink_ != nullptr && out_.size() == piece_) Flush();
    }
  }
  void Flush() {
    ok_ = (*sink_)(std::string_view(out_));
    out_.clear();
  }
  std::string out_;
  size_t piece_ = 0;
  const Sink* sink_ = nullptr;
  uint32_t crc_ = 0;
  bool counting_ = false;
  bool ok_ = true;
};

class Reader {
 public:
  Reader(const std::string& bytes, size_t at, size_t end) : bytes_(bytes), at_(at), end_(end) {}
  bool U8(uint8_t* v) {
    if (!Room(1)) return false;
    *v = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool U32(uint32_t* v) {
    if (!Room(4)) return false;
    *v = softc::GetU32(reinterpret_cast<const unsigned char*>(bytes_.data() + at_));
    at_ += 4;
    return true;
  }
  bool U64(uint64_t* v) {
    uint32_t low = 0, high = 0;
    if (!U32(&low) || !U32(&high)) return false;
    *v = (static_cast<uint64_t>(high) << 32) | low;
    return true;
  }
  bool Text(size_t n, std::string* s) {
    if (!Room(n)) return false;
    s->assign(bytes_, at_, n);
    at_ += n;
    return true;
  }
  bool Text16(std::string* s) {
    uint8_t low = 0, high = 0;
    return U8(&low) && U8(&high) && Text(static_cast<size_t>(low | (high << 8)), s);
  }
  bool Bytes32(std::string* s) {
    uint32_t n = 0;
    return U32(&n) && Text(n, s);
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  bool Room(size_t n) const { return n <= end_ - at_; }
  const std::string& bytes_;
  size_t at_;
  size_t end_;
};

bool DecodeBody(Reader& in, HistoryEntry* entry) {
  uint8_t kind = 0;
  uint32_t changes = 0;
  if (!in.U8(&kind) || kind < 1 || kind > 3 || !in.U32(&entry->number) ||
      !in.Text(kDateSize, &entry->date) || !in.Text16(&entry->what) || !in.Text16(&entry->file) ||
      !in.U64(&entry->target) || !in.U64(&entry->below) || !in.U32(&changes))
    return false;
  entry->kind = static_cast<HistoryKind>(kind);
  for (uint32_t c = 0; c < changes; ++c) {
    softc::FileChange change;
    uint8_t before = 0, after = 0;
    uint32_t ranges = 0;
    if (!in.Text16(&change.name) || !in.U8(&before) || !in.U64(&change.before.size) ||
        !in.U8(&after) || !in.U64(&change.after.size) || !in.U32(&ranges))
      return false;
    change.before.exists = before != 0;
    change.after.exists = after != 0;
    for (uint32_t r = 0; r < ranges; ++r) {
      softc::ChangedRange range;
      if (!in.U64(&range.offset) || !in.Bytes32(&range.before) || !in.Bytes32(&range.after))
        return false;
      change.ranges.push_back(std::move(range));
    }
    entry->changes.push_back(std::move(change));
  }
  return in.AtEnd();
}

std::string Tail(const HistoryEntry& entry) {
  Writer tail;
  tail.U64(entry.place);
  tail.U32(entry.after.lastNumber);
  tail.U64(entry.after.doneTop);
  tail.U64(entry.after.undoneTop);
  tail.U32(softc::Crc32(tail.out().data(), tail.out().size()));
  return tail.out();
}

// A tail at `at` (kHistoryTailSize bytes there): its place and tip.
bool DecodeTail(const std::string& bytes, size_t at, uint64_t* place, HistoryTip* tip) {
  if (bytes.size() < at || bytes.size() - at < kHistoryTailSize) return false;
  Reader in(bytes, at, at + kHistoryTailSize);
  uint32_t crc = 0;
  return in.U64(place) && in.U32(&tip->lastNumber) && in.U64(&tip->doneTop) &&
         in.U64(&tip->undoneTop) && in.U32(&crc) &&
         crc == softc::Crc32(bytes.data() + at, kHistoryTailSize - 4);
}

bool DecodeHeader(const std::string& bytes, HistoryHeader* header) {
  if (bytes.size() < kHistoryHeaderSize) return false;
  Reader in(bytes, 0, kHistoryHeaderSize);
  std::string magic;
  uint32_t crc = 0;
  return in.Text(kMagicSize, &magic) && magic == std::string(kHeaderMagic, kMagicSize) &&
         in.U64(&header->base) && in.U32(&header->checked) && in.U32(&crc) &&
         crc == softc::Crc32(bytes.data(), kHistoryHeaderSize - 4);
}

// The length of the whole entry whose first bytes (at least 12) are at
// `at`, from its head; 0 when they are no entry's.
size_t EntryLength(const std::string& bytes, size_t at) {
  Reader head(bytes, at, bytes.size());
  std::string magic;
  uint32_t length = 0;
  if (!head.Text(kMagicSize, &magic) || magic != std::string(kMagic, kMagicSize) ||
      !head.U32(&length))
    return 0;
  return kMagicSize + 4 + static_cast<size_t>(length) + 4 + kHistoryTailSize;
}

// The whole entry at `at` of bytes, which must hold all of it.
bool DecodeEntry(const std::string& bytes, size_t at, uint64_t place, HistoryEntry* entry) {
  const size_t length = EntryLength(bytes, at);
  if (length == 0 || bytes.size() - at < length) return false;
  const size_t bodyAt = at + kMagicSize + 4;
  const size_t bodyLength = length - kMagicSize - 8 - kHistoryTailSize;
  const uint32_t crc =
      softc::GetU32(reinterpret_cast<const unsigned char*>(bytes.data() + bodyAt + bodyLength));
  Reader body(bytes, bodyAt, bodyAt + bodyLength);
  uint64_t tailPlace = 0;
  if (crc != softc::Crc32(bytes.data() + bodyAt, bodyLength) || !DecodeBody(body, entry) ||
      !DecodeTail(bytes, bodyAt + bodyLength + 4, &tailPlace, &entry->after) || tailPlace != place)
    return false;
  entry->place = place;
  return true;
}

}  // namespace

uint64_t PlaceOf(const HistoryHeader& header, uint64_t offset) {
  return header.base + (offset - kHistoryHeaderSize);
}

bool OffsetOf(const HistoryHeader& header, uint64_t place, uint64_t* offset) {
  if (place == kNoPlace || place < header.base) return false;
  *offset = place - header.base + kHistoryHeaderSize;
  return true;
}

std::string EncodeHistoryHeader(const HistoryHeader& header) {
  Writer out;
  out.Raw(std::string(kHeaderMagic, kMagicSize));
  out.U64(header.base);
  out.U32(header.checked);
  out.U32(softc::Crc32(out.out().data(), out.out().size()));
  return out.out();
}

namespace {

size_t BodySize(const HistoryEntry& entry) {
  size_t size = 1 + 4 + kDateSize + 2 + std::min<size_t>(entry.what.size(), 0xFFFF) + 2 +
                std::min<size_t>(entry.file.size(), 0xFFFF) + 8 + 8 + 4;
  for (const softc::FileChange& change : entry.changes) {
    size += 2 + std::min<size_t>(change.name.size(), 0xFFFF) + 1 + 8 + 1 + 8 + 4;
    for (const softc::ChangedRange& range : change.ranges)
      size += 8 + 4 + range.before.size() + 4 + range.after.size();
  }
  return size;
}

// The entry after `lead`. With `consumed` (the entry's own changes), each
// range's bytes are let go once they are written: an import's entry holds
// every page it wrote, and the pieces handed on can take their memory.
void EncodeEntry(const HistoryEntry& entry, const std::string& lead, Writer& out,
                 std::vector<softc::FileChange>* consumed) {
  out.Raw(lead);
  out.Raw(std::string(kMagic, kMagicSize));
  out.U32(static_cast<uint32_t>(BodySize(entry)));
  out.StartCrc();
  out.U8(static_cast<uint8_t>(entry.kind));
  out.U32(entry.number);
  std::string date = entry.date;
  date.resize(kDateSize, ' ');
  out.Raw(date);
  out.Text16(entry.what);
  out.Text16(entry.file);
  out.U64(entry.target);
  out.U64(entry.below);
  out.U32(static_cast<uint32_t>(entry.changes.size()));
  for (size_t c = 0; c < entry.changes.size(); ++c) {
    const softc::FileChange& change = entry.changes[c];
    out.Text16(change.name);
    out.U8(change.before.exists ? 1 : 0);
    out.U64(change.before.size);
    out.U8(change.after.exists ? 1 : 0);
    out.U64(change.after.size);
    out.U32(static_cast<uint32_t>(change.ranges.size()));
    for (size_t r = 0; r < change.ranges.size(); ++r) {
      const softc::ChangedRange& range = change.ranges[r];
      out.U64(range.offset);
      out.Bytes32(range.before);
      out.Bytes32(range.after);
      if (consumed != nullptr) {
        softc::ChangedRange& gone = (*consumed)[c].ranges[r];
        std::string().swap(gone.before);
        std::string().swap(gone.after);
      }
    }
  }
  out.U32(out.StopCrc());
  out.Raw(Tail(entry));
}

}  // namespace

std::string EncodeHistoryEntry(const HistoryEntry& entry, const std::string& lead) {
  Writer out;
  out.Reserve(lead.size() + kMagicSize + 4 + BodySize(entry) + 4 + kHistoryTailSize);
  EncodeEntry(entry, lead, out, nullptr);
  return std::move(out.out());
}

uint64_t WriteHistoryEntry(HistoryEntry&& entry, const std::string& lead, size_t piece,
                           const std::function<bool(std::string_view piece)>& put) {
  const uint64_t length = lead.size() + kMagicSize + 4 + BodySize(entry) + 4 + kHistoryTailSize;
  Writer out(std::max<size_t>(piece, 1), &put);
  EncodeEntry(entry, lead, out, &entry.changes);
  entry.changes.clear();
  return out.Finish() ? length : 0;
}

HistoryContents DecodeHistory(const std::string& bytes) {
  HistoryContents contents;
  if (bytes.empty()) return contents;
  if (!DecodeHeader(bytes, &contents.header)) {
    contents.damaged = true;
    return contents;
  }
  contents.hasHeader = true;
  size_t at = kHistoryHeaderSize;
  while (at < bytes.size()) {
    HistoryEntry entry;
    if (!DecodeEntry(bytes, at, PlaceOf(contents.header, at), &entry)) {
      contents.damaged = true;
      break;
    }
    at += EntryLength(bytes, at);
    contents.entries.push_back(std::move(entry));
  }
  contents.end = at;
  return contents;
}

HistoryContents ReadHistory(bool* readable) {
  std::string bytes;
  const int16_t read = softc::ReadWholeFile(kHistoryLog, &bytes);
  if (readable != nullptr) *readable = read == SC_SUCCESS || read == SC_NOFILE;
  if (read != SC_SUCCESS) return {};
  return DecodeHistory(bytes);
}

bool ReadHistoryEnd(HistoryEnd* end) {
  *end = {};
  uint64_t size = 0;
  const int16_t sized = softc::FileSizeOf(kHistoryLog, &size);
  if (sized == SC_NOFILE) return true;
  if (sized != SC_SUCCESS) return false;
  std::string header, tail, head;
  if (softc::ReadFileRange(kHistoryLog, 0, kHistoryHeaderSize, &header) != SC_SUCCESS) return false;
  if (DecodeHeader(header, &end->header)) {
    end->exists = true;
    end->end = kHistoryHeaderSize;
    if (size == kHistoryHeaderSize) return true;
    // The last tail names its entry; that entry's head must end the file
    // exactly there, or the end is damaged.
    uint64_t place = 0, at = 0;
    if (size >= kHistoryHeaderSize + kHistoryTailSize &&
        softc::ReadFileRange(kHistoryLog, size - kHistoryTailSize, kHistoryTailSize, &tail) ==
            SC_SUCCESS &&
        DecodeTail(tail, 0, &place, &end->tip) && OffsetOf(end->header, place, &at) && at < size &&
        softc::ReadFileRange(kHistoryLog, at, kMagicSize + 4, &head) == SC_SUCCESS &&
        EntryLength(head, 0) == size - at) {
      end->end = size;
      return true;
    }
  } else if (size == 0) {
    return true;
  }
  bool readable = true;
  const HistoryContents contents = ReadHistory(&readable);
  if (!readable) return false;
  end->exists = contents.hasHeader;
  end->header = contents.header;
  end->end = contents.end;
  end->tip = contents.entries.empty() ? HistoryTip{} : contents.entries.back().after;
  return true;
}

bool ReadEntryAt(const HistoryHeader& header, uint64_t place, HistoryEntry* entry) {
  uint64_t at = 0;
  std::string head, bytes;
  if (!OffsetOf(header, place, &at) ||
      softc::ReadFileRange(kHistoryLog, at, kMagicSize + 4, &head) != SC_SUCCESS)
    return false;
  const size_t length = EntryLength(head, 0);
  return length != 0 && softc::ReadFileRange(kHistoryLog, at, length, &bytes) == SC_SUCCESS &&
         DecodeEntry(bytes, 0, place, entry);
}

}  // namespace history
