// Closing while a run is working: after Yes the job is stopped and its temporary files are gone
// before the program ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/app_fixture.h"
#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/test_folder.h"

namespace {

void writeFile(const std::filesystem::path& path, const ByteSet& data) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
}

template <class Condition>
bool waitFor(Condition condition) {
  for (int i = 0; i < 20000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The job asks whether the whole folder goes along only at its archive step, once the settings
// file and the module and stub copies exist. The answer comes when release() says so, so a
// close that does not stop the job leaves it blocked there.
class HeldOptions final : public PackOptions {
 public:
  HeldOptions(const PackOptions& inner, std::function<bool()> release) : inner_(inner), release_(std::move(release)) {}
  std::string sourcePath() const override { return inner_.sourcePath(); }
  std::string sourceFolder() const override { return inner_.sourceFolder(); }
  int moduleKind() const override { return inner_.moduleKind(); }
  std::string outputPath() const override { return inner_.outputPath(); }
  bool usePassword() const override { return inner_.usePassword(); }
  std::string password() const override { return inner_.password(); }
  std::string passwordAgain() const override { return inner_.passwordAgain(); }
  bool packWholeFolder() const override {
    waitFor(release_);
    return inner_.packWholeFolder();
  }
  bool useModule() const override { return inner_.useModule(); }
  int interfaceMode() const override { return inner_.interfaceMode(); }
  std::string startSlide() const override { return inner_.startSlide(); }
  std::string title() const override { return inner_.title(); }
  std::string author() const override { return inner_.author(); }

 private:
  const PackOptions& inner_;
  std::function<bool()> release_;
};

TEST(CloseDuringRun, YesStopsTheJobAndRemovesItsTemporaryFilesBeforeTheEnd) {
  TestFolder program, temp, source;
  writeFile(program.native() / "bf10.sj", DataCipher::encrypt(bytesOf("module bytes"), kFixedPassPhrase));
  writeFile(program.native() / "qm.sj", DataCipher::encrypt(bytesOf("stub bytes"), kFixedPassPhrase));
  writeFile(source.native() / "a.pptx", bytesOf("presentation"));

  AppFixture f;
  loadMainWindow(f.app);
  PlainPackOptions plain;
  plain.sourcePathValue = source.file("a.pptx");
  plain.sourceFolderValue = source.path();
  plain.moduleKindValue = kModuleKindPptx;
  plain.outputPathValue = temp.file("out.exe");
  // Held until the program has asked the job to stop.
  HeldOptions options(plain, [&] { return f.app.globals.packPageActive == 0; });
  PlainPlayerAppearance appearance;
  PackJobInputs inputs;
  inputs.options = &options;
  inputs.appearance = &appearance;
  inputs.playerPassword = "|";
  inputs.programFolder = program.path();
  inputs.tempFolder = temp.path() + "\\";
  f.app.globals.packPageActive = 1;
  f.main().高级选择夹1.setCurrentPage(kPackProgressPage);
  f.app.packSession->start(inputs);
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(temp.native() / "qm0"); }))
      << (f.desktop.messageBoxes().empty() ? "" : f.desktop.messageBoxes()[0].text);
  ASSERT_TRUE(std::filesystem::exists(temp.native() / "bf0"));

  f.desktop.answerMessageBox(kResultYes);
  ui::input::press(f.main().关闭);
  bool ended = !f.app.packSession->jobRunning();
  std::size_t leftBehind = temp.entryCount();
  if (f.app.globals.packPageActive != 0) f.app.globals.packPageActive = 0;  // releases the job on failure
  f.app.packSession->wait();

  EXPECT_EQ(f.backend.exitCode(), std::optional<int>(0));
  EXPECT_TRUE(ended);
  EXPECT_EQ(leftBehind, 0u);
  EXPECT_EQ(f.app.packSession->lastResult(), PackJobResult::kStopped);
  ASSERT_EQ(f.desktop.messageBoxes().size(), 1u);
  EXPECT_EQ(f.desktop.messageBoxes()[0].caption, "确定退出吗?");
}

}  // namespace
