// pack: the same request checks and the same job as the program's Pack button, on the console.
#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "cli/commands.h"
#include "cli/pack_arguments.h"
#include "cli/stop_signals.h"
#include "core/text/gbk_text.h"
#include "core/base/message_box.h"
#include "core/os/os.h"
#include "core/os/system_error.h"
#include "core/pack/pack_job.h"
#include "core/pack/pack_request.h"
#include "core/pack/presentation_path.h"

namespace {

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

  int messageBox(RequestMessage which, std::string_view text, std::string_view, int flags) override {
    if (which == RequestMessage::kOverwriteOutput && overwrite_) return kResultYes;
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

// The paths as the program holds them (absolute), and as messages name them: the two arguments
// as typed, and the files of the source's folder.
struct PackPaths {
  std::string source, output;
  std::vector<TypedPath> typed;
};

// SOURCE and OUTPUT made absolute, so that a bare file name has its folder too, as the program's
// paths always do. Sets the exit status when they cannot be.
std::optional<PackPaths> resolvePaths(const std::vector<std::string>& positional, int& exitStatus) {
  if (positional.size() != 2) return exitStatus = packUsage("SOURCE and OUTPUT are needed"), std::nullopt;
  std::string source, output;
  if (!os::internalPath(positional[0], source) || !os::internalPath(positional[1], output)) {
    return exitStatus = packUsage("a path holds a backslash, which this system cannot name"), std::nullopt;
  }
  Outcome<std::string> absoluteSource = os::absolutePath(source), absoluteOutput = os::absolutePath(output);
  if (!absoluteSource || !absoluteOutput) {
    printFailure("pack", absoluteSource ? absoluteOutput.failure() : absoluteSource.failure());
    return exitStatus = kExitFailed, std::nullopt;
  }
  PackPaths paths{*absoluteSource, *absoluteOutput, {}};
  paths.typed = {{*absoluteOutput, positional[1]}, {*absoluteSource, positional[0]}};
  std::string typedFolder = gbk::folderOf(source), heldFolder = gbk::folderOf(*absoluteSource);
  if (!typedFolder.empty()) {
    paths.typed.push_back({heldFolder, typedFolder});
  } else if (!heldFolder.empty()) {
    paths.typed.push_back({heldFolder + "\\", std::string()});  // a bare name: its neighbours by their names
  }
  return paths;
}

// The options take the paths as the program's pack page would; false, with the failure printed,
// when the output is there and no regular file, which is refused before any work is done.
bool settlePaths(PackArguments& args, const PackPaths& paths) {
  PlainPackOptions& options = args.options;
  options.sourcePathValue = paths.source;
  options.outputPathValue = paths.output;
  options.sourceFolderValue = gbk::folderOf(options.sourcePathValue);
  options.moduleKindValue = moduleKindOfChosenSource(options.sourcePathValue);
  if (os::entryExists(options.outputPathValue) &&
      (os::isDirectory(options.outputPathValue) || !os::fileSize(options.outputPathValue))) {
    printFailure("pack", Failure{"cannot replace the output (not a regular file)", options.outputPathValue, 0},
                 paths.typed);
    return false;
  }
  // As the program's pack page does: without its module file beside the tool the module is left out.
  if (options.useModuleValue && !os::entryExists(moduleFilePath(args.programDir, options.moduleKindValue))) {
    options.useModuleValue = false;
    printError("tervalo-pack pack: no " + std::string(moduleFileName(options.moduleKindValue)) + " in " +
               os::displayPath(args.programDir) + ": packing without the playback module");
  }
  return true;
}

}  // namespace

int runPack(const Arguments& args) {
  PackArguments parsed = parsePackArguments(args);
  if (parsed.exitStatus) return *parsed.exitStatus;
  int exitStatus = kExitFailed;
  std::optional<PackPaths> paths = resolvePaths(parsed.positional, exitStatus);
  if (!paths) return exitStatus;
  if (!settlePaths(parsed, *paths)) return kExitFailed;

  PackControl control;
  StopSignals signals([&control] { control.stop(); });
  ConsoleView view(parsed.overwrite);
  if (requestPack(parsed.options, view) != PackRequestOutcome::kStarted) return kExitFailed;
  PackJobInputs inputs;
  inputs.options = &parsed.options;
  inputs.appearance = &parsed.look;
  inputs.playerPassword = view.playerPassword;
  inputs.programFolder = parsed.programDir;
  inputs.tempFolder = os::tempFolder();
  inputs.archiveThreads = parsed.threads;
  Failure failure;
  PackJobResult result = runPackJob(inputs, view, control, &failure);
  // A stopped run has removed its temporary files; the process then ends as the signal says.
  if (signals.received() != 0) signals.endAsSignalled();
  if (result == PackJobResult::kFinished) return kExitOk;
  if (result == PackJobResult::kFailed) printFailure("pack", failure, paths->typed);
  return kExitFailed;
}
