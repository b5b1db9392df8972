// Reading a theme part and colour maps.
#include "show/model/theme.h"

#include "show/model/colour_reader.h"

namespace show {
namespace {

// The two arrays run in parallel: row i of kSchemeNames gets colour i of kDefaultColours. They
// must keep the same length and order.
constexpr const char* kSchemeNames[] = {"dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3",
                                        "accent4", "accent5", "accent6", "hlink", "folHlink"};
// The default Office theme's colours, for a deck without a theme.
constexpr Argb kDefaultColours[] = {0xFF000000, 0xFFFFFFFF, 0xFF1F497D, 0xFFEEECE1, 0xFF4F81BD, 0xFFC0504D,
                                    0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF0000FF, 0xFF800080};

// A missing latin, ea or cs element gives an empty face. For a:font entries, a later entry for the
// same script overwrites an earlier one.
ThemeFonts readFonts(const pugi::xml_node& node) {
  ThemeFonts fonts;
  fonts.latin = xml::child(node, "latin").attribute("typeface").value();
  fonts.eastAsian = xml::child(node, "ea").attribute("typeface").value();
  fonts.complex = xml::child(node, "cs").attribute("typeface").value();
  for (pugi::xml_node font : node.children()) {
    if (xml::localName(font) == "font") fonts.byScript[font.attribute("script").value()] = font.attribute("typeface").value();
  }
  return fonts;
}

// Keeps element children only, skipping text and comments, so positions in the result count
// elements alone.
std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& list) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : list.children()) {
    if (c.type() == pugi::node_element) out.push_back(c);
  }
  return out;
}

}  // namespace

Theme readTheme(xml::PartRef part) {
  Theme theme;
  // All twelve scheme colours get their defaults first, so a missing part, or a missing scheme
  // entry, still resolves.
  for (std::size_t i = 0; i < std::size(kSchemeNames); ++i) theme.colours[kSchemeNames[i]] = kDefaultColours[i];
  theme.major.latin = "Calibri";
  theme.minor.latin = "Calibri";
  if (!part) return theme;
  pugi::xml_node elements = xml::child(part->root(), "themeElements");
  ColourContext plain;
  for (pugi::xml_node c : xml::child(elements, "clrScheme").children()) {
    if (c.type() != pugi::node_element) continue;
    // Scheme entries are read with a plain context. An unreadable entry keeps its default, and
    // names outside the twelve are added as they are.
    if (std::optional<Argb> colour = readColour(c, plain)) theme.colours[std::string(xml::localName(c))] = *colour;
  }
  pugi::xml_node fonts = xml::child(elements, "fontScheme");
  theme.major = readFonts(xml::child(fonts, "majorFont"));
  theme.minor = readFonts(xml::child(fonts, "minorFont"));
  pugi::xml_node format = xml::child(elements, "fmtScheme");
  theme.fillStyles = elementsOf(xml::child(format, "fillStyleLst"));
  theme.lineStyles = elementsOf(xml::child(format, "lnStyleLst"));
  theme.effectStyles = elementsOf(xml::child(format, "effectStyleLst"));
  theme.backgroundFillStyles = elementsOf(xml::child(format, "bgFillStyleLst"));
  theme.objectDefaults = xml::child(part->root(), "objectDefaults");
  // The part is moved into the theme only after every read from it is done.
  theme.part = std::move(part);
  return theme;
}

// Maps each scheme alias, such as bg1 or tx1, to the theme colour name it stands for.
ColourMap defaultColourMap() {
  return {{"bg1", "lt1"}, {"tx1", "dk1"}, {"bg2", "lt2"}, {"tx2", "dk2"}, {"accent1", "accent1"},
          {"accent2", "accent2"}, {"accent3", "accent3"}, {"accent4", "accent4"}, {"accent5", "accent5"},
          {"accent6", "accent6"}, {"hlink", "hlink"}, {"folHlink", "folHlink"}};
}

// Starts from base and overwrites only keys already in it, so unknown attributes are ignored. For
// a p:clrMapOvr, only its overrideClrMapping child is read. Without that child, the result is base
// unchanged.
ColourMap readColourMap(const pugi::xml_node& clrMap, const ColourMap& base) {
  ColourMap map = base;
  pugi::xml_node source = clrMap;
  if (xml::localName(clrMap) == "clrMapOvr") source = xml::child(clrMap, "overrideClrMapping");
  for (pugi::xml_attribute a : source.attributes()) {
    if (map.count(a.name())) map[a.name()] = a.value();
  }
  return map;
}

// Only six-character strings starting with '+' are treated as references. "mj" selects the major
// fonts and anything else the minor ones. For example, "+mj-lt" gives the major Latin face, while
// "Arial" comes back unchanged. For "ea", an empty East-Asian face falls back to the script entry,
// and then to an empty string. An unknown kind returns the reference itself.
std::string resolveThemeFont(const Theme& theme, const std::string& typeface, const std::string& script) {
  if (typeface.size() != 6 || typeface[0] != '+') return typeface;
  const ThemeFonts& fonts = typeface.compare(1, 2, "mj") == 0 ? theme.major : theme.minor;
  std::string kind = typeface.substr(4);
  if (kind == "lt") return fonts.latin;
  if (kind == "cs") return fonts.complex;
  if (kind != "ea") return typeface;
  if (!fonts.eastAsian.empty()) return fonts.eastAsian;
  auto it = fonts.byScript.find(script);
  return it == fonts.byScript.end() ? std::string() : it->second;
}

}  // namespace show
