// Temporary files: the first free number per prefix, taken by exclusive creation.
#include "core/os/temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/os/os.h"
#include "core/test_folder.h"

namespace {

TEST(TempFile, FirstFreeNumberPerPrefix) {
  TestFolder temp;
  std::string folder = temp.path() + "\\";
  // qm0 and qm1 as files and qm2 as a folder hold the first three numbers, so the next qm name
  // must be qm3.
  ASSERT_TRUE(os::writeWholeFile(folder + "qm0", {1}, os::CreateMode::kReplace));
  ASSERT_TRUE(os::writeWholeFile(folder + "qm1", {1}, os::CreateMode::kReplace));
  std::filesystem::create_directory(temp.native() / "qm2");  // a folder takes a name too
  Outcome<std::string> stub = os::createFreeTempFile(folder, "qm", {7, 8});
  ASSERT_TRUE(stub);
  EXPECT_EQ(*stub, folder + "qm3");
  EXPECT_EQ(os::readWholeFile(*stub, kTestReadLimit).valueOr({}), (ByteSet{7, 8}));
  // Numbers count per prefix: bf starts at 0 although qm names already exist.
  Outcome<std::string> module = os::createFreeTempFile(folder, "bf", {});
  ASSERT_TRUE(module);
  EXPECT_EQ(*module, folder + "bf0");
  Outcome<std::string> again = os::createFreeTempFile(folder, "qm", {});
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, folder + "qm4");  // the name made first is not handed out twice
}

TEST(TempFile, BesideItsTargetAndFailures) {
  TestFolder dir;
  // The free name lies in the target's folder, with the prefix tervalo and the .tmp ending,
  // numbered from 0.
  Outcome<std::string> beside = os::createFreeFileBeside(dir.file("课件.exe"), {1});
  ASSERT_TRUE(beside);
  EXPECT_EQ(*beside, dir.file("tervalo0.tmp"));
  Outcome<std::string> missing = os::createFreeTempFile(dir.file("missing") + "\\", "db", {});
  ASSERT_FALSE(missing);
  // The failure names the first candidate, db0, inside the folder that does not exist.
  EXPECT_EQ(missing.failure().path, dir.file("missing") + "\\db0");
  EXPECT_NE(missing.failure().systemError, 0);
  // Only the file made beside the target is left; the failed attempt created neither the folder
  // nor a file.
  EXPECT_EQ(dir.entryCount(), 1u);
}

}  // namespace
