// inspect: a report of the parts of a packed file, its 20 settings and its archive's entries.
#include <cstdio>

#include "cli/commands.h"
#include "core/cipher/data_cipher.h"
#include "core/os/byte_source.h"
#include "core/os/os.h"
#include "core/os/system_error.h"
#include "core/packfile/packed_file.h"
#include "core/zip/zip_format.h"

namespace {

// The bytes are read low first, as red, green and blue; 0x563412 prints as RGB(18,52,86). A
// nonzero top byte is reported rather than dropped.
std::string hexColour(Colour c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "RGB(%u,%u,%u)%s", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF,
                c >> 24 ? " with high byte set" : "");
  return buffer;
}

std::string number(std::uint64_t v) { return std::to_string(v); }

}  // namespace

int runInspect(const Arguments& args) {
  if (args.size() != 1) {
    printError("usage: tervalo-pack inspect FILE");
    return kExitUsage;
  }
  std::string path;
  if (!os::internalPath(args[0], path)) {
    printError("tervalo-pack inspect: the path holds a backslash, which this system cannot name");
    return kExitUsage;
  }
  // The file is read through a byte source in small pieces: the archive never comes into memory.
  FileByteSource source;
  if (Status opened = source.open(path); !opened) {
    // Failures name the path as the user typed it rather than its internal form.
    printFailure("inspect", opened.failure(), {{path, args[0]}});
    return kExitFailed;
  }
  Outcome<PackedFileParts> parts = readPackedFile(source);
  if (!parts) {
    printFailure("inspect", parts.failure(), {{path, args[0]}});
    return kExitFailed;
  }
  const SettingsFields& s = parts->settings;
  // The password is deciphered only to classify it. An empty result reads as "unreadable" and a
  // lone "|" as none; any other text is only called "set" and never printed.
  ByteSet password = DataCipher::decrypt(s.cipheredPassword, kFixedPassPhrase);
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\n"; };
  line("stub: " + number(parts->stubSize) + " bytes");
  // A module size of zero means the packed file holds no module.
  line(parts->moduleSize ? "module: " + number(parts->moduleSize) + " bytes" : std::string("module: none"));
  line("settings block: " + number(parts->settingsSize) + " bytes");
  line("  1 title: " + s.title);
  line("  2 author: " + s.author);
  line(std::string("  3 password: ") + (password.empty() ? "unreadable" : password == bytesOf("|") ? "none" : "set"));
  line("  4 background colour: " + hexColour(s.backColor));
  line("  5 border colour: " + hexColour(s.borderColor));
  line("  6 text colour: " + hexColour(s.textColor));
  line("  7 opacity: " + std::to_string(s.opacity));
  line("  8 background picture: " + number(s.backPicture.size()) + " bytes");
  line("  9 bar gradient mode: " + std::to_string(s.barMode));
  // Settings 10 to 12 are the three bar colours, numbered from the index; 14 to 16 below follow
  // the same scheme.
  for (int i = 0; i < 3; ++i) line("  " + std::to_string(10 + i) + " bar colour " + std::to_string(i + 1) + ": " + hexColour(s.barColors[i]));
  line(" 13 bar background gradient mode: " + std::to_string(s.barBackMode));
  for (int i = 0; i < 3; ++i) {
    line(" " + std::to_string(14 + i) + " bar background colour " + std::to_string(i + 1) + ": " + hexColour(s.barBackColors[i]));
  }
  line(" 17 presentation: " + s.fileName);
  // Mode 1 is the hidden interface that pack's --hidden sets; any other value is reported as
  // standard.
  line(" 18 interface mode: " + std::to_string(s.interfaceMode) + (s.interfaceMode == 1 ? " (hidden)" : " (standard)"));
  line(" 19 use module: " + std::to_string(s.useModule));
  line(" 20 start slide: " + s.startSlide);
  line("archive: " + number(parts->archiveSize) + " bytes, " + number(parts->entries.size()) + " entries");
  for (const ArchiveEntry& e : parts->entries) {
    // Any method other than deflated is printed as stored. Sizes read uncompressed first, then as
    // held in the archive.
    line(std::string("  ") + (e.method == zip::kMethodDeflated ? "deflated " : "stored   ") + number(e.size) +
         " -> " + number(e.compressedSize) + "  " + e.name);
  }
  // The report is built whole and printed once, so a failure above leaves nothing of it on
  // standard output.
  os::printText(false, out);
  return kExitOk;
}
