// Playing through the playback module a packed file carries: the module is written into the play
// folder and run on the presentation; only when it cannot open it do the presentation programs
// and the shell get their turn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/os/byte_source.h"
#include "core/packfile/packed_file.h"
#include "player/show_sequence.h"

enum class ModulePart { kNone, kPresent, kDamaged };

// A module part larger than this is damage.
inline constexpr std::uint64_t kMaxModuleSize = 256u << 20;
// The module's exit status when it cannot open the presentation.
inline constexpr std::uint32_t kModuleCannotOpen = 1;
// The module's name in the play folder, with a number where the presentation's files hold it.
inline constexpr std::string_view kModuleName = "TervaloShow";

// Whether the file carries a module, and whether it is intact: its part must start with a Windows
// program whose sections, by its own headers, all lie inside the part.
ModulePart modulePartOf(const ByteSource& source, const PackedFileParts& parts);

// Writes the module into folder (which holds the extracted presentation), under a name that no
// file there holds, and returns its path.
Outcome<std::string> writeModule(const ByteSource& source, const PackedFileParts& parts, const std::string& folder);

// The module's command line: the program and the presentation quoted, then the start slide.
std::string moduleCommandLine(const std::string& module, const std::string& presentation, int startSlide);

// Runs a program and waits for its end; a scripted twin stands in for it in tests.
class ModuleRunner {
 public:
  virtual ~ModuleRunner() = default;
  // The exit status, or why it could not be started.
  virtual Outcome<std::uint32_t> runAndWait(const std::string& program, const std::string& commandLine) = 0;
};

struct PackedPresentation {
  const ByteSource* source = nullptr;  // the packed file
  const PackedFileParts* parts = nullptr;
  std::string folder;        // the play folder, the presentation already extracted into it
  std::string presentation;  // its path there
};

// Plays with the module when the file carries one and it opens the presentation; otherwise (no
// module, the module not written or not started, or its exit status saying it cannot open the
// file) as without a module, the module's file then removed first. The start slide is read from
// the settings' text.
PlayResult playPackedPresentation(PlaySystem& system, ModuleRunner& runner, const PackedPresentation& packed);
