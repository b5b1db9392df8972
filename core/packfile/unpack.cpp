// Unpacking: one read of the packed file's parts, the password rule, and the extraction through the
// path-safe ZIP reader into new files only.
#include "core/packfile/unpack.h"

#include "core/cipher/data_cipher.h"
#include "core/os/folder_tree.h"
#include "core/os/system_error.h"
#include "core/text/gbk_text.h"
#include "core/zip/entry_name.h"

namespace {

// The no-password marker in field 3.
constexpr std::string_view kNoPassword = "|";

// True when the name's last whole character is a separator: a folder entry.
bool endsWithSeparator(std::string_view name) {
  // Steps over whole GBK characters, so a trail byte of 0x5C is never taken as a backslash. Only
  // the last character's start is remembered, and an empty name gives false.
  bool last = false;
  for (std::size_t i = 0; i < name.size(); i += gbk::charLength(name, i)) last = name[i] == '/' || name[i] == '\\';
  return last;
}

// A failure that came from writing, sorted by what the user can do about it.
ExtractResult writeProblem(const Failure& failure) {
  // Each entry is written once into a folder that started empty, so a name already taken means the
  // archive holds that name twice; this is reported as damage, not as a write fault.
  if (os::isNameTaken(failure)) {
    return {ExtractProblem::kDamaged, Failure{"the archive holds two entries of one name", failure.path, 0}};
  }
  if (os::isDiskFull(failure)) return {ExtractProblem::kDiskFull, failure};
  return {ExtractProblem::kCannotWrite, failure};
}

// Makes every folder above the relative path (backslashes between parts).
Status ensureParents(const std::string& folder, const std::string& relative) {
  // Goes left to right so each parent exists before its child. For example, "a\b\c.txt" ensures
  // folder\a and then folder\a\b; the last part is not made here.
  for (std::size_t i = 0; i < relative.size(); i += gbk::charLength(relative, i)) {
    if (relative[i] != '\\') continue;
    Status made = folder_tree::ensureFolder(folder + "\\" + relative.substr(0, i));
    if (!made) return made;
  }
  return Status();
}

}  // namespace

Outcome<OpenedPackedFile> openPackedFile(const ByteSource& source) {
  // The archive is opened first, and readPackedFile works around it, so the ZIP directory is read
  // only once. It is then moved into the result so it stays open for extraction.
  Outcome<ZipReader> archive = ZipReader::open(source);
  if (!archive) return archive.failure();
  Outcome<PackedFileParts> parts = readPackedFile(source, *archive);
  if (!parts) return parts.failure();
  return OpenedPackedFile{std::move(*parts), std::move(*archive)};
}

PasswordLock passwordLockOf(const SettingsFields& settings) {
  PasswordLock lock;
  ByteSet plain = DataCipher::decrypt(settings.cipheredPassword, kFixedPassPhrase);
  // An empty decipher result counts as unreadable: the lock stays default, and accepts() refuses
  // everything.
  if (plain.empty()) return lock;
  lock.readable = true;
  // "|" means no password; any other text is the password, compared byte for byte in accepts().
  lock.required = textOf(plain) != kNoPassword;
  if (lock.required) lock.password = textOf(plain);
  return lock;
}

std::optional<std::size_t> presentationEntry(const OpenedPackedFile& file) {
  const std::string& name = file.parts.settings.fileName;
  // The name must contain no separator as a whole character, so it can only name an entry at the
  // archive's top level. If names repeat, the first match wins.
  if (!zip::isPlainRelativeName(name) || gbk::firstCharPos(name, '/') != gbk::npos ||
      gbk::firstCharPos(name, '\\') != gbk::npos) {
    return std::nullopt;
  }
  const std::vector<ArchiveEntry>& entries = file.archive.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return i;
  }
  return std::nullopt;
}

ExtractResult extractArchive(const ZipReader& archive, const std::string& folder, const ExtractProgress& progress) {
  const std::vector<ArchiveEntry>& entries = archive.entries();
  std::uint64_t total = 0;
  for (const ArchiveEntry& e : entries) total += e.size;
  std::uint64_t done = 0;
  // Progress is reported once at 0 before anything is written, so the caller can stop before the
  // first file.
  if (progress && !progress(done, total)) return {ExtractProblem::kStopped, Failure{"stopped", folder, 0}};

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& entry = entries[i];
    // The reader refused every name that is no plain relative path; what is left must also be
    // a name the system can hold.
    std::string check;
    // The converted text is only a test and is then discarded; the path itself is built from the
    // GBK bytes.
    if (!gbk::gbkToUtf8(entry.name, check)) {
      return {ExtractProblem::kDamaged,
              Failure{"the archive entry \"" + displayEntryName(entry.name) + "\" has a name that is no GBK text",
                      folder, 0}};
    }
    const bool isFolder = endsWithSeparator(entry.name);
    std::string relative = gbk::replaceChar(entry.name, '/', '\\');
    // endsWithSeparator has shown that the last character is a single byte, so pop_back drops
    // exactly that separator: "docs/" becomes "docs".
    if (isFolder) relative.pop_back();
    const std::string path = folder + "\\" + relative;
    if (Status parents = ensureParents(folder, relative); !parents) return writeProblem(parents.failure());
    if (isFolder) {
      if (entry.size != 0) {
        return {ExtractProblem::kDamaged,
                Failure{"the archive's folder entry \"" + displayEntryName(entry.name) + "\" holds data", folder, 0}};
      }
      if (Status made = folder_tree::ensureFolder(path); !made) return writeProblem(made.failure());
      continue;
    }

    folder_tree::NewFile file;
    if (Status created = file.create(path); !created) return writeProblem(created.failure());
    std::optional<Failure> writeFailure;
    bool stopped = false;
    // Write failures and stop requests are recorded in flags because either one also makes
    // extract() fail; without the flags they would be reported as damage.
    Status extracted = archive.extract(i, [&](const std::uint8_t* data, std::size_t size) -> Status {
      Status written = file.write(data, size);
      if (!written) {
        writeFailure = written.failure();
        return written;
      }
      done += size;
      if (progress && !progress(done, total)) {
        stopped = true;
        return Failure{"stopped", path, 0};
      }
      return Status();
    });
    // The file is closed before anything is judged. The order of the checks then decides the
    // problem: a stop, then a write fault, then damaged data, then a failed close.
    Status closed = file.close();
    if (stopped) return {ExtractProblem::kStopped, Failure{"stopped", path, 0}};
    if (writeFailure) return writeProblem(*writeFailure);
    if (!extracted) return {ExtractProblem::kDamaged, extracted.failure()};
    if (!closed) return writeProblem(closed.failure());
  }
  return {};
}
