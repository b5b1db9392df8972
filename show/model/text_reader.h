// A shape's p:txBody read into a TextBody, with list styles, body properties and fields resolved.
#pragma once

#include <cstdint>
#include <vector>

#include "show/model/colour_reader.h"
#include "show/text/text_body.h"

namespace show {

// Where a shape's text takes its properties from, the most general first.
struct TextSources {
  enum class Kind : std::uint8_t { kListStyle, kFontRef, kCellText };
  struct Style {
    pugi::xml_node node;
    Kind kind = Kind::kListStyle;  // a list style, p:style's a:fontRef, or a table style's a:tcTxStyle
  };
  std::vector<Style> styles;            // p:defaultTextStyle / master styles, inherited lstStyles...
  std::vector<pugi::xml_node> bodyProperties;  // inherited a:bodyPr elements, the shape's own not included
};

// What fields show.
struct FieldValues {
  int slideNumber = 1;
  int year = 2000, month = 1, day = 1, weekday = 6;  // weekday 0 = Sunday
  int hour = 0, minute = 0, second = 0;
};

TextBody readTextBody(const pugi::xml_node& txBody, const TextSources& sources, const ColourContext& context,
                      const FieldValues& fields);

// A field's text: "slidenum", "datetime", "datetime1"...; empty for other types.
std::u16string fieldText(std::string_view type, const FieldValues& values);

// a:bodyPr over body.
void applyBodyProperties(TextBody& body, const pugi::xml_node& bodyPr);

}  // namespace show
