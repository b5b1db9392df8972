// The show's lines on standard error, as UTF-8, for whoever started it with one.
#include <windows.h>

#include "core/text/gbk_text.h"
#include "show/program/show_window_win32.h"

namespace show::program {

void sayError(const std::string& gbkText) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  std::string utf8;
  // A program started without standard error (as the player starts it) has nobody to tell.
  if (!err || err == INVALID_HANDLE_VALUE || !gbk::gbkToUtf8(gbkText + "\n", utf8)) return;
  DWORD written = 0;
  WriteFile(err, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace show::program
