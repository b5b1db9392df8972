// Unpacking a packed file, for the player and for tervalo-pack extract: its parts and archive read
// together, the password it asks for, the presentation's entry, and the archive extracted below a
// folder of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/os/byte_source.h"
#include "core/packfile/packed_file.h"
#include "core/zip/zip_reader.h"

struct OpenedPackedFile {
  PackedFileParts parts;
  ZipReader archive;
};

// Reads the parts and the settings of a packed file and keeps its archive open for extraction;
// only the end record, the central directory, the headers and the settings block are read.
Outcome<OpenedPackedFile> openPackedFile(const ByteSource& source);

// The password in field 3, which keeps casual users out but enciphers nothing of the presentation.
struct PasswordLock {
  bool readable = false;  // false: field 3 is no valid container, so the block is damaged
  bool required = false;  // false: the field holds the no-password marker "|"
  std::string password;   // GBK bytes, when required

  bool accepts(std::string_view typed) const { return readable && (!required || typed == password); }
};

PasswordLock passwordLockOf(const SettingsFields& settings);

// The presentation's entry: field 17 names a file at the archive's top level. Nullopt when the
// name is no plain file name or the archive holds no such file.
std::optional<std::size_t> presentationEntry(const OpenedPackedFile& file);

enum class ExtractProblem {
  kNone,
  kDamaged,      // the archive's data or names are damaged (a broken download)
  kDiskFull,     // the disk (or the user's quota) is full
  kCannotWrite,  // the folder refused a folder or a file for another reason
  kStopped,      // the progress callback asked to stop
};

struct ExtractResult {
  ExtractProblem problem = ExtractProblem::kNone;
  Failure failure;  // what failed, when something did
  explicit operator bool() const { return problem == ExtractProblem::kNone; }
};

// Told the bytes written so far and the bytes of all entries; returns false to stop.
using ExtractProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Writes every entry below folder, which must exist and be empty: folders as they come, files
// created where no entry stands (two entries of one name are damage), GBK names turned into the
// system's names, every file's size and crc-32 checked as it streams. Stops at the first problem
// and leaves what it wrote: the caller removes the folder.
ExtractResult extractArchive(const ZipReader& archive, const std::string& folder, const ExtractProgress& progress);
