// Faults on Windows: the message on standard error when there is one, else in a message box,
// then the process ends at once.
#include <windows.h>

#include "core/os/os.h"
#include "core/text/gbk_text_win32.h"
#include "ui/fault.h"

namespace ui {

void stopOnFault(const std::string& message) {
  std::string text = "Tervalo: " + message;
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  // A program started from the desktop has no standard error; the message must still be seen.
  if (err == nullptr || err == INVALID_HANDLE_VALUE) {
    MessageBoxW(nullptr, gbk::wideOrEmpty(text).c_str(), L"Tervalo", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } else {
    os::printText(true, text + "\n");
  }
  // No clean-up: the program is in a state its own code did not foresee.
  TerminateProcess(GetCurrentProcess(), 3);
  ExitProcess(3);  // not reached; tells the compiler the call does not return
}

}  // namespace ui
