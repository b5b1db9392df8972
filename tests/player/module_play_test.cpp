// The player with a playback module: which part counts as a module, where it is written, how it
// is started, and when the presentation programs and the shell get their turn.
#include "player/module_play.h"

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/packed_fixtures.h"
#include "core/test_folder.h"

namespace {

// A packed file's front: a stub, the module (when given), and the offsets a reader finds.
struct FakePacked {
  // The packed file's bytes from its start up to and including the separator that follows the
  // module.
  ByteSet bytes;
  PackedFileParts parts;
};

// Lays out stub, separator, module, separator; an empty module still gets both separators, with
// moduleSize 0.
FakePacked fakePacked(const ByteSet& module, std::string startSlide) {
  FakePacked f;
  f.bytes = fixtureProgram(0x400, 1);
  f.bytes.insert(f.bytes.end(), kBlockSeparator.begin(), kBlockSeparator.end());
  f.parts.stubSize = 0x400;
  // The module begins right after the stub and the first separator, so moduleOffset is the
  // buffer's size at this point.
  f.parts.moduleOffset = f.bytes.size();
  f.parts.moduleSize = module.size();
  f.bytes.insert(f.bytes.end(), module.begin(), module.end());
  // Bytes follow the module, so only moduleSize, not the end of the buffer, marks where the module
  // stops.
  f.bytes.insert(f.bytes.end(), kBlockSeparator.begin(), kBlockSeparator.end());
  f.parts.settings.startSlide = std::move(startSlide);
  return f;
}

// Nothing registered: the fallback shows in the log and ends without a program.
class NoProgramSystem final : public PlaySystem {
 public:
  // Returns no program for every ProgID, so the player asks each one in turn and the log records
  // the order.
  std::unique_ptr<ShowProgram> connect(std::string_view progId) override {
    log += "connect " + std::string(progId) + "; ";
    return nullptr;
  }
  ShellStart shellOpen(const std::string&) override {
    log += "shell; ";
    return ShellStart::kFailed;
  }
  void waitForStartedProcess() override {}
  bool fileInUse(const std::string&) override { return false; }
  void pause(int) override {}
  std::uint64_t milliseconds() override { return 0; }
  std::string log;
};

class ScriptedRunner final : public ModuleRunner {
 public:
  // What runAndWait returns: an exit status, or a Failure when the module could not be started.
  Outcome<std::uint32_t> status = std::uint32_t{0};
  std::string program, line;
  ByteSet programBytes;  // the program's file as it stood when it was started
  int runs = 0;

  Outcome<std::uint32_t> runAndWait(const std::string& p, const std::string& l) override {
    ++runs;
    program = p, line = l;
    // The bytes are copied during the call because the module file can be gone once it returns; an
    // unreadable file gives an empty set.
    programBytes = os::readWholeFile(p, kTestReadLimit).valueOr({});
    return status;
  }
};

// The log NoProgramSystem builds when all three ProgIDs are asked in this order and the shell open
// then fails.
const std::string kFallback =
    "connect PowerPoint.Application; connect KWPP.Application; connect WPP.Application; shell; ";

// Exit status 1 alone means the module could not open the file and sends the player to the
// fallback; every other status counts as played. An empty part, or one that is no program, never
// reaches the runner.
TEST(ModulePlay, TheModulePlaysUnlessItCannotOpenTheFile) {
  const ByteSet module = fixtureProgram(0x1000, 7);
  const Failure notStarted{"cannot start", "", 5};
  const struct {
    const char* name;
    ByteSet part;
    Outcome<std::uint32_t> status;
    bool runs;
    PlayResult result;
  } cases[] = {
      {"played to its end", module, std::uint32_t{0}, true, PlayResult::kPlayedByModule},
      {"cannot open the file", module, std::uint32_t{1}, true, PlayResult::kNoProgram},
      {"ended from outside", module, std::uint32_t{0xC000013A}, true, PlayResult::kPlayedByModule},
      {"any other status", module, std::uint32_t{2}, true, PlayResult::kPlayedByModule},
      {"not started", module, notStarted, true, PlayResult::kNoProgram},
      {"no module part", {}, std::uint32_t{0}, false, PlayResult::kNoProgram},
      {"a part that is no program", fixtureBytes(0x1000, 3), std::uint32_t{0}, false, PlayResult::kNoProgram},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    FakePacked packed = fakePacked(c.part, "1");
    MemoryByteSource source(packed.bytes);
    NoProgramSystem system;
    ScriptedRunner runner;
    runner.status = c.status;
    // A non-ASCII file name, which the command line must carry unchanged.
    const std::string presentation = folder.file("第一课.pptx");
    PlayResult result = playPackedPresentation(system, runner, {&source, &packed.parts, folder.path(), presentation});
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(runner.runs, c.runs ? 1 : 0) << c.name;
    // A module that played leaves the log empty: no program is connected and the shell is not
    // asked.
    EXPECT_EQ(system.log, c.result == PlayResult::kPlayedByModule ? "" : kFallback) << c.name;
    if (!c.runs) continue;
    EXPECT_EQ(runner.program, folder.file("TervaloShow0.exe")) << c.name;
    // Each path is quoted, so spaces in either stay one argument; the start slide follows
    // unquoted.
    EXPECT_EQ(runner.line, "\"" + runner.program + "\" \"" + presentation + "\" 1") << c.name;
    EXPECT_EQ(runner.programBytes, module) << c.name;
    EXPECT_EQ(os::entryExists(runner.program), c.result == PlayResult::kPlayedByModule)
        << c.name << ": the module stays only until the folder goes, and never in the other programs' way";
  }
}

// Leading zeros and a leading space are dropped, fullwidth digits read as digits, a fraction cut
// at its point, and zero, letters or empty text all become slide 1.
TEST(ModulePlay, StartSlideTextBecomesANumber) {
  const struct {
    const char* text;
    const char* passed;
  } cases[] = {{"1", "1"}, {"007", "7"}, {" 2", "2"}, {"１２", "12"}, {"3.9", "3"}, {"0", "1"}, {"abc", "1"}, {"", "1"}};
  for (const auto& c : cases) {
    TestFolder folder;
    FakePacked packed = fakePacked(fixtureProgram(0x800, 2), c.text);
    MemoryByteSource source(packed.bytes);
    NoProgramSystem system;
    ScriptedRunner runner;
    playPackedPresentation(system, runner, {&source, &packed.parts, folder.path(), folder.file("a b.pptx")});
    EXPECT_EQ(runner.line, "\"" + folder.file("TervaloShow0.exe") + "\" \"" + folder.file("a b.pptx") + "\" " + c.passed)
        << c.text;
  }
}

// The presentation's own files are never overwritten by the module.
TEST(ModulePlay, TheModuleTakesANameTheFolderDoesNotHold) {
  TestFolder folder;
  const ByteSet theirs = {'m', 'i', 'n', 'e'};
  // kExclusive makes this file new; it stands for a file of the presentation that already holds
  // the module's first name.
  ASSERT_TRUE(os::writeWholeFile(folder.file("TervaloShow0.exe"), theirs, os::CreateMode::kExclusive));
  FakePacked packed = fakePacked(fixtureProgram(0x800, 4), "1");
  MemoryByteSource source(packed.bytes);
  Outcome<std::string> written = writeModule(source, packed.parts, folder.path());
  ASSERT_TRUE(written);
  // The number goes up until the name is free: 0 is taken, so 1.
  EXPECT_EQ(*written, folder.file("TervaloShow1.exe"));
  EXPECT_EQ(os::readWholeFile(folder.file("TervaloShow0.exe"), kTestReadLimit).valueOr({}), theirs);
}

// A part counts as present only if it holds the whole program, extra bytes after its sections
// allowed; one byte short, random bytes or 'M','Z' alone count as damaged.
TEST(ModulePlay, ModulePartIsIntactOnlyAsAWholeProgram) {
  const ByteSet program = fixtureProgram(0x1000, 9);
  ByteSet longer = program;
  longer.push_back(0);
  const struct {
    const char* name;
    ByteSet part;
    ModulePart expected;
  } cases[] = {
      {"none", {}, ModulePart::kNone},
      {"a program", program, ModulePart::kPresent},
      {"a program and data after its sections", longer, ModulePart::kPresent},
      {"cut short", ByteSet(program.begin(), program.end() - 1), ModulePart::kDamaged},
      {"random bytes", fixtureBytes(0x1000, 5), ModulePart::kDamaged},
      {"two bytes", ByteSet{'M', 'Z'}, ModulePart::kDamaged},
  };
  for (const auto& c : cases) {
    FakePacked packed = fakePacked(c.part, "1");
    MemoryByteSource source(packed.bytes);
    EXPECT_EQ(modulePartOf(source, packed.parts), c.expected) << c.name;
  }
}

}  // namespace
