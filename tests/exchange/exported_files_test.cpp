// Files written as fund companies, brokers, plans and banks write them, US
// and European, imported by pressing only OK: each gives the books its
// user means, or a refusal that names its line.

#include "exported_files.h"

#include <algorithm>

namespace exchange_test {
namespace {

const fs::path& FilesDir() {
  static const fs::path dir = fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/files";
  return dir;
}

class ExportedFile : public testing::TestWithParam<std::string> {};

TEST_P(ExportedFile, ImportsAsItsUserMeansOrIsRefusedByLine) {
  const fs::path csv = FilesDir() / (GetParam() + ".csv");
  const std::string want = ReadFile(fs::path(csv).replace_extension(".want"));
  ASSERT_FALSE(want.empty()) << "no .want beside " << csv;
  std::string why;
  EXPECT_TRUE(AsWanted(ImportAsItComes(csv), want, why)) << GetParam() << ": " << why;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const fs::path& file : ExportedFiles(FilesDir())) names.push_back(file.stem().string());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Files, ExportedFile, testing::ValuesIn(Names()),
                         [](const testing::TestParamInfo<std::string>& file) {
                           std::string name = file.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace exchange_test
