// Small helpers over pugixml that match elements by local name, whatever prefix a writer chose.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "show/package/package.h"
#include "show/package/relationships.h"

namespace show::xml {

std::string_view localName(const pugi::xml_node& node);
// The first child element with this local name; empty when none.
pugi::xml_node child(const pugi::xml_node& node, std::string_view local);
// child(child(...)) along a path of local names separated by '/'.
pugi::xml_node path(const pugi::xml_node& node, std::string_view names);
// Attributes as numbers; the fallback when absent or no number.
double number(const pugi::xml_node& node, const char* name, double fallback = 0);
std::optional<double> optionalNumber(const pugi::xml_node& node, const char* name);
// "1"/"true" and "0"/"false"; the fallback otherwise.
bool flag(const pugi::xml_node& node, const char* name, bool fallback);
// The branch of an mc:AlternateContent to read: the first mc:Choice whose required namespaces
// we understand, else mc:Fallback (empty when neither).
pugi::xml_node chosenBranch(const pugi::xml_node& alternate);

// A parsed XML part with its relationships, read once and shared.
struct Part {
  std::string name;
  ByteSet text;  // the part's bytes, which the document is parsed in place of (no copy)
  pugi::xml_document doc;
  Relationships rels;
  pugi::xml_node root() const { return doc.document_element(); }
};
using PartRef = std::shared_ptr<const Part>;

// Reads and parses a part; null when it is missing, too large or no XML.
PartRef loadPart(const Package& package, const std::string& name);

}  // namespace show::xml
