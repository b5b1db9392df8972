// The standard's preset colour names (ST_PresetColorVal) with their sRGB values, and system colours.
#include <string_view>

#include "show/model/colour.h"

namespace show {
namespace {

// rgb holds a colour as 0xRRGGBB with no alpha byte. lookUp adds full opacity when a name matches.
struct NamedColour {
  std::string_view name;
  Argb rgb;
};

// Searched linearly by exact, case-sensitive name, so "AliceBlue" finds nothing. Several names
// share one value: the gray/grey pairs, aqua and cyan, fuchsia and magenta, and the "dark"/"light"
// spellings listed after their "dk"/"lt" forms. Because the first matching row wins, a name added
// twice would have its later row ignored. New names can be appended anywhere, since the
// presetColour count comes from std::size.
constexpr NamedColour kPresetColours[] = {
    {"aliceBlue", 0xF0F8FF}, {"antiqueWhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedAlmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueViolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlyWood", 0xDEB887}, {"cadetBlue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerBlue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"dkBlue", 0x00008B}, {"dkCyan", 0x008B8B}, {"dkGoldenrod", 0xB8860B},
    {"dkGray", 0xA9A9A9}, {"dkGrey", 0xA9A9A9}, {"dkGreen", 0x006400}, {"dkKhaki", 0xBDB76B},
    {"dkMagenta", 0x8B008B}, {"dkOliveGreen", 0x556B2F}, {"dkOrange", 0xFF8C00}, {"dkOrchid", 0x9932CC},
    {"dkRed", 0x8B0000}, {"dkSalmon", 0xE9967A}, {"dkSeaGreen", 0x8FBC8F}, {"dkSlateBlue", 0x483D8B},
    {"dkSlateGray", 0x2F4F4F}, {"dkSlateGrey", 0x2F4F4F}, {"dkTurquoise", 0x00CED1}, {"dkViolet", 0x9400D3},
    {"deepPink", 0xFF1493}, {"deepSkyBlue", 0x00BFFF}, {"dimGray", 0x696969}, {"dimGrey", 0x696969},
    {"dodgerBlue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralWhite", 0xFFFAF0}, {"forestGreen", 0x228B22},
    {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostWhite", 0xF8F8FF}, {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"grey", 0x808080}, {"green", 0x008000},
    {"greenYellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotPink", 0xFF69B4}, {"indianRed", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderBlush", 0xFFF0F5}, {"lawnGreen", 0x7CFC00}, {"lemonChiffon", 0xFFFACD}, {"ltBlue", 0xADD8E6},
    {"ltCoral", 0xF08080}, {"ltCyan", 0xE0FFFF}, {"ltGoldenrodYellow", 0xFAFAD2}, {"ltGray", 0xD3D3D3},
    {"ltGrey", 0xD3D3D3}, {"ltGreen", 0x90EE90}, {"ltPink", 0xFFB6C1}, {"ltSalmon", 0xFFA07A},
    {"ltSeaGreen", 0x20B2AA}, {"ltSkyBlue", 0x87CEFA}, {"ltSlateGray", 0x778899}, {"ltSlateGrey", 0x778899},
    {"ltSteelBlue", 0xB0C4DE}, {"ltYellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limeGreen", 0x32CD32},
    {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"medAquamarine", 0x66CDAA},
    {"medBlue", 0x0000CD}, {"medOrchid", 0xBA55D3}, {"medPurple", 0x9370DB}, {"medSeaGreen", 0x3CB371},
    {"medSlateBlue", 0x7B68EE}, {"medSpringGreen", 0x00FA9A}, {"medTurquoise", 0x48D1CC},
    {"medVioletRed", 0xC71585}, {"midnightBlue", 0x191970}, {"mintCream", 0xF5FFFA}, {"mistyRose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5}, {"navajoWhite", 0xFFDEAD}, {"navy", 0x000080}, {"oldLace", 0xFDF5E6},
    {"olive", 0x808000}, {"oliveDrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangeRed", 0xFF4500},
    {"orchid", 0xDA70D6}, {"paleGoldenrod", 0xEEE8AA}, {"paleGreen", 0x98FB98}, {"paleTurquoise", 0xAFEEEE},
    {"paleVioletRed", 0xDB7093}, {"papayaWhip", 0xFFEFD5}, {"peachPuff", 0xFFDAB9}, {"peru", 0xCD853F},
    {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD}, {"powderBlue", 0xB0E0E6}, {"purple", 0x800080},
    {"red", 0xFF0000}, {"rosyBrown", 0xBC8F8F}, {"royalBlue", 0x4169E1}, {"saddleBrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandyBrown", 0xF4A460}, {"seaGreen", 0x2E8B57}, {"seaShell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyBlue", 0x87CEEB}, {"slateBlue", 0x6A5ACD},
    {"slateGray", 0x708090}, {"slateGrey", 0x708090}, {"snow", 0xFFFAFA}, {"springGreen", 0x00FF7F},
    {"steelBlue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF}, {"whiteSmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowGreen", 0x9ACD32},
    // Older spellings some writers use.
    {"darkBlue", 0x00008B}, {"darkGray", 0xA9A9A9}, {"darkGreen", 0x006400}, {"darkRed", 0x8B0000},
    {"lightGray", 0xD3D3D3}, {"lightBlue", 0xADD8E6},
};

// The default Windows colours, for a sysClr without lastClr.
constexpr NamedColour kSystemColours[] = {
    {"windowText", 0x000000}, {"window", 0xFFFFFF}, {"btnFace", 0xF0F0F0}, {"btnText", 0x000000},
    {"highlight", 0x0078D7}, {"highlightText", 0xFFFFFF}, {"grayText", 0x6D6D6D}, {"menu", 0xF0F0F0},
    {"menuText", 0x000000}, {"3dDkShadow", 0x696969}, {"3dLight", 0xE3E3E3}, {"btnShadow", 0xA0A0A0},
    {"btnHighlight", 0xFFFFFF}, {"captionText", 0x000000}, {"infoBk", 0xFFFFE1}, {"infoText", 0x000000},
};

// Compares name against each row in order and returns the first match with 0xFF000000 ORed in. For
// example, "red" gives 0xFFFF0000 and "black" gives 0xFF000000, which is opaque rather than zero.
// An unknown or empty name gives nullopt, so callers can tell "no such colour" apart from black.
std::optional<Argb> lookUp(const NamedColour* table, std::size_t count, std::string_view name) {
  for (std::size_t i = 0; i < count; ++i) {
    if (table[i].name == name) return 0xFF000000u | table[i].rgb;
  }
  return std::nullopt;
}

}  // namespace

// The table size comes from std::size at compile time, so rows can be added or removed without
// touching this call.
std::optional<Argb> presetColour(std::string_view name) {
  return lookUp(kPresetColours, std::size(kPresetColours), name);
}

// Uses the same lookup over the sixteen system colour names. Names outside that list give nullopt.
std::optional<Argb> systemColour(std::string_view name) {
  return lookUp(kSystemColours, std::size(kSystemColours), name);
}

}  // namespace show
