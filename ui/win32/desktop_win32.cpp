// Desktop services on Windows: message boxes, dialogs, balloon tips, text widths, the shell,
// processes and the OLE drop target.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <ole2.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <vector>

#include "core/base/message_box.h"
#include "core/os/process.h"
#include "core/os/win32_handle.h"
#include "ui/dropped_files.h"
#include "ui/shell_command.h"
#include "ui/win32/win32_ui.h"
#include "ui/win32_platform.h"

namespace ui {
namespace {

using namespace win32ui;

// A timer procedure must be a plain CALLBACK function: 32-bit Windows calls it with stdcall.
void CALLBACK hideBalloonTip(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // The timer would otherwise fire again every four seconds, so it is stopped before the tip is
  // hidden.
  KillTimer(hwnd, id);
  TOOLINFOW off{};
  off.cbSize = sizeof off;
  // Id 1 is the one tool that showBalloonTip adds, so this turns off whatever tip is showing.
  off.uId = 1;
  SendMessageW(hwnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&off));
}

// Files dropped anywhere on a window, handed on as the dropped-files text.
class FileDropTarget final : public IDropTarget {
 public:
  // The count starts at 1, which is the creator's reference. registerDropTarget gives that
  // reference up once the system holds its own.
  explicit FileDropTarget(std::function<void(const std::string&)> gotFiles) : gotFiles_(std::move(gotFiles)) {}

  // Both interfaces answer with the same pointer. Each successful answer adds a reference, which
  // the caller must release.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
      *object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  // At zero the object deletes itself, so it must always be made with new. The value returned is
  // the count after the decrement.
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  // It remembers whether the data offers a file list (CF_HDROP in global memory). DragOver gets no
  // data object, so it answers from that.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    accepts_ = data && data->QueryGetData(&format) == S_OK;
    *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  // The effect stays DROPEFFECT_NONE until the data has been fetched. A drop without a file list
  // still returns S_OK, so the source sees no error.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_NONE;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium))) return S_OK;
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    std::vector<std::string> paths;
    if (drop) {
      // Index 0xFFFFFFFF asks for the number of files, not for a name.
      UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminator. The buffer gets one more character for it and is
        // trimmed back after the copy.
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        // A path that narrow cannot convert arrives as an empty string.
        paths.push_back(narrow(path));
      }
      GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    *effect = DROPEFFECT_COPY;
    // The callback runs only when at least one path was read. An empty list is dropped silently.
    if (!paths.empty()) gotFiles_(droppedFilesText(paths));
    return S_OK;
  }

 private:
  LONG references_ = 1;
  bool accepts_ = false;
  std::function<void(const std::string&)> gotFiles_;
};

// "Name|*.a;*.b|..." as the dialogs want it: pieces separated by NUL, two NULs at the end.
std::wstring dialogFilter(const std::string& filter) {
  // Each '|' becomes a NUL, then two more are appended. For example, "Text|*.txt" becomes "Text",
  // "*.txt", then an empty piece that ends the list.
  std::wstring out = wide(filter);
  for (wchar_t& c : out) {
    if (c == L'|') c = L'\0';
  }
  out.push_back(L'\0');
  out.push_back(L'\0');
  return out;
}

// The command registered for ".htm" files, as the registry holds it.
std::wstring htmOpenCommand() {
  // RegGetValueW takes and returns the size in bytes, which is why sizeof is used and not a
  // character count.
  wchar_t type[256];
  DWORD size = sizeof type;
  // The default value of ".htm" names a file type. That type's shell\open\command key holds the
  // command line.
  if (RegGetValueW(HKEY_CLASSES_ROOT, L".htm", nullptr, RRF_RT_REG_SZ, nullptr, type, &size) != ERROR_SUCCESS) {
    return {};
  }
  std::wstring key = std::wstring(type) + L"\\shell\\open\\command";
  wchar_t command[2048];
  size = sizeof command;
  // REG_EXPAND_SZ data comes back with its environment variables expanded, because RRF_NOEXPAND is
  // not given. If either lookup fails, the result is empty.
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, command,
                   &size) != ERROR_SUCCESS) {
    return {};
  }
  return command;
}

// The line is taken by value because CreateProcessW may write into its command-line buffer. With
// no application name, the line's first token names the program.
bool startCommandLine(std::wstring line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return false;
  }
  // Nothing waits for the program: both handles close here.
  win32::UniqueObject thread(info.hThread), process(info.hProcess);
  return true;
}

class Win32Desktop final : public Desktop {
 public:
  int messageBox(std::string_view text, std::string_view caption, int flags) override {
    // MB_TASKMODAL stands in for an owner window, since none is passed. Any id of 0 or less is
    // answered as kResultCancel.
    int id = MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(), static_cast<UINT>(flags) | MB_TASKMODAL);
    // IDOK 1 ... IDNO 7 become OK 0 ... No 6.
    return id > 0 ? id - 1 : kResultCancel;
  }

  bool fileDialog(const FileDialogRequest& request, std::string& path) override {
    std::wstring filter = dialogFilter(request.filter);
    // The buffer holds 32768 wide characters. The initial path is copied only when it leaves room
    // for at least one terminating NUL, and otherwise the dialog starts empty.
    std::vector<wchar_t> buffer(32768, L'\0');
    std::wstring initial = wide(request.initialPath);
    if (initial.size() < buffer.size()) std::copy(initial.begin(), initial.end(), buffer.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = reinterpret_cast<HWND>(request.owner);
    // With an empty filter, no list is given and the dialog shows every file.
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    // OFN_NOCHANGEDIR keeps the process's current directory where it was. Saving asks before
    // overwriting, and opening requires the file to exist.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                (request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL ok = request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    // Both a cancel and a dialog error return false and leave path untouched.
    if (!ok) return false;
    path = narrow(buffer.data());
    return true;
  }

  bool chooseColour(Colour initial, Colour& chosen) override {
    // Static, so the custom colours the user adds stay for the rest of the process and reappear in
    // the next dialog.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    // Only the low 24 bits are passed on, as a COLORREF expects.
    cc.rgbResult = initial & 0xFFFFFF;
    cc.lpCustColors = custom;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ANYCOLOR;
    if (!ChooseColorW(&cc)) return false;
    chosen = cc.rgbResult;
    return true;
  }

  void showBalloonTip(std::string_view text, int screenX, int screenY) override {
    // Only one tooltip window is made. Each call reuses it, so a new tip replaces the one showing.
    static HWND tip = nullptr;
    // Static, so the text that info points to is still there after the call returns.
    static std::wstring shown;
    if (!tip) {
      tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    }
    if (!tip) return;
    shown = wide(text);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    info.uId = 1;
    info.lpszText = shown.data();
    // The tool is deleted and added again so that the new text takes effect. Deleting does nothing
    // on the first call, when no tool exists yet.
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    // The position arrives in model pixels and is scaled to the screen's.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(scaled(screenX), scaled(screenY)));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    // The tip hides itself after a few seconds.
    SetTimer(tip, 1, 4000, hideBalloonTip);
  }

  int textWidth(const Font& font, std::string_view text) override {
    // The text is measured on the screen's device context, with the font selected only for the
    // measurement.
    UniqueWindowDc screen = windowDc(nullptr);
    Selection measuring = select(screen.get().dc, fontFor(font));
    std::wstring w = wide(text);
    SIZE size{};
    GetTextExtentPoint32W(screen.get().dc, w.c_str(), static_cast<int>(w.size()), &size);
    // Measured in the scaled font, answered in model pixels, so that limits keep their meaning.
    return unscaled(static_cast<int>(size.cx));
  }

  bool shellOpen(const std::string& address, bool htmFallback) override {
    std::wstring target = wide(address);
    if (target.empty()) return false;
    // ShellExecuteW is given no owner window and opens the address with its registered handler.
    auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return true;  // values up to 32 are errors
    if (!htmFallback) return false;
    // If no handler opened the address, the registry's .htm command is used with the address. An
    // empty resulting line means nothing is started.
    std::string line = commandForAddress(narrow(htmOpenCommand()), address);
    return !line.empty() && startCommandLine(wide(line));
  }

  // The same path as the .htm fallback: the process starts and its handles are closed right away.
  bool startProcess(const std::string& commandLine) override { return startCommandLine(wide(commandLine)); }

  bool showInFolder(const std::string& path) override { return process::showInFolder(path); }

  bool startProgram(const std::string& path) override { return process::startProgram(path); }

  bool registerDropTarget(std::uintptr_t windowHandle, std::function<void(const std::string&)> gotFiles) override {
    // Made with one reference, which is released below once RegisterDragDrop has taken its own. On
    // failure, that release deletes the target.
    auto* target = new FileDropTarget(std::move(gotFiles));
    HRESULT result = RegisterDragDrop(reinterpret_cast<HWND>(windowHandle), target);
    target->Release();  // the system holds its own reference while registered
    return SUCCEEDED(result);
  }

  void setTaskbarProgress(std::uintptr_t windowHandle, TaskbarState state, int done, int total) override {
    // Made on first use: the taskbar may not be there (an old shell, a session without Explorer).
    if (!taskbarTried_) {
      // Set before the attempt, so a failed creation is never retried. Every later call then
      // returns at the check below.
      taskbarTried_ = true;
      ComPtr<ITaskbarList3> list;
      if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                     putVoid(list))) &&
          SUCCEEDED(list->HrInit())) {
        taskbar_ = std::move(list);
      }
    }
    if (!taskbar_) return;
    HWND hwnd = reinterpret_cast<HWND>(windowHandle);
    TBPFLAG flag = TBPF_NOPROGRESS;
    switch (state) {
      case TaskbarState::kNone: flag = TBPF_NOPROGRESS; break;
      case TaskbarState::kNormal: flag = TBPF_NORMAL; break;
      case TaskbarState::kPaused: flag = TBPF_PAUSED; break;
      case TaskbarState::kError: flag = TBPF_ERROR; break;
    }
    taskbar_->SetProgressState(hwnd, flag);
    // A value is set only for a state with progress and a positive total. For example, done 3 of
    // total 10 shows 30%. A total of 0 leaves only the state.
    if (state != TaskbarState::kNone && total > 0) {
      taskbar_->SetProgressValue(hwnd, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(total));
    }
  }

 private:
  bool taskbarTried_ = false;
  ComPtr<ITaskbarList3> taskbar_;
};

}  // namespace

// Each call makes a separate desktop with its own taskbar object.
std::unique_ptr<Desktop> makeWin32Desktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace ui
