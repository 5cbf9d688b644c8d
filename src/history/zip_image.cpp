#include "history/zip_image.h"

#include <zip.h>

#include <memory>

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
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return {};
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    zip_source_free(source);
    return {};
  }
  ZipEntries entries;
  bool whole = true;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && whole; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = nullptr;
    whole = zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            (stat.valid & ZIP_STAT_NAME) && (file = zip_fopen_index(archive, index, 0)) != nullptr;
    if (!whole) break;
    std::string data(static_cast<size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, data.data(), data.size());
    // A read past the end tells a longer entry than its size claims.
    char more = 0;
    whole =
        read >= 0 && static_cast<zip_uint64_t>(read) == stat.size && zip_fread(file, &more, 1) == 0;
    if (zip_fclose(file) != 0) whole = false;
    if (whole) whole = entries.emplace(stat.name, std::move(data)).second;
  }
  zip_discard(archive);  // frees the source as well
  if (!whole) return {};
  return entries;
}

}  // namespace history
