// Placeholders: which shape of the layout and the master a slide's placeholder inherits from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "show/model/xml.h"

namespace show {

struct PlaceholderKey {
  std::string type;  // "body" when the file names none
  std::optional<unsigned> index;
};

// The p:ph of a shape (p:sp, p:pic, p:graphicFrame...), if it is a placeholder.
std::optional<PlaceholderKey> placeholderOf(const pugi::xml_node& shape);

// The shape in spTree that key inherits from: the same idx first (on a layout; a master's
// placeholders are found by type alone), then the same type, then the type's stand-in
// (ctrTitle -> title, subTitle and obj -> body). Empty when none.
pugi::xml_node findPlaceholder(const pugi::xml_node& spTree, const PlaceholderKey& key, bool indexFirst);

// The shapes a placeholder inherits from, the master's first: [master's, layout's] as found.
std::vector<pugi::xml_node> inheritanceChain(const pugi::xml_node& shape, const pugi::xml_node& layoutTree,
                                             const pugi::xml_node& masterTree);

// Which master text style a placeholder type takes: "titleStyle", "bodyStyle" or "otherStyle".
const char* masterTextStyleFor(const std::string& type);

}  // namespace show
