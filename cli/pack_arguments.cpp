// pack's command line: switches, texts, the player's look and its colours.
#include "cli/pack_arguments.h"

#include <cstdlib>
#include <map>

#include "core/archive/archive_builder.h"
#include "core/os/os.h"

namespace {

// Printed to standard output for --help, and to standard error by packUsage after a usage problem.
constexpr std::string_view kPackUsage =
    "usage: tervalo-pack pack [options] SOURCE OUTPUT\n"
    "  --program-dir DIR   folder of qm.sj, bf3.sj, bf10.sj (default: this tool's folder)\n"
    "  --single-file       pack SOURCE alone (default: its whole folder)\n"
    "  --no-module         leave the playback module out\n"
    "  --password TEXT     player password\n"
    "  --start-slide TEXT  first slide (default 1)\n"
    "  --title TEXT  --author TEXT  --hidden  --skin 1..6 (preset look, default 1)\n"
    "  --opacity opaque|90%|80%|70%|60%|50%  --picture FILE\n"
    "  --back-color C --border-color C --text-color C          colours as RRGGBB\n"
    "  --bar-colors C,C,C --bar-back-colors C,C,C    RRGGBB or transparent\n"
    "  --bar-mode 1|2 --bar-back-mode 1|2\n"
    "  --overwrite         replace an existing OUTPUT\n"
    "  --threads N         workers of the archive step (default: one per core)";

// Red is the low byte, then green, then blue; rgb(0x12, 0x34, 0x56) is 0x563412.
constexpr Colour rgb(int r, int g, int b) { return Colour(r) | Colour(g) << 8 | Colour(b) << 16; }

// Exactly six hex digits, and the character check refuses a sign, blanks or "0x" before strtoul
// sees them. "FF8000" gives v 0xFF8000, so r 0xFF, g 0x80, b 0, stored as 0x0080FF.
bool parseColour(const std::string& text, Colour& out) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
  out = rgb(static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF));
  return true;
}

// The bar's colour pickers also offer "transparent".
bool parseBarColour(const std::string& text, Colour& out) {
  // The comma expression stores the bar's transparent value and returns true.
  if (text == "transparent") return out = kTransparentBarColour, true;
  return parseColour(text, out);
}

// Needs two commas. The third piece is everything after the second, so "a,b,c,d" fails only
// because "c,d" is no colour. When a is npos, b is npos too and the text fails. The pieces are
// parsed left to right, so earlier entries of out may already be written when a later one fails.
bool parseColours(const std::string& text, Colour (&out)[3]) {
  std::size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
  return b != std::string::npos && parseBarColour(text.substr(0, a), out[0]) &&
         parseBarColour(text.substr(a + 1, b - a - 1), out[1]) && parseBarColour(text.substr(b + 1), out[2]);
}

// Opacity entries by the program's list rule: "opaque" is its first entry, the others by their text.
bool parseOpacity(const std::string& text, std::int32_t& out) {
  // "opaque" passes the first entry's own text; indices 1 to 5 must equal their entry's text
  // exactly, such as "80%".
  if (text == "opaque") return out = opacityOfEntry(0, kOpacityEntries[0]), true;
  for (int i = 1; i < 6; ++i) {
    if (text == kOpacityEntries[i]) return out = opacityOfEntry(i, text), true;
  }
  return false;
}

// These options are only collected during the walk and parsed afterwards by applyColours.
bool isColourOption(const std::string& a) {
  return a == "--back-color" || a == "--border-color" || a == "--text-color" || a == "--bar-colors" ||
         a == "--bar-back-colors";
}

// The walk over the arguments: each option takes its value from the next argument.
class Parser {
 public:
  Parser(const Arguments& args, PackArguments& out) : args_(args), out_(out) {}

  // The walk stops as soon as an exit status is set (help, a usage problem, an unreadable
  // picture). Colours are applied only after a walk that set none.
  void run() {
    for (i_ = 0; i_ < args_.size() && !out_.exitStatus; ++i_) take(args_[i_]);
    if (!out_.exitStatus) applyColours();
  }

 private:
  // Moves i_ onto the value, so the loop's own increment steps past it. At the last argument it
  // returns false and leaves i_ where it was.
  bool value(std::string& v) {
    if (i_ + 1 >= args_.size()) return false;
    v = args_[++i_];
    return true;
  }
  // Prints the problem and the usage, and the exit status it sets ends the walk.
  void usage(const std::string& problem) { out_.exitStatus = packUsage(problem); }

  void take(const std::string& a);
  bool takeSwitch(const std::string& a);
  bool takeText(const std::string& a);
  bool takeLook(const std::string& a);
  void takePicture();
  void applyColours();

  const Arguments& args_;
  PackArguments& out_;
  std::size_t i_ = 0;
  // Keyed by option name, so a repeated colour option keeps its last value. They are applied in
  // the map's order of names, not in the typed order.
  std::map<std::string, std::string> colourOptions_;  // applied after the skin, whatever the order
};

// The handlers are tried in order. Anything else not starting with "--" is positional, single-dash
// texts such as "-x" included.
void Parser::take(const std::string& a) {
  if (a == "--help" || a == "-h") {
    os::printText(false, std::string(kPackUsage) + "\n");
    out_.exitStatus = kExitOk;
    return;
  }
  if (takeSwitch(a) || takeText(a) || takeLook(a)) return;
  // "--" alone also counts as an unknown option here.
  if (a.size() > 1 && a[0] == '-' && a[1] == '-') return usage("unknown option " + a);
  out_.positional.push_back(a);
}

bool Parser::takeSwitch(const std::string& a) {
  PlainPackOptions& options = out_.options;
  std::string v;
  if (a == "--single-file") options.packWholeFolderValue = false;
  else if (a == "--no-module") options.useModuleValue = false;
  else if (a == "--hidden") options.interfaceModeValue = 1;
  else if (a == "--overwrite") out_.overwrite = true;
  else if (a == "--threads") {
    // The range check is parseThreads'; the message names ArchiveBuilder's most.
    if (!value(v) || !parseThreads(v, out_.threads)) {
      usage("--threads takes a number from 1 to " + std::to_string(ArchiveBuilder::kMaxThreads));
    }
  } else if (a == "--program-dir") {
    // Replaces the default, which parsePackArguments set to this tool's folder before the walk.
    if (!value(v) || !os::internalPath(v, out_.programDir)) usage("--program-dir needs a folder");
  } else {
    return false;
  }
  return true;
}

bool Parser::takeText(const std::string& a) {
  PlainPackOptions& options = out_.options;
  if (a == "--password") {
    std::string v;
    // The one text fills both the password and its repeat, as a confirmed entry would.
    if (!value(v)) return usage("--password needs a text"), true;
    options.usePasswordValue = true, options.passwordValue = v, options.passwordAgainValue = v;
  } else if (a == "--start-slide") {
    // value writes straight into the field, so on failure the field keeps its earlier value.
    if (!value(options.startSlideValue)) usage("--start-slide needs a text");
  } else if (a == "--title") {
    if (!value(options.titleValue)) usage("--title needs a text");
  } else if (a == "--author") {
    if (!value(options.authorValue)) usage("--author needs a text");
  } else {
    return false;
  }
  return true;
}

bool Parser::takeLook(const std::string& a) {
  PlainPlayerAppearance& look = out_.look;
  std::string v;
  if (a == "--skin") {
    // Only one character is read as a digit. A missing value or "10" gives 0, which the range
    // check refuses.
    int number = value(v) && v.size() == 1 ? v[0] - '0' : 0;
    if (number < 1 || number > kSkinPresetCount) return usage("--skin takes 1 to 6"), true;
    // The preset is applied at once; colour options still win over it because they are applied
    // after the walk.
    look.applySkinPreset(number);
  } else if (a == "--opacity") {
    if (!value(v) || !parseOpacity(v, look.opacityValue)) usage("--opacity takes opaque, 90%, 80%, 70%, 60% or 50%");
  } else if (a == "--picture") {
    takePicture();
  } else if (a == "--bar-mode" || a == "--bar-back-mode") {
    // The single character is read as a digit, and isGradientMode decides whether that mode
    // exists.
    if (!value(v) || v.size() != 1 || !isGradientMode(v[0] - '0')) return usage(a + " takes 1 or 2"), true;
    (a == "--bar-mode" ? look.barModeValue : look.barBackModeValue) = v[0] - '0';
  } else if (isColourOption(a)) {
    if (!value(v)) return usage(a + " needs a colour"), true;
    // Kept as text; a bad colour is found only once the whole command line has been walked.
    colourOptions_[a] = v;
  } else {
    return false;
  }
  return true;
}

void Parser::takePicture() {
  std::string v, path;
  // The file is read whole, up to kBackPictureReadLimit. A failure names the path as the user
  // typed it and ends the command with the failed status, not the usage status.
  if (!value(v) || !os::internalPath(v, path)) return usage("--picture needs a file");
  Outcome<ByteSet> picture = os::readWholeFile(path, kBackPictureReadLimit);
  if (!picture) {
    printFailure("pack", picture.failure(), {{path, v}});
    out_.exitStatus = kExitFailed;
    return;
  }
  out_.look.backPictureValue = std::move(*picture);
}

void Parser::applyColours() {
  PlainPlayerAppearance& look = out_.look;
  for (const auto& [name, text] : colourOptions_) {
    // Parses into the look, stopping at the first bad value with a usage problem; colours parsed
    // before it stay in the look.
    bool ok = name == "--back-color"     ? parseColour(text, look.backColorValue)
              : name == "--border-color" ? parseColour(text, look.borderColorValue)
              : name == "--text-color"   ? parseColour(text, look.textColorValue)
              : name == "--bar-colors"   ? parseColours(text, look.barColorValues)
                                         : parseColours(text, look.barBackColorValues);
    if (ok) continue;
    // Only the two three-colour options have "colors" in their names; the others end in "color".
    const bool three = name.find("colors") != std::string::npos;
    return usage(name + (three ? " takes three of RRGGBB or transparent, with commas" : " takes RRGGBB"));
  }
}

}  // namespace

// With an empty problem only the usage is printed, still to standard error with the usage status.
int packUsage(const std::string& problem) {
  if (!problem.empty()) printError("tervalo-pack pack: " + problem);
  os::printText(true, std::string(kPackUsage) + "\n");
  return kExitUsage;
}

PackArguments parsePackArguments(const Arguments& args) {
  PackArguments out;
  // Set before the walk so that --program-dir can replace it.
  out.programDir = os::programFolder();
  Parser(args, out).run();
  return out;
}
