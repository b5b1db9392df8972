// TervaloShow.exe --render DECK OUTDIR [--width N]: every shown slide, in its final state, as
// OUTDIR\001.png, 002.png, ... at N pixels wide (1280 unless told).
#pragma once

#include <string>
#include <vector>

namespace show::program {

inline constexpr int kDefaultRenderWidth = 1280;
inline constexpr int kMaxRenderWidth = 8192;

// arguments: what follows --render. Answers the process's exit code: 0 when every slide was
// written, 1 when the deck cannot be read or a picture cannot be made or written, 2 for a
// command line it does not understand.
int runRender(const std::vector<std::wstring>& arguments);

}  // namespace show::program
