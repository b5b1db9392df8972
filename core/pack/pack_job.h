// The pack job: settings block, stub, module, archive and separator joined into the output, on a
// worker thread, with cooperative pause and stop. The job reports what happens; the pages of the
// program and tervalo-pack decide how to show it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/byte_set.h"
#include "core/base/failure.h"
#include "core/pack/pack_options.h"

// The texts a run reports.
namespace pack_text {
inline constexpr std::string_view kFinished = "打包完成，请选择需要的操作";
inline constexpr std::string_view kFailed = "打包失败，请稍候重试！";
inline constexpr std::string_view kModuleError = "打包失败\r\n原因:播放模块有错误";
}  // namespace pack_text

// Pause and stop, passed between steps and between the archive's 16 KiB pieces.
class PackControl {
 public:
  void pause();
  void resume();
  void stop();  // also wakes a paused job
  bool paused() const;
  bool stopped() const;
  // Blocks while paused; false once stopped.
  bool checkpoint();
  // Like checkpoint, then runs effect while holding the guard, so a stop that has returned is
  // never followed by an effect of the run. effect must not wait for the user-interface thread.
  bool whileRunning(const std::function<void()>& effect);
  // Stops; true for the caller whose call did it, false when the run was stopped already.
  bool stopFirst();

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool paused_ = false;
  bool stopped_ = false;
};

// What a run reports as it goes. The program's pack-progress page shows it, tervalo-pack prints it,
// tests record it. The job calls it from its own thread; a stop made through PackSession reports
// from the thread that stopped. Every reporter shows progress, captions and failures; started,
// finished and stopped matter only to those that hold state of their own, such as a page.
class PackJobEvents {
 public:
  virtual ~PackJobEvents() = default;
  // The steps begin: from now on the run reads the options it was given.
  virtual void started() {}
  // How far the run is, from 0 to 1. A folder's archive reports up to a little past the point
  // the step after it reports, so the value steps back once there.
  virtual void progress(double fraction) = 0;
  // What the run is doing, in words.
  virtual void caption(std::string_view text) = 0;
  // The output is complete and the temporary files are gone.
  virtual void finished() {}
  // The run failed and has removed its temporary files: message is for the user, detail says
  // what failed and why. stopped() follows unless the run was stopped meanwhile.
  virtual void failed(std::string_view message, const Failure& detail) = 0;
  // The run is stopped, by a stop or after a failure; nothing more comes from it.
  virtual void stopped() {}
};

struct PackJobInputs {
  const PackOptions* options = nullptr;
  const PlayerAppearance* appearance = nullptr;
  std::string playerPassword;
  std::string programFolder;  // holds qm.sj, bf3.sj, bf10.sj; no trailing backslash
  std::string tempFolder;     // ends in a backslash
  unsigned archiveThreads = 0;  // workers of the archive step; 0 for one per core
  // Runs first on the job's thread (the packing-page advertisement and the pack counter).
  std::function<void()> beforeSteps;
};

enum class PackJobResult { kFinished, kFailed, kStopped };

// The cmd.exe copy line that joins the parts; an empty module path means no module.
std::string joinCommandLine(const std::string& stubPath, const std::string& separatorPath,
                            const std::string& modulePath, const std::string& settingsPath,
                            const std::string& archivePath, const std::string& outputPath);

// The whole run on the calling thread. A stopped run ends at its next control point. A failed run
// reports the message the user sees and, when failure is given, leaves there what failed and why.
PackJobResult runPackJob(const PackJobInputs& inputs, PackJobEvents& events, PackControl& control,
                         Failure* failure = nullptr);

// One run at a time on a worker thread, paused, resumed and stopped from another thread.
class PackSession {
 public:
  explicit PackSession(PackJobEvents& events) : events_(events) {}
  ~PackSession();
  PackSession(const PackSession&) = delete;
  PackSession& operator=(const PackSession&) = delete;

  // Starts runPackJob on a new thread, neither paused nor stopped; a previous run is stopped and
  // joined first.
  void start(PackJobInputs inputs);
  // The run stops making progress at its next control point, until resumed.
  void pause();
  void resume();
  // Paused and not stopped.
  bool paused() const;
  // Stops the run: its later steps do not run and its temporary files are removed. Once this
  // returns the run reports nothing more; stopped() is reported here, on the caller's thread.
  void stop();
  // Waits until the current run's thread has ended.
  void wait();
  bool jobRunning() const;
  PackJobResult lastResult() const;
  // What failed in the last failed run.
  Failure lastFailure() const;

 private:
  std::shared_ptr<PackControl> currentControl() const;

  PackJobEvents& events_;
  std::thread thread_;
  // The current run's control; there is one before the first run too, so that pausing always has
  // a state to show.
  std::shared_ptr<PackControl> control_ = std::make_shared<PackControl>();
  mutable std::mutex mutex_;
  bool running_ = false;
  PackJobResult lastResult_ = PackJobResult::kStopped;
  Failure lastFailure_;
};

// Opens the output's folder with the output selected: explorer.exe /select,"output", without waiting.
bool openOutputFolder(const std::string& outputPath);
// Starts the output, named explicitly and quoted, without waiting.
bool runOutput(const std::string& outputPath);
