/*
 * Gives each test an empty directory of its own as the current directory, so relative file names
 * cannot meet files of another test. SetUp also starts the database library and resets the global
 * handles, record numbers and fund name, which would otherwise carry over between tests in one
 * process. TearDown runs in the reverse order: the library ends first, then the old directory is
 * restored, then the temporary one is deleted.
 */
#pragma once
// A fresh temporary directory as the current directory, the database library
// initialised as the program does, and the program's globals reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/globals.h"
#include "platform/softc/softc.h"

class DataDirTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tlvx-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    SCDINIT(20, 0);
    MasterDbf = MasterNtx = FundDbf = FundNtx = NavDbf = NavNtx = -1;
    MasterRecNo = FundRecNo = NavRecNo = 0;
    CurrentFundFile.clear();
  }

  void TearDown() override {
    SCDTERM();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  static void WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};
