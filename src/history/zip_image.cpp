#include "history/zip_image.h"

#include <zip.h>

#include <memory>
#include <vector>

namespace history {
namespace {

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// The bytes a buffer source holds now.
std::optional<std::string> SourceBytes(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return {};
  if (zip_source_open(source) != 0) return {};
  std::string bytes(static_cast<size_t>(stat.size), '\0');
  const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return {};
  return bytes;
}

}  // namespace

std::optional<std::string> MakeZip(const ZipEntries& entries, std::time_t stamp) {
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (buffer == nullptr) return {};
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (archive == nullptr) return {};
  // The archive takes a reference of the buffer; ours keeps it past the close.
  zip_source_keep(buffer.get());
  bool added = true;
  for (const auto& [name, bytes] : entries) {
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      if (data != nullptr) zip_source_free(data);
      added = false;
      break;
    }
    added = zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), stamp, 0) == 0;
    if (!added) break;
  }
  if (!added) {
    zip_discard(archive);
    return {};
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return {};
  }
  return SourceBytes(buffer.get());
}

std::optional<ZipEntries> ReadZip(const std::string& bytes) {
  ZipRead read = ReadZipChecked(bytes, ZipCheck{});
  if (read.fault != ZipRead::kNone) return {};
  return std::move(read.entries);
}

ZipRead ReadZipChecked(const std::string& bytes, const ZipCheck& check) {
  ZipRead result;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    result.fault = ZipRead::kNoZip;
    return result;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    zip_source_free(source);
    result.fault = ZipRead::kNoZip;
    return result;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::vector<zip_stat_t> stats;
  // First the directory alone: names and sizes.
  for (zip_int64_t i = 0; i < count && result.fault == ZipRead::kNone; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
      result.fault = ZipRead::kDamaged;
      break;
    }
    const std::string name = stat.name;
    result.names.push_back(name);
    if (check.admits && !check.admits(name)) {
      result.fault = ZipRead::kNameRefused;
      result.name = name;
    } else if (stat.size > check.maxTotal || result.total > check.maxTotal - stat.size) {
      result.fault = ZipRead::kTooLarge;
      result.total = stat.size > UINT64_MAX - result.total ? UINT64_MAX : result.total + stat.size;
    } else {
      result.total += stat.size;
      stats.push_back(stat);
    }
  }
  for (size_t i = 0; check.unpack && i < stats.size() && result.fault == ZipRead::kNone; ++i) {
    const zip_stat_t& stat = stats[i];
    zip_file_t* file = zip_fopen_index(archive, stat.index, 0);
    bool whole = file != nullptr;
    if (whole) {
      std::string data(static_cast<size_t>(stat.size), '\0');
      const zip_int64_t read = zip_fread(file, data.data(), data.size());
      // A read past the end tells a longer entry than its size claims.
      char more = 0;
      whole = read >= 0 && static_cast<zip_uint64_t>(read) == stat.size &&
              zip_fread(file, &more, 1) == 0;
      if (zip_fclose(file) != 0) whole = false;
      if (whole) whole = result.entries.emplace(stat.name, std::move(data)).second;
    }
    if (!whole) {
      result.fault = ZipRead::kDamaged;
      result.name = stat.name;
    }
  }
  zip_discard(archive);  // frees the source as well
  if (result.fault != ZipRead::kNone) result.entries.clear();
  return result;
}

std::optional<std::vector<std::string>> ZipNames(const std::string& bytes) {
  ZipCheck check;
  check.unpack = false;
  ZipRead read = ReadZipChecked(bytes, check);
  if (read.fault != ZipRead::kNone) return {};
  return std::move(read.names);
}

}  // namespace history
