// The pack job: settings block, stub, module, archive and separator joined into the output, with
// cooperative pause and stop (pack_control.h); pack_session.h runs it on a worker thread. The job
// reports what happens; the pages of the program and tervalo-pack decide how to show it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/pack/pack_control.h"
#include "core/pack/pack_options.h"

// The texts a run reports.
namespace pack_text {
inline constexpr std::string_view kFinished = "打包完成，请选择需要的操作";
inline constexpr std::string_view kFailed = "打包失败，请稍候重试！";
inline constexpr std::string_view kModuleError = "打包失败\r\n原因:播放模块有错误";
}  // namespace pack_text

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

// The whole run on the calling thread. A stopped run ends at its next control point. A failed run
// reports the message the user sees and, when failure is given, leaves there what failed and why.
PackJobResult runPackJob(const PackJobInputs& inputs, PackJobEvents& events, PackControl& control,
                         Failure* failure = nullptr);
