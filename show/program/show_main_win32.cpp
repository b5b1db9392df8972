// TervaloShow.exe's entry: DECK [START] plays the deck full screen; --render DECK OUTDIR [--width N]
// writes its slides as pictures.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "show/program/d2d_show_drawing_win32.h"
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
  if (!arguments.empty() && arguments[0] != L"--render") return show::program::runShowProgram(arguments);
  if (arguments.empty()) {
    show::program::sayError("usage: TervaloShow.exe DECK.pptx [START] | --render DECK.pptx OUTDIR [--width N]");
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
