// The operating-system layer: files, folders, time and the process, for GBK paths with backslashes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/byte_set.h"
#include "core/base/failure.h"
#include "core/os/system_error.h"  // isNameTaken tells a taken name apart

namespace os {

// A size as failures show it: whole GiB, whole MiB, or bytes.
inline std::string sizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  if (bytes >= 1024 * kMiB) return std::to_string(bytes / (1024 * kMiB)) + " GiB";
  if (bytes >= kMiB) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

enum class CreateMode {
  kReplace,    // create anew or truncate
  kExclusive,  // fail when an entry of that name is there (isNameTaken tells this failure apart)
};

// Reads a whole regular file. Anything else (a folder, a named pipe, a device) is refused without
// waiting, and so is a file of more than limit bytes, so that neither a huge nor an endless file
// can exhaust memory: each caller names the limit that fits what it reads.
Outcome<ByteSet> readWholeFile(const std::string& path, std::uint64_t limit);

// Writes a whole file. An existing entry that is no regular file is refused before anything is cut.
Status writeWholeFile(const std::string& path, const ByteSet& data, CreateMode mode);

// True when a file or a folder of that name exists.
bool entryExists(const std::string& path);

bool isDirectory(const std::string& path);

// True when the file was there and is gone; clean-ups that find nothing to remove ignore it.
bool deleteFile(const std::string& path);

// Size of a regular file in bytes.
Outcome<std::uint64_t> fileSize(const std::string& path);

// Puts the file from in the place of to in one step, replacing an earlier regular file there;
// anything else at to (a folder, a named pipe, a device) is refused and left alone.
Status replaceFile(const std::string& from, const std::string& to);

// A path as the system resolves it from the working folder; an absolute path stays as it is.
Outcome<std::string> absolutePath(const std::string& path);

// The user's temporary folder, always ending in a backslash.
std::string tempFolder();

// Milliseconds since the system started, wrapping at 2^32.
std::uint32_t tickCount();

// The folder of the running program's own file, without a trailing backslash.
std::string programFolder();

// Gives the process's unused pages back to the system; does nothing where there is no such call.
void trimWorkingSet();

// The program's arguments (without the program name) as GBK texts; false when one cannot be held in GBK.
bool programArguments(int argc, char** argv, std::vector<std::string>& args);

// A path as the user typed it, in the program's form: separators become backslashes.
// False when the name cannot be a path here (on Linux a name that holds a backslash).
bool internalPath(const std::string& typed, std::string& path);

// Writes a message (GBK, names outside GBK in GB18030) to standard output or standard error as UTF-8.
void printText(bool toStdErr, const std::string& text);

// True when standard error is a terminal (a console on Windows).
bool stdErrIsTerminal();

// The value of an environment variable as GBK text; false when it is not set or cannot be held in GBK.
bool environmentVariable(const std::string& name, std::string& value);

}  // namespace os
