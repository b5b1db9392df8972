// Packed files made by the real tervalo-pack pack, read back by the reader the player uses and
// extracted by tervalo-pack extract: every file of the source comes back byte for byte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/cipher/data_cipher.h"
#include "core/os/byte_source.h"
#include "core/packed_fixtures.h"
#include "core/packfile/unpack.h"
#include "core/text/gbk_text.h"

// The test's own environment is passed on to the spawned tool.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Paths are built from UTF-8 literals, so the Chinese names come out right whatever encoding the
// narrow literals use.
fs::path u8path(const char8_t* text) { return fs::path(text); }

// An argument as a Linux shell passes it: UTF-8 (narrow literals here are GBK).
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Runs tervalo-pack with the arguments (UTF-8, as a Linux shell passes them); its output goes to log.
int runTool(const std::vector<std::string>& args, const fs::path& log) {
  // The tool's path, from the build, is argv[0]. posix_spawn is given that path directly, so no
  // PATH search takes place.
  std::vector<std::string> argv = {TERVALO_PACK_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers point into argv's strings, so argv must outlive the spawn. The list ends with a
  // null entry, as exec-style calls need.
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output goes to the log, which is emptied on each run, and standard error is joined to
  // it next. A failing assertion therefore prints all the tool said.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn and an abnormal exit both give -1, which matches neither the expected 0 nor the
  // expected 1.
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file is read whole as bytes; a file that is missing gives an empty string.
std::string text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parent folders are made first, so nested fixture files can be written in one call.
void write(const fs::path& p, const ByteSet& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Files below root by their relative UTF-8 names, with their bytes; folders end in "/".
std::map<std::string, std::string> treeOf(const fs::path& root) {
  // Keys are relative, UTF-8 names with forward slashes, and folders end in "/". Empty folders
  // therefore take part in the comparison, and the sorted map makes the result independent of the
  // directory's listing order.
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string name = reinterpret_cast<const char*>(e.path().lexically_relative(root).generic_u8string().c_str());
    tree[e.is_directory() ? name + "/" : name] = e.is_directory() ? "" : text(e.path());
  }
  return tree;
}

class PackExtract : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the process id, and anything already there is removed first, so a
    // run does not see files left behind by another run.
    root_ = fs::temp_directory_path() / ("tervalo-pack-extract-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "program");
    // Stand-ins for the player and the module, sealed as the program ships them.
    write(root_ / "program" / "qm.sj", DataCipher::encrypt(fixtureProgram(40000, 1), kFixedPassPhrase));
    write(root_ / "program" / "bf10.sj", DataCipher::encrypt(fixtureProgram(30000, 2), kFixedPassPhrase));
    const fs::path src = root_ / u8path(u8"演示");
    write(src / u8path(u8"第一课.pptx"), fixtureBytes(150000, 3));
    write(src / "notes.txt", bytesOf("speaker notes\n"));
    // A name that is not plain ASCII, at two levels down, checks that names survive the round trip
    // through pack and extract.
    write(src / u8path(u8"图片") / u8path(u8"乗.png"), fixtureBytes(20000, 4));
    write(src / u8path(u8"视频") / u8path(u8"第一章") / "intro.avi", fixtureBytes(80000, 5));
    // The empty folder must come back as well, since treeOf lists folders.
    fs::create_directories(src / u8path(u8"空目录"));
    // The picture ends with the separator and marker byte patterns, so the round trip is also
    // checked with those patterns inside user data.
    ByteSet picture = fixtureBytes(2000, 6);
    appendBytes(picture, kBlockSeparator);
    appendBytes(picture, kFieldMarker);
    write(root_ / "picture.jpg", picture);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string path(const fs::path& p) const { return reinterpret_cast<const char*>(p.u8string().c_str()); }
  fs::path source() const { return root_ / u8path(u8"演示"); }
  fs::path presentation() const { return source() / u8path(u8"第一课.pptx"); }

  // Packs with the options; the output's path.
  fs::path pack(const std::string& name, std::vector<std::string> options) {
    // The output goes to an .exe in the test folder, and each case removes it again.
    const fs::path out = root_ / (name + ".exe");
    std::vector<std::string> args = {"pack", "--program-dir", path(root_ / "program")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(path(presentation()));
    args.push_back(path(out));
    // EXPECT rather than ASSERT: the path is returned even on failure, and the log is printed with
    // the failure.
    EXPECT_EQ(runTool(args, root_ / "pack.log"), 0) << text(root_ / "pack.log");
    return out;
  }

  fs::path root_;
};

TEST_F(PackExtract, EverySourceFileComesBackByteForByte) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    bool wholeFolder;
  };
  const Case cases[] = {
      {"single file", {"--single-file"}, false},
      {"whole folder with sub-folders and Chinese names", {}, true},
      {"whole folder without the module", {"--no-module"}, true},
      {"a picture holding separator and marker bytes", {"--picture", path(root_ / "picture.jpg")}, true},
      {"a password and the hidden interface", {"--password", utf8(u8"秘密|"), "--hidden"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path out = pack("out", c.options);
    const fs::path extracted = root_ / "extracted";
    ASSERT_EQ(runTool({"extract", path(out), path(extracted)}, root_ / "extract.log"), 0) << text(root_ / "extract.log");
    std::map<std::string, std::string> expected;
    // A single-file pack is expected to bring back only the presentation, under its own name.
    if (c.wholeFolder) {
      expected = treeOf(source());
    } else {
      expected[utf8(u8"第一课.pptx")] = text(presentation());
    }
    EXPECT_EQ(treeOf(extracted), expected);
    // The extract folder is removed after each case, because extract will not write into a folder
    // that exists already, as the last test shows.
    fs::remove_all(extracted);
    fs::remove(out);
  }
}

TEST_F(PackExtract, ThePlayerReadsWhatPackWrote) {
  // The start slide is a full-width digit, to show that settings text survives as given; --hidden
  // is read back as interfaceMode 1.
  fs::path out = pack("locked", {"--password", utf8(u8"秘密"), "--start-slide", utf8(u8"３"), "--title", utf8(u8"标题"), "--hidden"});
  FileByteSource file;
  std::string gbkPath;
  // The player's reader takes a GBK path with backslashes, so the UTF-8 path is converted and its
  // slashes are swapped.
  ASSERT_TRUE(gbk::utf8ToGbk(path(out), gbkPath));
  ASSERT_TRUE(file.open(gbk::replaceChar(gbkPath, '/', '\\')));
  Outcome<OpenedPackedFile> opened = openPackedFile(file);
  ASSERT_TRUE(opened) << opened.failure().what;
  const SettingsFields& s = opened->parts.settings;
  EXPECT_EQ(s.title, "标题");
  EXPECT_EQ(s.fileName, "第一课.pptx");
  EXPECT_EQ(s.startSlide, "３");
  EXPECT_EQ(s.interfaceMode, 1);
  EXPECT_EQ(s.useModule, 1);
  // By default the module is packed, so its part has a size above zero.
  EXPECT_GT(opened->parts.moduleSize, 0u);
  ASSERT_TRUE(presentationEntry(*opened));
  PasswordLock lock = passwordLockOf(s);
  EXPECT_TRUE(lock.required);
  // Only the whole password is accepted; a prefix of it is rejected.
  EXPECT_TRUE(lock.accepts("秘密"));
  EXPECT_FALSE(lock.accepts("秘"));
}

// pack takes the playback module from its program folder as the pack page does; --no-module, or
// no module file there, leaves the part empty.
TEST_F(PackExtract, TheModuleComesFromTheProgramFolderUnlessLeftOut) {
  // These are the same bytes that SetUp seals into bf10.sj, so the packed part must be the
  // plaintext and not the sealed file.
  const ByteSet module = fixtureProgram(30000, 2);
  const struct {
    const char* what;
    std::vector<std::string> options;
    bool moduleFileThere;
    bool moduleExpected;
  } cases[] = {
      {"by default", {}, true, true},
      {"--no-module", {"--no-module"}, true, false},
      {"no bf10.sj beside the tool", {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The removal is not undone, which is why this case comes last.
    if (!c.moduleFileThere) fs::remove(root_ / "program" / "bf10.sj");
    fs::path out = pack("module", c.options);
    FileByteSource file;
    std::string gbkPath;
    ASSERT_TRUE(gbk::utf8ToGbk(path(out), gbkPath));
    ASSERT_TRUE(file.open(gbk::replaceChar(gbkPath, '/', '\\')));
    Outcome<OpenedPackedFile> opened = openPackedFile(file);
    ASSERT_TRUE(opened) << opened.failure().what;
    EXPECT_EQ(opened->parts.settings.useModule, c.moduleExpected ? 1 : 0);
    ASSERT_EQ(opened->parts.moduleSize, c.moduleExpected ? module.size() : 0u);
    if (c.moduleExpected) {
      // The bytes at the module's offset are compared with the plaintext directly.
      Outcome<ByteSet> part = file.bytesAt(opened->parts.moduleOffset, module.size());
      ASSERT_TRUE(part);
      EXPECT_TRUE(*part == module) << "the module part is not the module file's plaintext";
    }
    fs::remove(out);
  }
}

TEST_F(PackExtract, ABrokenDownloadExtractsNothing) {
  fs::path out = pack("broken", {});
  const auto size = fs::file_size(out);
  // The file is cut to one byte short, to half its size, and then to 40000 bytes. Each cut must
  // make extract fail with 1 and leave no folder behind.
  for (std::uintmax_t keep : {size - 1, size / 2, std::uintmax_t(40000)}) {
    SCOPED_TRACE(keep);
    fs::resize_file(out, keep);
    const fs::path extracted = root_ / "extracted";
    EXPECT_EQ(runTool({"extract", path(out), path(extracted)}, root_ / "extract.log"), 1) << text(root_ / "extract.log");
    EXPECT_FALSE(fs::exists(extracted));
  }
  // A folder that exists already is not written into.
  fs::path whole = pack("whole", {});
  // The folder exists but is empty; extract must refuse it and leave it empty.
  fs::create_directories(root_ / "taken");
  EXPECT_EQ(runTool({"extract", path(whole), path(root_ / "taken")}, root_ / "extract.log"), 1);
  EXPECT_TRUE(fs::is_empty(root_ / "taken"));
}

}  // namespace
