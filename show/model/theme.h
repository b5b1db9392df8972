// A theme: its colour scheme, its fonts and its format scheme's style lists.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "show/display_list.h"
#include "show/model/xml.h"

namespace show {

struct ThemeFonts {
  std::string latin, eastAsian, complex;
  std::map<std::string, std::string> byScript;  // "Hans" -> "SimSun", from a:font script=...
};

struct Theme {
  std::map<std::string, Argb> colours;  // "dk1", "lt1", "accent1"... "hlink", "folHlink"
  ThemeFonts major, minor;
  // The format scheme's lists (a:fillStyleLst...), children in order, for p:style and bgRef.
  std::vector<pugi::xml_node> fillStyles, lineStyles, effectStyles, backgroundFillStyles;
  pugi::xml_node objectDefaults;
  xml::PartRef part;  // keeps the nodes alive
};

// Reads a theme part; a missing part gives the default Office colours and fonts.
Theme readTheme(xml::PartRef part);

// Scheme names as a slide uses them ("bg1", "tx2") mapped to the theme's ("lt1", "dk2").
using ColourMap = std::map<std::string, std::string>;
ColourMap defaultColourMap();
// Reads p:clrMap's attributes over base; for p:clrMapOvr, a:overrideClrMapping does the same and
// a:masterClrMapping (or none) keeps base.
ColourMap readColourMap(const pugi::xml_node& clrMap, const ColourMap& base);

// A font name from a file resolved through the theme: "+mj-lt", "+mn-ea"... become the theme's
// faces; other names pass through. An empty East-Asian face falls back to the script's font.
std::string resolveThemeFont(const Theme& theme, const std::string& typeface, const std::string& script = "Hans");

}  // namespace show
