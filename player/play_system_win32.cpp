// The system behind playing on Windows: automation programs, the shell's "open" verb, the process it
// starts, and whether a file is still open somewhere.
#include <windows.h>
#include <shellapi.h>

#include "core/os/win32_handle.h"
#include "core/text/gbk_text.h"
#include "player/automation_win32.h"
#include "player/player_win32.h"

namespace player {
namespace {

class WindowsPlaySystem final : public PlaySystem {
 public:
  std::unique_ptr<ShowProgram> connect(std::string_view progId) override { return connectShowProgram(progId); }

  ShellStart shellOpen(const std::string& path) override {
    std::wstring file = wide(path);
    std::wstring folder = wide(gbk::folderOf(path));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No "open with" question: a file nothing is registered for fails here and is said so.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (file.empty() || !ShellExecuteExW(&info)) return ShellStart::kFailed;
    process_.reset(info.hProcess);
    return process_.valid() ? ShellStart::kStartedProcess : ShellStart::kHandedOver;
  }

  void waitForStartedProcess() override {
    if (process_.valid()) waitDispatching(process_.get(), INFINITE);
  }

  // Opening it shared with nobody fails while anyone has it open.
  bool fileInUse(const std::string& path) override {
    std::wstring file = wide(path);
    win32::UniqueFile probe(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (probe.valid()) return false;
    DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
  }

  void pause(int milliseconds) override { waitDispatching(nullptr, static_cast<DWORD>(milliseconds)); }

  std::uint64_t milliseconds() override { return GetTickCount64(); }

 private:
  win32::UniqueObject process_;
};

}  // namespace

std::unique_ptr<PlaySystem> makeWindowsPlaySystem() { return std::make_unique<WindowsPlaySystem>(); }

}  // namespace player
