#include "platform/softc/journal_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace softc {
namespace {

constexpr char kMagic[8] = {'T', 'L', 'V', 'X', 'J', 'N', 'L', '1'};
constexpr size_t kHeaderSize = 16;  // magic, body length, sequence
constexpr size_t kTrailerSize = 4;  // CRC-32

std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// Reads little-endian numbers and byte strings, refusing to pass the end.
class Reader {
 public:
  Reader(const std::string& bytes, size_t at, size_t end) : bytes_(bytes), at_(at), end_(end) {}
  std::optional<uint64_t> Number(int width) {
    if (end_ - at_ < static_cast<size_t>(width)) return std::nullopt;
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(width);
    return v;
  }
  std::optional<std::string> Bytes(uint64_t n) {
    if (end_ - at_ < n) return std::nullopt;
    std::string s = bytes_.substr(at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
    return s;
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  const std::string& bytes_;
  size_t at_;
  size_t end_;
};

std::optional<std::vector<JournalEntry>> DecodeBody(const std::string& bytes, size_t at,
                                                    size_t end) {
  Reader r(bytes, at, end);
  const auto count = r.Number(4);
  if (!count) return std::nullopt;
  std::vector<JournalEntry> entries;
  for (uint64_t i = 0; i < *count; ++i) {
    JournalEntry e;
    const auto action = r.Number(1);
    const auto pathLength = r.Number(2);
    if (!action || *action < 1 || *action > 4 || !pathLength) return std::nullopt;
    e.action = static_cast<JournalAction>(*action);
    auto path = r.Bytes(*pathLength);
    const auto size = path ? r.Number(8) : std::nullopt;
    const auto ranges = size ? r.Number(4) : std::nullopt;
    if (!ranges || path->empty()) return std::nullopt;
    e.path = std::move(*path);
    e.size = *size;
    for (uint64_t k = 0; k < *ranges; ++k) {
      const auto offset = r.Number(8);
      const auto length = offset ? r.Number(4) : std::nullopt;
      auto data = length ? r.Bytes(*length) : std::nullopt;
      if (!data || *offset + *length > e.size) return std::nullopt;
      e.ranges.push_back({*offset, std::move(*data)});
    }
    entries.push_back(std::move(e));
  }
  if (!r.AtEnd()) return std::nullopt;
  return entries;
}

// The record that starts at `at`, when it is complete and its checksum holds.
std::optional<JournalRecord> RecordAt(const std::string& bytes, size_t at, size_t* length) {
  if (bytes.size() - at < kHeaderSize + kTrailerSize) return std::nullopt;
  if (std::memcmp(bytes.data() + at, kMagic, sizeof kMagic) != 0) return std::nullopt;
  Reader header(bytes, at + sizeof kMagic, at + kHeaderSize);
  const uint64_t body = *header.Number(4);
  const uint64_t sequence = *header.Number(4);
  if (body > bytes.size() - at - kHeaderSize - kTrailerSize) return std::nullopt;
  const size_t crcAt = at + kHeaderSize + static_cast<size_t>(body);
  Reader trailer(bytes, crcAt, crcAt + kTrailerSize);
  if (*trailer.Number(4) != Crc32(bytes.data() + at, crcAt - at)) return std::nullopt;
  auto entries = DecodeBody(bytes, at + kHeaderSize, crcAt);
  if (!entries) return std::nullopt;
  *length = crcAt + kTrailerSize - at;
  return JournalRecord{static_cast<uint32_t>(sequence), std::move(*entries)};
}

// The complete records in the bytes from `at` on, wherever they start.
size_t CompleteRecordsFrom(const std::string& bytes, size_t at) {
  size_t found = 0;
  while (at + kHeaderSize + kTrailerSize <= bytes.size()) {
    size_t length = 0;
    if (std::memcmp(bytes.data() + at, kMagic, sizeof kMagic) == 0 &&
        RecordAt(bytes, at, &length)) {
      ++found;
      at += length;
    } else {
      ++at;
    }
  }
  return found;
}

}  // namespace

uint32_t Crc32Continue(uint32_t crc, const void* data, size_t n) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = crc ^ 0xFFFFFFFFu;
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Crc32(const void* data, size_t n) {
  return Crc32Continue(0, data, n);
}

uint64_t JournalRangeParts::Length() const {
  uint64_t length = 0;
  for (std::string_view part : parts) length += part.size();
  return length;
}

JournalEntryParts PartsOf(const JournalEntry& entry) {
  JournalEntryParts parts{entry.action, entry.path, entry.size, {}};
  parts.ranges.reserve(entry.ranges.size());
  for (const JournalRange& range : entry.ranges)
    parts.ranges.push_back({range.offset, {std::string_view(range.bytes)}});
  return parts;
}

namespace {

// Gathers a record's bytes into pieces of a bounded size, keeping the
// CRC-32 of what has gone out so far.
class PieceWriter {
 public:
  PieceWriter(size_t piece, const JournalPut& put) : piece_(piece), put_(put) {
    buffer_.reserve(piece_);
  }
  void Number(uint64_t v, int bytes) {
    char le[8];
    for (int i = 0; i < bytes; ++i) le[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    Bytes(std::string_view(le, static_cast<size_t>(bytes)));
  }
  void Bytes(std::string_view bytes) {
    while (!bytes.empty() && ok_) {
      const size_t n = std::min(bytes.size(), piece_ - buffer_.size());
      buffer_.append(bytes.data(), n);
      bytes.remove_prefix(n);
      if (buffer_.size() == piece_) Flush();
    }
  }
  // The trailer: the CRC of every byte before it (the pieces gone and the
  // one pending), then the last piece.
  bool Finish() {
    Number(Crc32Continue(crc_, buffer_.data(), buffer_.size()), 4);
    if (!buffer_.empty() && ok_) Flush();
    return ok_;
  }

 private:
  void Flush() {
    crc_ = Crc32Continue(crc_, buffer_.data(), buffer_.size());
    ok_ = put_(std::string_view(buffer_));
    buffer_.clear();
  }
  const size_t piece_;
  const JournalPut& put_;
  std::string buffer_;
  uint32_t crc_ = 0;
  bool ok_ = true;
};

}  // namespace

bool EncodeJournalRecord(uint32_t sequence, const std::vector<JournalEntryParts>& entries,
                         size_t piece, const JournalPut& put) {
  // The body's length leads the record, so it is counted before anything
  // goes out.
  uint64_t bodySize = 4;
  for (const JournalEntryParts& e : entries) {
    bodySize += 1 + 2 + e.path.size() + 8 + 4;
    for (const JournalRangeParts& range : e.ranges) bodySize += 8 + 4 + range.Length();
  }
  PieceWriter out(std::max<size_t>(piece, 1), put);
  out.Bytes(std::string_view(kMagic, sizeof kMagic));
  out.Number(bodySize, 4);
  out.Number(sequence, 4);
  out.Number(entries.size(), 4);
  for (const JournalEntryParts& e : entries) {
    out.Number(static_cast<uint8_t>(e.action), 1);
    out.Number(e.path.size(), 2);
    out.Bytes(e.path);
    out.Number(e.size, 8);
    out.Number(e.ranges.size(), 4);
    for (const JournalRangeParts& range : e.ranges) {
      out.Number(range.offset, 8);
      out.Number(range.Length(), 4);
      for (std::string_view part : range.parts) out.Bytes(part);
    }
  }
  return out.Finish();
}

std::string EncodeJournalRecord(uint32_t sequence, const std::vector<JournalEntry>& entries) {
  std::vector<JournalEntryParts> parts;
  parts.reserve(entries.size());
  for (const JournalEntry& e : entries) parts.push_back(PartsOf(e));
  std::string record;
  EncodeJournalRecord(sequence, parts, kJournalPiece, [&record](std::string_view piece) {
    record.append(piece);
    return true;
  });
  return record;
}

JournalContents DecodeJournal(const std::string& bytes) {
  JournalContents contents;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t length = 0;
    std::optional<JournalRecord> record = RecordAt(bytes, at, &length);
    if (!record) break;
    if (!contents.records.empty() && record->sequence != contents.records.back().sequence + 1) {
      contents.damaged = true;
      contents.laterRecords = CompleteRecordsFrom(bytes, at);
      return contents;
    }
    contents.records.push_back(std::move(*record));
    at += length;
    contents.ends.push_back(at);
  }
  if (at == bytes.size()) return contents;
  // Something that is no complete record: the tail of a commit that never
  // finished, unless a whole record still follows it.
  contents.tornTail = true;
  contents.laterRecords = CompleteRecordsFrom(bytes, at + 1);
  contents.damaged = contents.laterRecords > 0;
  return contents;
}

size_t TrustedRecords(const std::vector<JournalRecord>& records) {
  for (size_t r = 0; r < records.size(); ++r) {
    for (const JournalEntry& entry : records[r].entries) {
      if (entry.path.find('/') != std::string::npos || entry.path == "." || entry.path == "..")
        return r;
    }
  }
  return records.size();
}

}  // namespace softc
