// Reads the compact text the preset table is written in into a shape definition.
#include <algorithm>
#include <charconv>

#include "show/geometry/preset_shapes.h"

namespace show {
namespace {

// Skips leading spaces and returns the run up to the next space or the end; line keeps the rest,
// starting at that space. For "  av adj", it returns "av" and leaves " adj". When only spaces
// remain, it empties line and returns an empty word.
std::string_view nextWord(std::string_view& line) {
  std::size_t begin = line.find_first_not_of(' ');
  if (begin == std::string_view::npos) {
    line = {};
    return {};
  }
  std::size_t end = std::min(line.find(' ', begin), line.size());
  std::string_view word = line.substr(begin, end - begin);
  line.remove_prefix(end);
  return word;
}

double numberOf(std::string_view word) {
  double value = 0;
  // If from_chars fails, value keeps its 0, so an empty or bad word reads as 0.
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}

PathCommandKind commandKind(std::string_view word) {
  if (word == "M") return PathCommandKind::kMove;
  if (word == "L") return PathCommandKind::kLine;
  if (word == "A") return PathCommandKind::kArc;
  if (word == "Q") return PathCommandKind::kQuadratic;
  if (word == "C") return PathCommandKind::kCubic;
  // Any word not listed, close or otherwise, becomes a close command.
  return PathCommandKind::kClose;
}

void readLine(ShapeDefinition& definition, std::string_view line) {
  std::string_view word = nextWord(line);
  if (word == "av" || word == "gd") {
    std::string name(nextWord(line));
    std::size_t begin = line.find_first_not_of(' ');
    // The formula is the rest of the line after the name, with leading spaces stripped; it is
    // empty when nothing follows.
    GuideDefinition guide{name, std::string(begin == std::string_view::npos ? "" : line.substr(begin))};
    (word == "av" ? definition.adjustDefaults : definition.guides).push_back(std::move(guide));
  } else if (word == "rect") {
    definition.hasTextBox = true;
    for (std::string& side : definition.textBox) side = nextWord(line);
  } else if (word == "path") {
    PathDefinition path;
    path.width = numberOf(nextWord(line));
    path.height = numberOf(nextWord(line));
    path.fill = pathShadeFromName(nextWord(line));
    // A missing fourth word is empty, which is not "0", so the path strokes.
    path.stroke = nextWord(line) != "0";
    definition.paths.push_back(std::move(path));
  } else if (!word.empty() && !definition.paths.empty()) {
    PathCommand command{commandKind(word), {}};
    for (std::string& arg : command.args) arg = nextWord(line);
    definition.paths.back().commands.push_back(std::move(command));
  }
}

}  // namespace

ShapeDefinition parseDefinitionText(std::string_view text) {
  ShapeDefinition definition;
  while (!text.empty()) {
    // Splits at '\n'; a last line with no newline is still read, and the min keeps remove_prefix
    // within the text.
    std::size_t end = std::min(text.find('\n'), text.size());
    readLine(definition, text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return definition;
}

}  // namespace show
