// Figures for the speed benchmark, written only when asked for.
#include "show/program/show_timings_win32.h"

#include <psapi.h>

#include <cstdio>

namespace show::program {
namespace {

constexpr double kMebibyte = 1024.0 * 1024.0;

// Milliseconds since the process was created, on the system clock the creation time uses.
double millisecondsSinceStart() {
  // Returns -1 when the process times cannot be read; the "first-slide-ms" line then reads -1.0.
  FILETIME created{}, exited{}, kernel{}, user{}, now{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  GetSystemTimeAsFileTime(&now);
  // The two halves are joined into one 64-bit count of 100 ns units. For example, 25,000,000 units
  // divided by 10000 gives 2500.0 ms.
  auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;  // 100 ns units
}

}  // namespace

ShowTimings ShowTimings::fromEnvironment() {
  ShowTimings timings;
  wchar_t path[MAX_PATH] = {};
  // A return of MAX_PATH or more is the size the value would need, so a path that long leaves
  // timings off, as an unset variable does.
  const DWORD length = GetEnvironmentVariableW(L"TERVALO_SHOW_TIMINGS", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return timings;
  timings.path_ = path;
  // The frequency is read only when timings are on; the other methods return early when they are
  // off.
  QueryPerformanceFrequency(&timings.frequency_);
  return timings;
}

void ShowTimings::inputTaken() {
  if (path_.empty()) return;
  // A second input before the next paint overwrites the counter, so the move is timed from the
  // last input.
  QueryPerformanceCounter(&input_);
  inputAt_ = 1;
}

void ShowTimings::painted(bool slide) {
  if (path_.empty()) return;
  char line[96];
  // Written once, at the first paint of a slide frame; painting the end screen does not count.
  if (!firstShown_ && slide) {
    firstShown_ = true;
    std::snprintf(line, sizeof line, "first-slide-ms %.1f", millisecondsSinceStart());
    write(line);
  }
  // Only the first paint after an input is timed. Counter ticks times 1000 over the frequency
  // gives ms, so 50,000 ticks at 10,000,000 Hz is 5.00 ms.
  if (inputAt_ == 0) return;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  inputAt_ = 0;
  std::snprintf(line, sizeof line, "move-ms %.2f", (now.QuadPart - input_.QuadPart) * 1000.0 / frequency_.QuadPart);
  write(line);
}

void ShowTimings::finished() {
  if (path_.empty()) return;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  // Nothing is written when the counters cannot be read. Both sizes are bytes divided into MiB,
  // written as two lines in one append.
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) return;
  char line[128];
  std::snprintf(line, sizeof line, "peak-working-set-mib %.1f\nprivate-mib %.1f", memory.PeakWorkingSetSize / kMebibyte,
                memory.PrivateUsage / kMebibyte);
  write(line);
}

void ShowTimings::write(const std::string& line) const {
  // The file is opened for append for each line and closed at once, so earlier runs' lines stay. A
  // file that cannot be opened costs only that line.
  FILE* file = _wfopen(path_.c_str(), L"ab");
  if (!file) return;
  std::fprintf(file, "%s\n", line.c_str());
  std::fclose(file);
}

}  // namespace show::program
