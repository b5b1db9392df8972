// tervalo-pack: the packer core from the command line.
#include <cstring>
#include <new>

#include "cli/commands.h"
#include "core/os/os.h"
#include "core/os/system_error.h"

namespace {

// A subcommand as main sees it: the name matched exactly against the first argument, its line in
// the usage text, and the function that runs it.
struct Command {
  const char* name;
  const char* usage;
  int (*run)(const Arguments&);
};

// The usage text lists the commands in this order, and main's lookup walks them in the same order,
// taking the first exact match.
const Command kCommands[] = {
    {"seal", "seal IN OUT        encipher a whole file under the fixed pass phrase", runSeal},
    {"unseal", "unseal IN OUT      decipher a sealed file; refuses one that is not valid", runUnseal},
    {"zip", "zip SOURCE ARCHIVE [--report-progress] [--threads N]   a presentation or its folder into a ZIP archive",
     runZip},
    {"pack", "pack [options] SOURCE OUTPUT   pack a presentation or its folder (pack --help)", runPack},
    {"inspect", "inspect FILE       show the parts, settings and entries of a packed file", runInspect},
    {"extract", "extract FILE FOLDER   extract a packed file's archive into a new folder", runExtract},
};

// Standard error when the usage follows a mistake (no command, an unknown one); standard output
// when help was asked for.
void printUsage(bool toStdErr) {
  std::string text = "usage: tervalo-pack COMMAND ARGS...\ncommands:\n";
  for (const Command& c : kCommands) text += std::string("  ") + c.usage + "\n";
  os::printText(toStdErr, text);
}

}  // namespace

void printError(const std::string& line) { os::printText(true, line + "\n"); }

void printOut(const std::string& line) { os::printText(false, line + "\n"); }

void printFailure(const std::string& command, const Failure& failure, const std::vector<TypedPath>& typed) {
  Failure shown = failure;
  for (const TypedPath& t : typed) {
    const std::string& held = t.held;
    // Below held means longer than it, starting with it, and with a backslash either right after
    // it or as held's own last character. With held "C:\a\deck" and typed "deck",
    // "C:\a\deck\x.ppt" is shown as "deck\x.ppt", while "C:\a\deckB" is left alone.
    bool below = shown.path.size() > held.size() && shown.path.compare(0, held.size(), held) == 0 &&
                 (shown.path[held.size()] == '\\' || (!held.empty() && held.back() == '\\'));
    // An empty held never matches. The first entry that matches wins, so the order of typed
    // decides which prefix is replaced.
    if (!held.empty() && (shown.path == held || below)) {
      shown.path = t.typed + shown.path.substr(held.size());
      break;
    }
  }
  printError("tervalo-pack " + command + ": " + os::describeFailure(shown));
}

int main(int argc, char** argv) {
  Arguments args;
  // The arguments are taken over as GBK texts; one that GBK cannot hold ends the program with the
  // usage status before any command is looked at.
  if (!os::programArguments(argc, argv, args)) {
    printError("tervalo-pack: an argument cannot be written in the GBK character set");
    return kExitUsage;
  }
  if (args.empty()) {
    printUsage(true);
    return kExitUsage;
  }
  // Help is checked before the lookup, so "help" can never be taken for a command name.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printUsage(false);
    return kExitOk;
  }
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    // The library's allocations are the one source of exceptions; running out of memory ends the
    // command with a message (and its files removed on the way out), never with an abort.
    try {
      // The subcommand gets a copy without its own name, so its first argument is the one typed
      // after the name.
      return c.run(Arguments(args.begin() + 1, args.end()));
    } catch (const std::bad_alloc&) {
      printError("tervalo-pack " + args[0] + ": not enough memory");
      return kExitFailed;
    }
  }
  // No name matched, so the usage goes to standard error with the usage status.
  printError("tervalo-pack: unknown command " + args[0]);
  printUsage(true);
  return kExitUsage;
}
