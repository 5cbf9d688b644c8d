// Sets of exported files kept apart: the import is not tuned to them. Pressing only OK must never
// store books other than the user means; a file may be refused (its user then chooses), and the run
// says which came right as they came.

#include <algorithm>

#include "exported_files.h"

namespace exchange_test {
namespace {

class HeldOutFiles : public testing::TestWithParam<const char*> {};

TEST_P(HeldOutFiles, NoneIsStoredOtherThanMeant) {
  const fs::path dir = fs::path(TLVX_TEST_SOURCE_DIR) / "exchange" / GetParam();
  const auto files = ExportedFiles(dir);
  ASSERT_FALSE(files.empty());
  std::size_t right = 0;
  for (const fs::path& csv : files) {
    const std::string want = ReadFile(fs::path(csv).replace_extension(".want"));
    const FileOutcome got = ImportAsItComes(csv);
    std::string why;
    if (AsWanted(got, want, why)) {
      ++right;
      continue;
    }
    // Not as wanted: refused with nothing stored is no wrong books.
    EXPECT_FALSE(got.stored) << csv.filename() << ": " << why;
    EXPECT_TRUE(got.registry.empty() && got.history.empty()) << csv.filename() << ": " << why;
    std::printf("refused as it came: %s: %s\n", csv.filename().c_str(), got.message.c_str());
  }
  std::printf("right as they came: %zu of %zu\n", right, files.size());
  RecordProperty("right", static_cast<int>(right));
}

INSTANTIATE_TEST_SUITE_P(Sets, HeldOutFiles,
                         testing::Values("held_out", "held_out_2", "held_out_3", "held_out_4",
                                         "held_out_5", "held_out_6", "held_out_7", "held_out_8",
                                         "held_out_9"));

}  // namespace
}  // namespace exchange_test
