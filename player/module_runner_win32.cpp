// Running the playback module on Windows: named explicitly, in its own folder, waited for while
// this thread's messages are dispatched; then playing with it or without it.
#include <windows.h>

#include "core/os/system_error.h"
#include "core/os/win32_handle.h"
#include "core/text/gbk_text.h"
#include "player/player_win32.h"

namespace player {
namespace {

class WindowsModuleRunner final : public ModuleRunner {
 public:
  Outcome<std::uint32_t> runAndWait(const std::string& program, const std::string& commandLine) override {
    const std::wstring application = wide(program), folder = wide(gbk::folderOf(program));
    std::wstring line = wide(commandLine);
    if (application.empty() || line.empty()) return Failure{"the playback module's path cannot be named", program, 0};
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // The show is the viewer's window from now on; the player lets it take the foreground.
    AllowSetForegroundWindow(ASFW_ANY);
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
      return os::systemFailure("cannot start the playback module", program);
    }
    CloseHandle(pi.hThread);
    win32::UniqueObject process(pi.hProcess);
    // However the module ends, killed included, the wait ends and the player cleans up.
    waitDispatching(process.get(), INFINITE);
    DWORD status = 0;
    if (!GetExitCodeProcess(process.get(), &status)) {
      return os::systemFailure("cannot learn how the playback module ended", program);
    }
    return std::uint32_t{status};
  }
};

}  // namespace

std::unique_ptr<ModuleRunner> makeWindowsModuleRunner() { return std::make_unique<WindowsModuleRunner>(); }

PlayResult playExtracted(const PlayerRun& run) {
  std::unique_ptr<PlaySystem> system = makeWindowsPlaySystem();
  std::unique_ptr<ModuleRunner> runner = makeWindowsModuleRunner();
  return playPackedPresentation(*system, *runner, {run.source, &run.file->parts, run.folder, run.presentation});
}

}  // namespace player
