// Colour transforms and colour elements against known values.
#include <gtest/gtest.h>

#include <cstdio>

#include "show/model/colour.h"
#include "show/model/colour_reader.h"

namespace show {
namespace {

// One transform applied to one colour: the transform's element name, its val attribute and the
// ARGB expected back.
struct TransformCase {
  Argb input;
  const char* name;
  double value;
  Argb expected;
};

// Values are read as in the file: 100000 is 100 %, so alpha 50000 turns 0xFF into 0x80, and hue
// counts 60000ths of a degree, so 7200000 is 120. inv flips each channel: 4F, 81, BD become B0,
// 7E, 42.
TEST(ColourTransform, KnownValues) {
  const TransformCase cases[] = {
      {0xFF4F81BD, "lumMod", 75000, 0xFF376092},   // accent1 "darker 25 %"
      {0xFF000000, "lumOff", 50000, 0xFF808080},
      {0xFF4F81BD, "lum", 100000, 0xFFFFFFFF},
      {0xFFFFFFFF, "shade", 50000, 0xFFBCBCBC},    // half of linear white, sRGB-encoded
      {0xFF000000, "tint", 50000, 0xFFBCBCBC},     // half way to linear white
      {0xFF4F81BD, "tint", 100000, 0xFF4F81BD},
      {0xFF4F81BD, "shade", 100000, 0xFF4F81BD},
      {0xFF4F81BD, "alpha", 50000, 0x804F81BD},
      {0x804F81BD, "alphaMod", 50000, 0x404F81BD},
      {0x804F81BD, "alphaOff", -25000, 0x404F81BD},
      {0xFFFF0000, "comp", 0, 0xFF00FFFF},
      {0xFF4F81BD, "inv", 0, 0xFFB07E42},
      {0xFFFF0000, "hueOff", 7200000, 0xFF00FF00},  // 120 degrees on
      {0xFFFF0000, "hue", 14400000, 0xFF0000FF},
      {0xFFFF0000, "sat", 0, 0xFF808080},
      {0xFF808080, "satMod", 200000, 0xFF808080},   // gray has no saturation to scale
      {0xFFFF0000, "gray", 0, 0xFF4C4C4C},
      {0xFFFFFFFF, "redMod", 0, 0xFF00FFFF},
      {0xFF000000, "green", 100000, 0xFF00FF00},
      {0xFF000000, "blueOff", 100000, 0xFF0000FF},
      {0xFFBCBCBC, "invGamma", 0, 0xFF808080},
      {0xFF808080, "gamma", 0, 0xFFBCBCBC},
      {0xFF123456, "unknownTransform", 5, 0xFF123456},
  };
  // An unknown transform name leaves the colour untouched, as the last case checks.
  for (const TransformCase& c : cases) {
    Argb got = argbOf(applyColourTransform(rgbaOf(c.input), c.name, c.value));
    EXPECT_EQ(got, c.expected) << std::hex << c.input << " " << c.name << " " << std::dec << c.value << " gave "
                               << std::hex << got;
  }
}

// Converting to HSL and back with alpha 1 must restore each of these eight colours exactly, so no
// rounding drift is allowed for grays, primaries or the two theme accents.
TEST(ColourTransform, HslRoundTripsEveryGrayAndPrimary) {
  for (Argb c : {0xFF000000u, 0xFFFFFFFFu, 0xFF7F7F7Fu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF4F81BDu, 0xFFF79646u}) {
    EXPECT_EQ(argbOf(rgbaOf(hslOf(rgbaOf(c)), 1)), c) << std::hex << c;
  }
}

// Because 0 means no colour, no case can expect fully transparent black.
struct ElementCase {
  const char* xml;
  Argb expected;  // 0 for no colour
};

// The theme read from no node gets dk2 by hand; tx2 then reaches it only through the default
// colour map.
TEST(ColourElement, KindsAndTransformsInFileOrder) {
  Theme theme = readTheme(nullptr);
  theme.colours["dk2"] = 0xFF1F497D;
  ColourMap map = defaultColourMap();
  // The last value is what phClr resolves to, which the phClr case then halves in alpha to
  // 0x80112233.
  ColourContext context{&theme, &map, 0xFF112233};
  const ElementCase cases[] = {
      {"<a:srgbClr val='4F81BD'/>", 0xFF4F81BD},
      {"<a:srgbClr val='4F81B'/>", 0},
      {"<a:schemeClr val='accent1'><a:lumMod val='75000'/></a:schemeClr>", 0xFF376092},
      {"<a:schemeClr val='tx2'/>", 0xFF1F497D},  // through the colour map to dk2
      {"<a:schemeClr val='bg1'/>", 0xFFFFFFFF},
      {"<a:schemeClr val='phClr'><a:alpha val='50000'/></a:schemeClr>", 0x80112233},
      {"<a:schemeClr val='nonsense'/>", 0},
      {"<a:sysClr val='windowText' lastClr='123456'/>", 0xFF123456},
      {"<a:sysClr val='window'/>", 0xFFFFFFFF},
      {"<a:prstClr val='dkGoldenrod'/>", 0xFFB8860B},
      {"<a:prstClr val='notAColour'/>", 0},
      {"<a:scrgbClr r='100000' g='0' b='21404'/>", 0xFFFF007F},
      {"<a:hslClr hue='0' sat='100000' lum='50000'/>", 0xFFFF0000},
      // Order matters: lumMod then lumOff is PowerPoint's "lighter 40 %".
      {"<a:srgbClr val='4F81BD'><a:lumMod val='60000'/><a:lumOff val='40000'/></a:srgbClr>", 0xFF95B3D7},
      {"<a:srgbClr val='4F81BD'><a:lumOff val='40000'/><a:lumMod val='60000'/></a:srgbClr>", 0xFF5A89C1},
  };
  for (const ElementCase& c : cases) {
    pugi::xml_document doc;
    // A case whose XML fails to parse stops the whole test, since no colour result could be
    // judged.
    ASSERT_TRUE(doc.load_string(c.xml)) << c.xml;
    // The document's first child is the colour element itself, with its transforms as children
    // read in file order.
    std::optional<Argb> got = readColourElement(doc.first_child(), context);
    if (c.expected == 0) {
      EXPECT_FALSE(got.has_value()) << c.xml;
    } else {
      EXPECT_EQ(got.value_or(0), c.expected) << c.xml << " gave " << std::hex << got.value_or(0);
    }
  }
}

}  // namespace
}  // namespace show
