// TervaloShow.exe's entry: picks the command from the command line. Today it knows --render; the
// full-screen show will sit beside it.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "show/program/program_output_win32.h"
#include "show/program/render_command_win32.h"

namespace {

std::vector<std::wstring> commandLine() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; words && i < count; ++i) arguments.emplace_back(words[i]);
  LocalFree(words);
  return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::wstring> arguments = commandLine();
  if (arguments.empty() || arguments[0] != L"--render") {
    show::program::sayError("usage: TervaloShow.exe --render DECK.pptx OUTDIR [--width N]");
    return 2;
  }
  // WIC is a COM server; Direct2D and DirectWrite are not, but share the thread's apartment.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    show::program::sayError("cannot start COM");
    return 1;
  }
  const int code = show::program::runRender({arguments.begin() + 1, arguments.end()});
  CoUninitialize();
  return code;
}
