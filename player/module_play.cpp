// The playback module in the player: checking its part, writing it out, running it, falling back.
#include "player/module_play.h"

#include "core/os/os.h"
#include "core/os/temp_file.h"
#include "player/start_slide.h"

ModulePart modulePartOf(const ByteSource& source, const PackedFileParts& parts) {
  if (parts.moduleSize == 0) return ModulePart::kNone;
  if (parts.moduleSize > kMaxModuleSize) return ModulePart::kDamaged;
  Outcome<std::uint64_t> program = windowsProgramSize(source, parts.moduleOffset);
  // Data after the sections (symbols, a signature) may follow; sections cut short may not.
  if (!program || *program == 0 || *program > parts.moduleSize) return ModulePart::kDamaged;
  return ModulePart::kPresent;
}

Outcome<std::string> writeModule(const ByteSource& source, const PackedFileParts& parts, const std::string& folder) {
  if (modulePartOf(source, parts) != ModulePart::kPresent) {
    return Failure{"the packed file carries no intact playback module", source.path(), 0};
  }
  Outcome<ByteSet> bytes = source.bytesAt(parts.moduleOffset, static_cast<std::size_t>(parts.moduleSize));
  if (!bytes) return bytes.failure();
  // Created exclusively, so a file of the presentation's folder is never overwritten.
  return os::createFreeTempFile(folder + "\\", kModuleName, *bytes, ".exe");
}

std::string moduleCommandLine(const std::string& module, const std::string& presentation, int startSlide) {
  // Windows paths hold no double quote, so quoting is enough to keep a blank from splitting one.
  return "\"" + module + "\" \"" + presentation + "\" " + std::to_string(startSlide);
}

PlayResult playPackedPresentation(PlaySystem& system, ModuleRunner& runner, const PackedPresentation& packed) {
  const std::string_view startText = packed.parts->settings.startSlide;
  if (modulePartOf(*packed.source, *packed.parts) == ModulePart::kPresent) {
    Outcome<std::string> module = writeModule(*packed.source, *packed.parts, packed.folder);
    if (module) {
      // The slide count is the module's to know: any slide from 1 on is passed, and the module
      // starts at 1 when it has fewer.
      const std::string line = moduleCommandLine(*module, packed.presentation, startSlideOf(startText, 0));
      Outcome<std::uint32_t> status = runner.runAndWait(*module, line);
      if (status && *status != kModuleCannotOpen) return PlayResult::kPlayedByModule;
      // The other programs find the presentation's folder as it was packed.
      os::deleteFile(*module);
    }
  }
  return playPresentation(system, packed.presentation, startText);
}
