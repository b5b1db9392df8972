// zip: a presentation or its folder into a ZIP archive, exactly as a pack run builds it.
#include <string>

#include "cli/commands.h"
#include "cli/stop_signals.h"
#include "core/archive/archive_builder.h"
#include "core/base/scope_exit.h"
#include "core/os/archive_fs.h"
#include "core/os/os.h"
#include "core/os/temp_file.h"

namespace {

constexpr const char* kZipUsage = "usage: tervalo-pack zip SOURCE ARCHIVE [--report-progress] [--threads N]";
constexpr const char* kReportProgress = "--report-progress";
constexpr const char* kThreads = "--threads";

}  // namespace

bool parseThreads(const std::string& text, unsigned& out) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  unsigned n = static_cast<unsigned>(std::stoul(text));
  if (n < 1 || n > ArchiveBuilder::kMaxThreads) return false;
  out = n;
  return true;
}

int runZip(const Arguments& args) {
  bool reportProgress = false;
  ArchiveSettings settings;
  Arguments paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kReportProgress) {
      reportProgress = true;
    } else if (arg == kThreads) {
      if (i + 1 >= args.size() || !parseThreads(args[i + 1], settings.threads)) {
        printError("tervalo-pack zip: --threads takes a number from 1 to " + std::to_string(ArchiveBuilder::kMaxThreads));
        printError(kZipUsage);
        return kExitUsage;
      }
      ++i;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      printError("tervalo-pack zip: unknown option " + arg);
      printError(kZipUsage);
      return kExitUsage;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) {
    printError(kZipUsage);
    return kExitUsage;
  }
  std::string source, target;
  if (!os::internalPath(paths[0], source) || !os::internalPath(paths[1], target)) {
    printError("tervalo-pack: a path holds a backslash, which this system cannot name");
    return kExitUsage;
  }
  std::vector<TypedPath> typed = {{target, paths[1]}, {source, paths[0]}};
  // Replacing the archive would empty the presentation it is made of.
  if (!os::isDirectory(source) && archive_fs::sameExistingFile(source, target)) {
    printFailure("zip", Failure{"the archive would replace its own source", target, 0}, typed);
    return kExitFailed;
  }
  StopSignals signals([] {});
  // The archive is built under a fresh name beside ARCHIVE and takes its place only when complete,
  // so a failed or stopped build leaves nothing of its own and an earlier ARCHIVE as it was.
  Outcome<std::string> temp = os::createFreeFileBeside(target, {});
  if (!temp) {
    printFailure("zip", Failure{"cannot create the archive", target, temp.failure().systemError}, typed);
    return kExitFailed;
  }
  auto removeTemp = ScopeExit([&] { os::deleteFile(*temp); });
  typed.insert(typed.begin(), {*temp, paths[1]});

  ArchiveProgress onProgress;
  if (reportProgress) onProgress = [](int percent) { printOut(std::to_string(percent)); };
  Failure failure;
  int result = ArchiveBuilder::build(source, *temp, onProgress, [&] { return signals.received() == 0; }, failure,
                                     settings);
  if (signals.received() != 0) {
    os::deleteFile(*temp);
    removeTemp.release();
    signals.endAsSignalled();
  }
  if (result != ArchiveBuilder::kWritten) {
    printFailure("zip", failure, typed);
    return kExitFailed;
  }
  if (Status replaced = os::replaceFile(*temp, target); !replaced) {
    printFailure("zip", replaced.failure(), typed);
    return kExitFailed;
  }
  removeTemp.release();
  return kExitOk;
}
