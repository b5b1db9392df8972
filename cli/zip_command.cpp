// zip: a presentation or its folder into a ZIP archive, exactly as a pack run builds it.
#include <string>

#include "cli/commands.h"
#include "core/archive/archive_builder.h"
#include "core/os/os.h"

namespace {

constexpr const char* kUsage = "usage: tervalo-pack zip SOURCE ARCHIVE [--report-progress] [--threads N]";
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
        printError(kUsage);
        return kExitUsage;
      }
      ++i;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      printError("tervalo-pack zip: unknown option " + arg);
      printError(kUsage);
      return kExitUsage;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) {
    printError(kUsage);
    return kExitUsage;
  }
  std::string source, target;
  if (!os::internalPath(paths[0], source) || !os::internalPath(paths[1], target)) {
    printError("tervalo-pack: a path holds a backslash, which this system cannot name");
    return kExitUsage;
  }
  ArchiveProgress onProgress;
  if (reportProgress) onProgress = [](int percent) { printOut(std::to_string(percent)); };
  ArchiveFailure failure;
  int result = ArchiveBuilder::build(source, target, onProgress, {}, failure, settings);
  if (result == ArchiveBuilder::kWritten) return kExitOk;
  std::string where = failure.path.empty() ? std::string() : ": " + failure.path;
  printError("tervalo-pack zip: " + failure.reason + where);
  return kExitFailed;
}
