// Local-name matching and number parsing over pugixml.
#include "show/model/xml.h"

#include <cstdlib>
#include <sstream>

namespace show::xml {

// Everything through the first colon goes, so "p:transition" gives "transition"; an unprefixed
// name passes whole.
std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    // Text, comment and other non-element children are skipped, so whitespace between elements
    // never matches.
    if (c.type() == pugi::node_element && localName(c) == local) return c;
  }
  return {};
}

pugi::xml_node path(const pugi::xml_node& node, std::string_view names) {
  pugi::xml_node at = node;
  // Each pass looks up one segment; once a lookup comes back empty the walk stops and the empty
  // node is returned, and an empty names returns node itself.
  while (at && !names.empty()) {
    std::size_t slash = names.find('/');
    at = child(at, names.substr(0, slash));
    names = slash == std::string_view::npos ? std::string_view() : names.substr(slash + 1);
  }
  return at;
}

std::optional<double> optionalNumber(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  const char* text = attribute.value();
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // end == text means no number started; value != value holds only for NaN. Text after a number is
  // ignored, so "12px" reads as 12.
  if (end == text || value != value) return std::nullopt;
  return value;
}

double number(const pugi::xml_node& node, const char* name, double fallback) {
  return optionalNumber(node, name).value_or(fallback);
}

bool flag(const pugi::xml_node& node, const char* name, bool fallback) {
  std::string_view value = node.attribute(name).value();
  // An absent attribute reads as "" and so gives the fallback; "on" and "off" count as well.
  if (value == "1" || value == "true" || value == "on") return true;
  if (value == "0" || value == "false" || value == "off") return false;
  return fallback;
}

namespace {

// Namespace prefixes of mc:Choice branches whose content we read; others take mc:Fallback.
bool requirementsMet(std::string_view requires_) {
  // Requires is a space-separated list of prefixes; all must be among the four below, and an empty
  // list fails, so a Choice without Requires is never taken.
  std::istringstream words{std::string(requires_)};
  std::string word;
  bool any = false;
  while (words >> word) {
    if (word != "a14" && word != "p14" && word != "p15" && word != "a16") return false;
    any = true;
  }
  return any;
}

}  // namespace

pugi::xml_node chosenBranch(const pugi::xml_node& alternate) {
  for (pugi::xml_node c : alternate.children()) {
    // Choices are tried in document order; the first that passes wins even if a later one also
    // would.
    if (localName(c) == "Choice" && requirementsMet(c.attribute("Requires").value())) return c;
  }
  return child(alternate, "Fallback");
}

PartRef loadPart(const Package& package, const std::string& name) {
  // Package::read applies the cap before inflating; a missing part, an oversized one or a failed
  // extraction all give null here.
  Outcome<ByteSet> bytes = package.read(name, kMaxXmlPartSize);
  if (!bytes) return nullptr;
  auto part = std::make_shared<Part>();
  part->name = name;
  // load_buffer_inplace parses inside text, so text must outlive doc; both sit in one Part, with
  // doc declared after text so it is destroyed first.
  part->text = std::move(*bytes);
  // A run of blanks alone (<a:t> </a:t>) is text: without this it would read as empty and
  // words on either side of it would run together.
  if (!part->doc.load_buffer_inplace(part->text.data(), part->text.size(),
                                     pugi::parse_default | pugi::parse_ws_pcdata_single)) {
    return nullptr;
  }
  // Relationships are read for every part loaded; a part without a rels part simply gets none.
  part->rels = Relationships::read(package, name);
  return part;
}

}  // namespace show::xml
