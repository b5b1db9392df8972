// pack: the same request checks and the same job as the program's Pack button, on the console.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "cli/commands.h"
#include "cli/stop_signals.h"
#include "core/archive/archive_builder.h"
#include "core/text/gbk_text.h"
#include "core/base/message_box.h"
#include "core/os/os.h"
#include "core/os/system_error.h"
#include "core/pack/pack_job.h"
#include "core/pack/pack_request.h"
#include "core/pack/presentation_path.h"

namespace {

constexpr std::string_view kPackUsage =
    "usage: tervalo-pack pack [options] SOURCE OUTPUT\n"
    "  --program-dir DIR   folder of qm.sj, bf3.sj, bf10.sj (default: this tool's folder)\n"
    "  --single-file       pack SOURCE alone (default: its whole folder)\n"
    "  --no-module         leave the playback module out\n"
    "  --password TEXT     player password\n"
    "  --start-slide TEXT  first slide (default 1)\n"
    "  --title TEXT  --author TEXT  --hidden  --skin 1..6 (preset look, default 1)\n"
    "  --opacity opaque|90%|80%|70%|60%|50%  --picture FILE\n"
    "  --back-color C --border-color C --text-color C          colours as RRGGBB\n"
    "  --bar-colors C,C,C --bar-back-colors C,C,C    RRGGBB or transparent\n"
    "  --bar-mode 1|2 --bar-back-mode 1|2\n"
    "  --overwrite         replace an existing OUTPUT\n"
    "  --threads N         workers of the archive step (default: one per core)";

constexpr Colour rgb(int r, int g, int b) { return Colour(r) | Colour(g) << 8 | Colour(b) << 16; }

bool parseColour(const std::string& text, Colour& out) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
  out = rgb(static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF));
  return true;
}

// The bar's colour pickers also offer "transparent".
bool parseBarColour(const std::string& text, Colour& out) {
  if (text == "transparent") return out = kTransparentBarColour, true;
  return parseColour(text, out);
}

bool parseColours(const std::string& text, Colour (&out)[3]) {
  std::size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
  return b != std::string::npos && parseBarColour(text.substr(0, a), out[0]) &&
         parseBarColour(text.substr(a + 1, b - a - 1), out[1]) && parseBarColour(text.substr(b + 1), out[2]);
}

// Opacity entries by the program's list rule: "opaque" is its first entry, the others by their text.
bool parseOpacity(const std::string& text, std::int32_t& out) {
  if (text == "opaque") return out = opacityOfEntry(0, kOpacityEntries[0]), true;
  for (int i = 1; i < 6; ++i) {
    if (text == kOpacityEntries[i]) return out = opacityOfEntry(i, text), true;
  }
  return false;
}

// The console as the pack-progress page: reports and questions on standard error, a bar when it
// is a terminal.
class ConsoleView final : public PackJobEvents, public PackRequestHost {
 public:
  explicit ConsoleView(bool overwrite) : overwrite_(overwrite), bar_(os::stdErrIsTerminal()) {}

  void progress(double fraction) override {
    std::lock_guard lock(mutex_);
    if (!bar_) return;
    int filled = std::clamp(static_cast<int>(fraction * kBarCells), 0, kBarCells);
    std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kBarCells - filled), ' ') + "] " +
                       std::to_string(std::clamp(static_cast<int>(fraction * 100), 0, 100)) + "%";
    os::printText(true, line);
    barShown_ = true;
  }
  void caption(std::string_view text) override { printLine(std::string(text)); }
  void failed(std::string_view message, const Failure& detail) override {
    printLine(gbk::replaceChar(std::string(message), '\r', ' '));
    if (!detail.what.empty()) printLine(os::describeFailure(detail));
  }

  int messageBox(std::string_view text, std::string_view, int flags) override {
    if (flags == kMbYesNo && text == request_text::kOverwriteOutput && overwrite_) return kResultYes;
    printLine(gbk::replaceChar(std::string(text), '\r', ' ') + (flags == kMbYesNo ? " (no)" : ""));
    return flags == kMbYesNo ? kResultNo : kResultOk;
  }
  void trimWorkingSet() override { os::trimWorkingSet(); }
  bool entryExists(const std::string& path) override { return os::entryExists(path); }
  void resetProgress() override {}
  void beginPackRun(const std::string& password) override { playerPassword = password; }

  std::string playerPassword;

 private:
  static constexpr int kBarCells = 40;

  // A line of its own, after the bar's line when one is drawn.
  void printLine(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (std::exchange(barShown_, false)) os::printText(true, "\n");
    os::printText(true, text + "\n");
  }

  std::mutex mutex_;
  bool overwrite_;
  bool bar_;
  bool barShown_ = false;  // the bar's line waits for its end
};

int usage(const std::string& problem) {
  if (!problem.empty()) printError("tervalo-pack pack: " + problem);
  os::printText(true, std::string(kPackUsage) + "\n");
  return kExitUsage;
}

}  // namespace

int runPack(const Arguments& args) {
  PlainPackOptions options;
  PlainPlayerAppearance look;
  std::string programDir = os::programFolder();
  bool overwrite = false;
  unsigned threads = 0;
  std::vector<std::string> positional;
  std::map<std::string, std::string> colourOptions;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      os::printText(false, std::string(kPackUsage) + "\n");
      return kExitOk;
    }
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--single-file") options.packWholeFolderValue = false;
    else if (a == "--no-module") options.useModuleValue = false;
    else if (a == "--hidden") options.interfaceModeValue = 1;
    else if (a == "--overwrite") overwrite = true;
    else if (a == "--threads") {
      if (!value(v) || !parseThreads(v, threads)) return usage("--threads takes a number from 1 to " + std::to_string(ArchiveBuilder::kMaxThreads));
    }
    else if (a == "--program-dir") {
      if (!value(v) || !os::internalPath(v, programDir)) return usage("--program-dir needs a folder");
    } else if (a == "--password") {
      if (!value(v)) return usage("--password needs a text");
      options.usePasswordValue = true, options.passwordValue = v, options.passwordAgainValue = v;
    } else if (a == "--start-slide") {
      if (!value(options.startSlideValue)) return usage("--start-slide needs a text");
    } else if (a == "--title") {
      if (!value(options.titleValue)) return usage("--title needs a text");
    } else if (a == "--author") {
      if (!value(options.authorValue)) return usage("--author needs a text");
    } else if (a == "--skin") {
      int number = value(v) && v.size() == 1 ? v[0] - '0' : 0;
      if (number < 1 || number > kSkinPresetCount) return usage("--skin takes 1 to 6");
      look.applySkinPreset(number);
    } else if (a == "--opacity") {
      if (!value(v) || !parseOpacity(v, look.opacityValue)) return usage("--opacity takes opaque, 90%, 80%, 70%, 60% or 50%");
    } else if (a == "--picture") {
      std::string path;
      if (!value(v) || !os::internalPath(v, path)) return usage("--picture needs a file");
      Outcome<ByteSet> picture = os::readWholeFile(path, kBackPictureReadLimit);
      if (!picture) {
        printFailure("pack", picture.failure(), {{path, v}});
        return kExitFailed;
      }
      look.backPictureValue = std::move(*picture);
    } else if (a == "--bar-mode" || a == "--bar-back-mode") {
      if (!value(v) || v.size() != 1 || !isGradientMode(v[0] - '0')) return usage(a + " takes 1 or 2");
      (a == "--bar-mode" ? look.barModeValue : look.barBackModeValue) = v[0] - '0';
    } else if (a == "--back-color" || a == "--border-color" || a == "--text-color" || a == "--bar-colors" ||
               a == "--bar-back-colors") {
      if (!value(v)) return usage(a + " needs a colour");
      colourOptions[a] = v;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return usage("unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  for (const auto& [name, text] : colourOptions) {
    bool ok = name == "--back-color"     ? parseColour(text, look.backColorValue)
              : name == "--border-color" ? parseColour(text, look.borderColorValue)
              : name == "--text-color"   ? parseColour(text, look.textColorValue)
              : name == "--bar-colors"   ? parseColours(text, look.barColorValues)
                                         : parseColours(text, look.barBackColorValues);
    if (!ok) return usage(name + (name.find("colors") != std::string::npos ? " takes three of RRGGBB or transparent, with commas"
                                                                     : " takes RRGGBB"));
  }
  if (positional.size() != 2) return usage("SOURCE and OUTPUT are needed");
  std::string source, output;
  if (!os::internalPath(positional[0], source) || !os::internalPath(positional[1], output)) {
    return usage("a path holds a backslash, which this system cannot name");
  }
  // The program's paths are absolute; so are these before the request sees them, so that a bare
  // file name has its folder too.
  Outcome<std::string> absoluteSource = os::absolutePath(source), absoluteOutput = os::absolutePath(output);
  if (!absoluteSource || !absoluteOutput) {
    printFailure("pack", absoluteSource ? absoluteOutput.failure() : absoluteSource.failure());
    return kExitFailed;
  }
  // Messages name paths as they were typed: the two arguments, and the files of the source's folder.
  std::vector<TypedPath> typed = {{*absoluteOutput, positional[1]}, {*absoluteSource, positional[0]}};
  std::string typedFolder = gbk::folderOf(source), heldFolder = gbk::folderOf(*absoluteSource);
  if (!typedFolder.empty()) {
    typed.push_back({heldFolder, typedFolder});
  } else if (!heldFolder.empty()) {
    typed.push_back({heldFolder + "\\", std::string()});  // a bare name: its neighbours by their names
  }
  options.sourcePathValue = *absoluteSource;
  options.outputPathValue = *absoluteOutput;
  options.sourceFolderValue = gbk::folderOf(options.sourcePathValue);
  options.moduleKindValue = moduleKindOfChosenSource(options.sourcePathValue);
  // Only a regular file is replaced; anything else is refused before any work is done.
  if (os::entryExists(options.outputPathValue) &&
      (os::isDirectory(options.outputPathValue) || !os::fileSize(options.outputPathValue))) {
    printFailure("pack", Failure{"cannot replace the output (not a regular file)", options.outputPathValue, 0}, typed);
    return kExitFailed;
  }

  // As the program's pack page does: without its module file beside the tool the module is left out.
  if (options.useModuleValue && !os::entryExists(moduleFilePath(programDir, options.moduleKindValue))) {
    options.useModuleValue = false;
    printError("tervalo-pack pack: no " + std::string(moduleFileName(options.moduleKindValue)) + " in " +
               os::displayPath(programDir) + ": packing without the playback module");
  }

  PackControl control;
  StopSignals signals([&control] { control.stop(); });
  ConsoleView view(overwrite);
  if (requestPack(options, view) != PackRequestOutcome::kStarted) return kExitFailed;
  PackJobInputs inputs;
  inputs.options = &options;
  inputs.appearance = &look;
  inputs.playerPassword = view.playerPassword;
  inputs.programFolder = programDir;
  inputs.tempFolder = os::tempFolder();
  inputs.archiveThreads = threads;
  Failure failure;
  PackJobResult result = runPackJob(inputs, view, control, &failure);
  // A stopped run has removed its temporary files; the process then ends as the signal says.
  if (signals.received() != 0) signals.endAsSignalled();
  if (result == PackJobResult::kFinished) return kExitOk;
  if (result == PackJobResult::kFailed) printFailure("pack", failure, typed);
  return kExitFailed;
}
