// Unpacking packed files joined from known parts: every entry extracted byte for byte under its
// name, the password rule, the presentation's entry, and hostile or damaged files that yield nothing.
#include "core/packfile/unpack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/os/folder_tree.h"
#include "core/os/os.h"
#include "core/packfile/packed_parts.h"
#include "core/test_folder.h"
#include "core/text/gbk_text.h"

namespace {

using namespace packed_parts;

// What a folder holds, by the names an archive gives them ("/" between parts, folders ending in
// "/"), each file with its bytes.
std::map<std::string, ByteSet> treeOf(const std::filesystem::path& root) {
  // Keys are GBK names relative to root, with '/' separators and folders ending in '/', in the
  // same form treeOf(entries) builds; the sorted map makes the comparison independent of the walk
  // order.
  std::map<std::string, ByteSet> tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    std::string name;
    // The generic UTF-8 form gives '/' separators; a name GBK cannot hold fails the test.
    EXPECT_TRUE(gbk::utf8ToGbk(reinterpret_cast<const char*>(e.path().lexically_relative(root).generic_u8string().c_str()), name));
    if (e.is_directory()) {
      // operator[] alone inserts the folder with empty bytes, as a folder entry carries.
      tree[name + "/"];
      continue;
    }
    std::string gbkPath;
    EXPECT_TRUE(gbk::utf8ToGbk(reinterpret_cast<const char*>(e.path().u8string().c_str()), gbkPath));
    // The program's file layer takes GBK paths with backslashes; 1 << 30 caps the read at 1 GiB.
    Outcome<ByteSet> bytes = os::readWholeFile(gbk::replaceChar(gbkPath, '/', '\\'), 1 << 30);
    EXPECT_TRUE(bytes) << name;
    if (bytes) tree[name] = *bytes;
  }
  return tree;
}

std::map<std::string, ByteSet> treeOf(const std::vector<Entry>& entries) {
  std::map<std::string, ByteSet> tree;
  for (const Entry& e : entries) {
    tree[e.name] = e.data;
    // Folders above a file exist whether or not the archive names them.
    for (std::size_t i = 0; i < e.name.size(); i += gbk::charLength(e.name, i)) {
      // Only character starts are checked, and i + 1 < size skips a closing '/', which is the
      // entry's own folder stored above; 视频/第一章/片头.avi adds 视频/ and 视频/第一章/.
      if (e.name[i] == '/' && i + 1 < e.name.size()) tree[e.name.substr(0, i + 1)];
    }
  }
  return tree;
}

// A packed file written into a test folder and opened as the player opens itself.
struct OnDisk {
  // Declared before source, it is destroyed after it, so the packed file is closed before the
  // folder is removed.
  TestFolder folder;
  FileByteSource source;
  explicit OnDisk(const ByteSet& bytes) {
    // A write or open failure is reported here; the test goes on to its own assertions.
    EXPECT_TRUE(os::writeWholeFile(folder.file("演示.exe"), bytes, os::CreateMode::kReplace));
    EXPECT_TRUE(source.open(folder.file("演示.exe")));
  }
  // Not created here; each test creates it. nativeTarget names the same folder for the
  // std::filesystem walk in treeOf.
  std::string target() const { return folder.file("放映"); }
  std::filesystem::path nativeTarget() const { return folder.native() / std::filesystem::path(u8"放映"); }
};

// The awkward picture stays, so the block still holds separator and marker bytes while only the
// name and password change.
SettingsFields settingsNaming(const std::string& presentation, const std::string& password) {
  SettingsFields f = settingsWithPicture(awkwardPicture());
  f.fileName = presentation;
  f.cipheredPassword = DataCipher::encrypt(bytesOf(password), kFixedPassPhrase);
  return f;
}

TEST(Unpack, ExtractsEveryEntryUnderItsNameWithItsBytes) {
  struct Case {
    const char* what;
    Parts parts;
  };
  // Each case starts from the default Parts; case 2 keeps them all.
  std::vector<Case> cases(5);
  cases[0].what = "a presentation alone, no module, no picture";
  cases[0].parts.module.clear();
  // A ciphered "|" is the no-password field, as the password test shows.
  cases[0].parts.settings = encodeSettingsBlock(settingsNaming("talk.pptx", "|"));
  cases[0].parts.entries = {{"talk.pptx", fixtureBytes(300000, 11)}};
  cases[1].what = "a whole folder with sub-folders and Chinese names";
  cases[1].parts.entries = {{"课件.pptx", fixtureBytes(70000, 3)},
                            {"图/", {}},
                            {"图/乗.png", fixtureBytes(9000, 4)},  // 乗's trail byte is 0x5C
                            {"视频/第一章/片头.avi", fixtureBytes(120000, 5)},
                            {"视频/空.txt", {}},
                            {"notes.txt", bytesOf("speaker notes\r\n")}};
  cases[2].what = "a module part and a picture holding separator and marker bytes";
  cases[3].what = "a password";
  cases[3].parts.settings = encodeSettingsBlock(settingsNaming("课件.pptx", "秘密"));
  // The only other entry is an empty folder.
  cases[4].what = "an old-style .ppt beside a folder entry only";
  cases[4].parts.settings = encodeSettingsBlock(settingsNaming("old.ppt", "|"));
  cases[4].parts.entries = {{"old.ppt", fixtureBytes(5000, 6)}, {"空目录/", {}}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnDisk disk(c.parts.joined());
    Outcome<OpenedPackedFile> file = openPackedFile(disk.source);
    ASSERT_TRUE(file) << file.failure().what;
    // The entry found must carry exactly the name the settings block gives.
    std::optional<std::size_t> presentation = presentationEntry(*file);
    ASSERT_TRUE(presentation);
    EXPECT_EQ(file->archive.entries()[*presentation].name, file->parts.settings.fileName);

    ASSERT_TRUE(folder_tree::createFolder(disk.target()));
    // Each report must keep done between the last done and total, and the final report must have
    // done equal to total; returning true lets extraction go on.
    std::uint64_t lastDone = 0, lastTotal = 0;
    bool monotonic = true;
    ExtractResult result = extractArchive(file->archive, disk.target(), [&](std::uint64_t done, std::uint64_t total) {
      monotonic = monotonic && done >= lastDone && done <= total;
      lastDone = done, lastTotal = total;
      return true;
    });
    ASSERT_TRUE(result) << result.failure.what << " " << result.failure.path;
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(lastDone, lastTotal);
    // A missing, extra or changed file or folder breaks the equality.
    EXPECT_EQ(treeOf(disk.nativeTarget()), treeOf(c.parts.entries));
  }
}

// A ciphered "|" requires nothing and accepts anything; a real password must match exactly, so a
// prefix, a trailing space or the marker alone fails, while a marker inside it counts as part of
// it. An empty field, or 12 bytes that are not whole cipher blocks, is unreadable and accepts
// nothing, not even empty input.
TEST(Unpack, PasswordFieldIsALockNotACipher) {
  struct Case {
    const char* what;
    ByteSet field;
    bool readable, required;
    std::vector<std::pair<std::string, bool>> tries;
  };
  const Case cases[] = {
      {"no password", DataCipher::encrypt(bytesOf("|"), kFixedPassPhrase), true, false, {{"", true}, {"anything", true}}},
      {"a Chinese password",
       DataCipher::encrypt(bytesOf("秘密"), kFixedPassPhrase),
       true,
       true,
       {{"秘密", true}, {"", false}, {"秘", false}, {"秘密 ", false}, {"|", false}}},
      {"a password that holds the marker", DataCipher::encrypt(bytesOf("a|"), kFixedPassPhrase), true, true,
       {{"a|", true}, {"|", false}, {"a", false}}},
      {"an empty field", {}, false, false, {{"", false}}},
      {"a field that is no container (not whole blocks)", ByteSet(12, 7), false, false, {{"", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFields f;
    f.cipheredPassword = c.field;
    PasswordLock lock = passwordLockOf(f);
    EXPECT_EQ(lock.readable, c.readable);
    EXPECT_EQ(lock.required, c.required);
    for (const auto& [typed, accepted] : c.tries) EXPECT_EQ(lock.accepts(typed), accepted) << typed;
  }
}

// The settings name must equal a top-level file entry byte for byte; a name inside a folder (with
// '/' or '\'), a folder entry, another letter case or an empty field finds nothing, though the
// file still opens.
TEST(Unpack, PresentationIsAPlainFileAtTheTop) {
  struct Case {
    std::string field17;
    std::vector<Entry> entries;
    bool found;
  };
  const ByteSet data = fixtureBytes(100, 1);
  const Case cases[] = {
      {"a.pptx", {{"b.txt", data}, {"a.pptx", data}}, true},
      {"a.pptx", {{"b.pptx", data}}, false},
      {"a.pptx", {{"sub/a.pptx", data}}, false},
      {"sub/a.pptx", {{"sub/a.pptx", data}}, false},
      {"sub\\a.pptx", {{"sub/a.pptx", data}}, false},
      {"a.pptx", {{"a.pptx/", {}}}, false},
      {"A.PPTX", {{"a.pptx", data}}, false},
      {"", {{"a.pptx", data}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field17);
    Parts parts;
    parts.settings = encodeSettingsBlock(settingsNaming(c.field17, "|"));
    parts.entries = c.entries;
    OnDisk disk(parts.joined());
    Outcome<OpenedPackedFile> file = openPackedFile(disk.source);
    ASSERT_TRUE(file) << file.failure().what;
    EXPECT_EQ(presentationEntry(*file).has_value(), c.found);
  }
}

// Escaping, absolute and drive-letter names and cut files fail openPackedFile itself; the last
// three cases open and fail extraction with kDamaged.
TEST(Unpack, HostileOrDamagedFilesLeaveNothing) {
  struct Case {
    const char* what;
    ByteSet file;
    bool opens;                                     // the damage is found only while extracting
    ExtractProblem problem = ExtractProblem::kNone;
  };
  auto withEntries = [](std::vector<Entry> entries) {
    Parts parts;
    parts.entries = std::move(entries);
    return parts.joined();
  };
  const ByteSet data = fixtureBytes(50000, 8);
  const ByteSet whole = Parts().joined();
  // A byte of the last entry's deflated data flipped: its crc-32 (or its deflate stream) fails.
  ByteSet flipped = withEntries({{"课件.pptx", data}, {"b.bin", ByteSet(60000, 'b')}});
  {
    Parts p;
    p.entries = {{"课件.pptx", data}, {"b.bin", ByteSet(60000, 'b')}};
    // The archive ends the joined file, and archiveOf rebuilt from the same entries gives its
    // length, so its start is the file size minus that length.
    const std::size_t archiveStart = flipped.size() - p.archive().size();
    // XOR with 0x40 flips one bit of the byte halfway into the archive.
    flipped[archiveStart + p.archive().size() / 2] ^= 0x40;
  }
  const Case cases[] = {
      {"a ..\\ name", withEntries({{"课件.pptx", data}, {"..\\evil.dll", data}}), false},
      {"a ../ name inside a folder", withEntries({{"课件.pptx", data}, {"图/../../evil.dll", data}}), false},
      {"an absolute name", withEntries({{"课件.pptx", data}, {"/tmp/evil", data}}), false},
      {"a drive letter", withEntries({{"课件.pptx", data}, {"C:\\evil.dll", data}}), false},
      {"a broken download (cut at its middle)", ByteSet(whole.begin(), whole.begin() + whole.size() / 2), false},
      {"a broken download (last byte missing)", ByteSet(whole.begin(), whole.end() - 1), false},
      {"the stub alone", ByteSet(whole.begin(), whole.begin() + 5000), false},
      {"a damaged entry", flipped, true, ExtractProblem::kDamaged},
      {"two entries of one name", withEntries({{"课件.pptx", data}, {"课件.pptx", data}}), true, ExtractProblem::kDamaged},
      {"a file where a folder must go", withEntries({{"课件.pptx", data}, {"图", data}, {"图/a.png", data}}), true,
       ExtractProblem::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnDisk disk(c.file);
    Outcome<OpenedPackedFile> file = openPackedFile(disk.source);
    // Cases that must not open stop here.
    ASSERT_EQ(bool(file), c.opens) << (file ? "" : file.failure().what);
    if (!file) continue;
    ASSERT_TRUE(folder_tree::createFolder(disk.target()));
    // Runs with no progress callback.
    ExtractResult result = extractArchive(file->archive, disk.target(), nullptr);
    EXPECT_EQ(result.problem, c.problem) << result.failure.what;
    // The caller removes what was written; nothing may stand outside the folder.
    EXPECT_TRUE(folder_tree::removeTree(disk.target()).empty());
    // Only 演示.exe may remain: ..\evil.dll resolved against 放映 would land beside it and make the
    // count 2.
    EXPECT_EQ(disk.folder.entryCount(), 1u);
  }
}

TEST(Unpack, StopsWhenTheProgressSaysSoAndTellsAnUnwritableFolder) {
  OnDisk disk(Parts().joined());
  Outcome<OpenedPackedFile> file = openPackedFile(disk.source);
  ASSERT_TRUE(file);
  ASSERT_TRUE(folder_tree::createFolder(disk.target()));
  int calls = 0;
  // The callback allows the first report and refuses the second, so extraction stops with kStopped
  // after exactly two calls.
  ExtractResult stopped = extractArchive(file->archive, disk.target(), [&](std::uint64_t, std::uint64_t) {
    return ++calls < 2;
  });
  EXPECT_EQ(stopped.problem, ExtractProblem::kStopped);
  EXPECT_EQ(calls, 2);

  // A folder that is not there cannot take the files: that is no damage of the file.
  ExtractResult unwritable = extractArchive(file->archive, disk.folder.file("无此目录"), nullptr);
  // 无此目录 is never created, so the failure is kCannotWrite with a nonzero systemError, not
  // kDamaged.
  EXPECT_EQ(unwritable.problem, ExtractProblem::kCannotWrite);
  EXPECT_NE(unwritable.failure.systemError, 0);
}

}  // namespace
