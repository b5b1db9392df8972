// extract: a packed file's archive into a new folder, through the same reader and extraction as the
// player (the password is the player's lock and is not asked here).
#include "cli/commands.h"
#include "core/os/byte_source.h"
#include "core/os/folder_tree.h"
#include "core/os/os.h"
#include "core/os/system_error.h"
#include "core/packfile/unpack.h"

int runExtract(const Arguments& args) {
  if (args.size() != 2) {
    printError("usage: tervalo-pack extract FILE FOLDER   (FOLDER must not exist yet)");
    return kExitUsage;
  }
  std::string path, folder;
  if (!os::internalPath(args[0], path) || !os::internalPath(args[1], folder)) {
    printError("tervalo-pack extract: a path holds a backslash, which this system cannot name");
    return kExitUsage;
  }
  while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  FileByteSource source;
  if (Status opened = source.open(path); !opened) {
    printError("tervalo-pack extract: " + os::describeFailure(opened.failure()));
    return kExitFailed;
  }
  Outcome<OpenedPackedFile> file = openPackedFile(source);
  if (!file) {
    printError("tervalo-pack extract: " + os::describeFailure(file.failure()));
    return kExitFailed;
  }
  if (!presentationEntry(*file)) {
    printError("tervalo-pack extract: the archive holds no presentation \"" +
               displayEntryName(file->parts.settings.fileName) + "\" at its top level");
    return kExitFailed;
  }
  // A folder of its own, so nothing already there is overwritten and a failure can remove it all.
  if (Status made = folder_tree::createFolder(folder); !made) {
    printError("tervalo-pack extract: " + os::describeFailure(made.failure()));
    return kExitFailed;
  }
  ExtractResult result = extractArchive(file->archive, folder, nullptr);
  if (!result) {
    folder_tree::removeTree(folder);
    printError("tervalo-pack extract: " + os::describeFailure(result.failure) + "; nothing was kept");
    return kExitFailed;
  }
  std::uint64_t bytes = 0;
  for (const ArchiveEntry& e : file->archive.entries()) bytes += e.size;
  printOut("extracted " + std::to_string(file->archive.entries().size()) + " entries (" + std::to_string(bytes) +
           " bytes); presentation: " + file->parts.settings.fileName);
  return kExitOk;
}
