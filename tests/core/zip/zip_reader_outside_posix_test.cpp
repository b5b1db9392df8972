// The ZIP reader over archives that Info-ZIP zip, 7z and Python's zipfile wrote, to files, pipes and behind prefixes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "core/os/byte_source.h"
#include "core/test_folder.h"
#include "core/text/gbk_text.h"
#include "core/zip/zip_reader.h"

namespace {

namespace fs = std::filesystem;

// Every name as our reader gives it (GBK), with its bytes; a name ending in "/" is a folder.
std::map<std::string, ByteSet> expectedTree() {
  std::mt19937 rng(5);
  ByteSet random(300000);
  for (auto& b : random) b = static_cast<std::uint8_t>(rng());
  ByteSet text;
  for (int i = 0; text.size() < 150000; ++i) appendBytes(text, "第" + std::to_string(i) + "张幻灯片\n");
  return {
      {"a.txt", bytesOf(std::string(5000, 'a'))},
      {"big.bin", random},  // does not shrink: tools store it
      {"empty.txt", {}},
      {"课件.ppt", text},
      {"子/", {}},
      {"子/乗.txt", bytesOf("乗 ends in the byte 0x5C\n")},  // 乗 is 81 5C
  };
}

// Writes the tree under root, its names as GBK bytes or as UTF-8, as Linux allows either.
void writeTree(const fs::path& root, bool utf8Names) {
  for (const auto& [name, bytes] : expectedTree()) {
    std::string native = name;
    if (utf8Names) {
      ASSERT_TRUE(gbk::gbkToUtf8(name, native)) << name;
    }
    const fs::path path = root / fs::path(native);
    if (name.back() == '/') {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
}

// Python's zipfile over a folder; "-" writes to standard output, which a pipe makes unseekable, so
// every entry gets a data descriptor.
constexpr const char* kPythonZip = R"PY(
import os, sys, zipfile
src, out = sys.argv[1], sys.argv[2]
target = sys.stdout.buffer if out == "-" else open(out, "wb")
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
    for root, dirs, files in os.walk(src):
        for name in sorted(dirs) + sorted(files):
            path = os.path.join(root, name)
            z.write(path, os.path.relpath(path, src))
    if out != "-":
        z.comment = b"written by zipfile"
)PY";

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

std::map<std::string, ByteSet> readAll(const std::string& path, std::string& problem) {
  std::map<std::string, ByteSet> out;
  FileByteSource source;
  if (Status opened = source.open(path); !opened) {
    problem = opened.failure().what;
    return out;
  }
  Outcome<ZipReader> reader = ZipReader::open(source);
  if (!reader) {
    problem = reader.failure().what;
    return out;
  }
  for (std::size_t i = 0; i < reader->entries().size(); ++i) {
    ByteSet& bytes = out[reader->entries()[i].name];
    Status s = reader->extract(i, [&](const std::uint8_t* d, std::size_t n) {
      bytes.insert(bytes.end(), d, d + n);
      return Status();
    });
    if (!s) problem = s.failure().what;
  }
  return out;
}

TEST(ZipReaderOutside, ReadsWhatOtherToolsWrote) {
  TestFolder folder;
  const fs::path root = folder.native();
  writeTree(root / "gbk", false);
  writeTree(root / "utf8", true);
  {
    std::ofstream(root / "zipfile.py") << kPythonZip;
    std::ofstream prefix(root / "prefix.bin", std::ios::binary);
    for (int i = 0; i < 20000; ++i) prefix << "MZ PK\x03\x04 PK\x05\x06 +-byes ";
  }
  const std::string r = root.string();
  struct Case {
    const char* archive;
    std::string command;
  };
  const Case cases[] = {
      {"zip.zip", "cd " + r + "/gbk && zip -q -r " + r + "/zip.zip ."},
      {"zip-pipe.zip", "cd " + r + "/gbk && zip -q -r - . | cat > " + r + "/zip-pipe.zip"},
      {"zip-prefix.exe", "cat " + r + "/prefix.bin " + r + "/zip.zip > " + r + "/zip-prefix.exe"},
      {"zip-adjusted.exe", "cat " + r + "/prefix.bin " + r + "/zip.zip > " + r + "/zip-adjusted.exe && zip -q -A " + r +
                               "/zip-adjusted.exe"},
      {"7z.zip", "cd " + r + "/utf8 && 7z a -tzip -bd " + r + "/7z.zip . > /dev/null"},
      {"python.zip", "python3 " + r + "/zipfile.py " + r + "/utf8 " + r + "/python.zip"},
      {"python-pipe.zip", "python3 " + r + "/zipfile.py " + r + "/utf8 - | cat > " + r + "/python-pipe.zip"},
  };
  const std::map<std::string, ByteSet> expected = expectedTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    ASSERT_TRUE(run(c.command)) << c.command;
    // unzip warns (status 1) of the bytes in front of an unadjusted archive, and accepts it.
    ASSERT_TRUE(run("unzip -tq " + r + "/" + c.archive + " > /dev/null 2>&1; test $? -le 1")) << "unzip -t disowns it";
    std::string problem;
    std::map<std::string, ByteSet> got = readAll(folder.file(c.archive), problem);
    ASSERT_EQ(problem, "");
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
