// Figures for the speed benchmark: when TERVALO_SHOW_TIMINGS names a file, the show appends to it
// how long the first slide took to reach the screen after the process started, how long each move
// took from the viewer's key or click to the new frame's first paint, and its memory at the end.
// Without the variable nothing is measured or written.
#pragma once

#include <windows.h>

#include <string>

namespace show::program {

class ShowTimings {
 public:
  static ShowTimings fromEnvironment();

  void inputTaken();
  // After a paint that put a frame on the screen; slide is false for the end screen.
  void painted(bool slide);
  void finished();

 private:
  void write(const std::string& line) const;

  std::wstring path_;  // empty: off
  bool firstShown_ = false;
  ULONGLONG inputAt_ = 0;  // 0: no move waits for its paint
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER input_{};
};

}  // namespace show::program
