// Whole files in tests: written (the test fails when they cannot be), read, and read as archives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/os/os.h"
#include "core/test_folder.h"
#include "core/text/gbk_text.h"
#include "core/zip_decoder.h"

inline void writeFile(const std::string& path, const ByteSet& data) {
  ASSERT_TRUE(os::writeWholeFile(path, data, os::CreateMode::kReplace)) << path;
}

// Empty when the file cannot be read.
inline ByteSet readFile(const std::string& path) { return os::readWholeFile(path, kTestReadLimit).valueOr({}); }

// A folder named as the program names it (GBK, backslashes), with the folders above it.
inline void makeFolder(const std::string& path) {
  std::string utf8;
  gbk::gbkToUtf8(gbk::replaceChar(path, '\\', '/'), utf8);
  std::filesystem::create_directories(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())));
}

inline test_zip::Archive readArchive(const std::string& path) {
  Outcome<ByteSet> read = os::readWholeFile(path, kTestReadLimit);
  if (!read) {
    test_zip::Archive none;
    none.problem = "cannot read the archive";
    return none;
  }
  return test_zip::decode(*read);
}

inline std::vector<std::string> namesOf(const test_zip::Archive& a) {
  std::vector<std::string> names;
  for (const auto& c : a.central) names.push_back(c.name);
  return names;
}
