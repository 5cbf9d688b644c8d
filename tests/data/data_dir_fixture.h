#pragma once
// A fresh temporary folder as the current folder, the database library
// initialised as the program does, and the program's globals reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/globals.h"
#include "platform/softc/softc.h"
#include "support/scoped_state.h"
#include "support/test_files.h"

class DataDirTest : public testing::Test {
 protected:
  void SetUp() override {
    inDir_.emplace(dir_.path());
    SCDINIT(20, 0);
    MasterDbf = MasterNtx = FundDbf = FundNtx = NavDbf = NavNtx = -1;
    MasterRecNo = FundRecNo = NavRecNo = 0;
    CurrentFundFile.clear();
  }

  void TearDown() override {
    SCDTERM();
    inDir_.reset();
  }

  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  static void WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }

  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
  std::optional<testing_support::ScopedDirectory> inDir_;
};
