// zip: a presentation or its folder into a ZIP archive, exactly as a pack run builds it.
#include <optional>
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

namespace {

// What zip's command line asks for; exitStatus is set, with the problem printed, when it cannot be done.
struct ZipArguments {
  bool reportProgress = false;
  ArchiveSettings settings;
  Arguments paths;  // SOURCE and ARCHIVE as typed
  std::optional<int> exitStatus;
};

ZipArguments parseZipArguments(const Arguments& args) {
  ZipArguments out;
  auto usage = [&](const std::string& problem) {
    if (!problem.empty()) printError("tervalo-pack zip: " + problem);
    printError(kZipUsage);
    out.exitStatus = kExitUsage;
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kReportProgress) {
      out.reportProgress = true;
    } else if (arg == kThreads) {
      if (i + 1 >= args.size() || !parseThreads(args[i + 1], out.settings.threads)) {
        return usage("--threads takes a number from 1 to " + std::to_string(ArchiveBuilder::kMaxThreads));
      }
      ++i;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      return usage("unknown option " + arg);
    } else {
      out.paths.push_back(arg);
    }
  }
  if (out.paths.size() != 2) return usage("");
  return out;
}

// Builds the archive under temp, which then takes target's place; stops as the signals say.
int buildInPlace(ZipArguments& zip, const std::string& source, const std::string& target, const std::string& temp,
                 const std::vector<TypedPath>& typed, StopSignals& signals) {
  auto removeTemp = ScopeExit([&] { os::deleteFile(temp); });
  if (zip.reportProgress) zip.settings.onProgress = [](int percent) { printOut(std::to_string(percent)); };
  zip.settings.control = [&] { return signals.received() == 0; };
  Status written = ArchiveBuilder::write(source, temp, zip.settings);
  if (signals.received() != 0) {
    os::deleteFile(temp);
    removeTemp.release();
    signals.endAsSignalled();
  }
  if (!written) {
    printFailure("zip", written.failure(), typed);
    return kExitFailed;
  }
  if (Status replaced = os::replaceFile(temp, target); !replaced) {
    printFailure("zip", replaced.failure(), typed);
    return kExitFailed;
  }
  removeTemp.release();
  return kExitOk;
}

}  // namespace

int runZip(const Arguments& args) {
  ZipArguments zip = parseZipArguments(args);
  if (zip.exitStatus) return *zip.exitStatus;
  std::string source, target;
  if (!os::internalPath(zip.paths[0], source) || !os::internalPath(zip.paths[1], target)) {
    printError("tervalo-pack: a path holds a backslash, which this system cannot name");
    return kExitUsage;
  }
  std::vector<TypedPath> typed = {{target, zip.paths[1]}, {source, zip.paths[0]}};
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
  typed.insert(typed.begin(), {*temp, zip.paths[1]});
  return buildInPlace(zip, source, target, *temp, typed, signals);
}
