// Placeholder matching by idx and type.
#include "show/model/placeholders.h"

#include <cstdlib>

namespace show {
namespace {

// The non-visual properties element of any shape kind: p:nvSpPr, p:nvPicPr, p:nvGraphicFramePr...
pugi::xml_node nonVisual(const pugi::xml_node& shape) {
  // Returns the first child whose local name starts with "nv" and is longer than two characters,
  // so the same lookup works for any shape kind. Returns an empty node when there is none, and the
  // xml::path call in placeholderOf is then made on that empty node.
  for (pugi::xml_node c = shape.first_child(); c; c = c.next_sibling()) {
    std::string_view name = xml::localName(c);
    if (name.size() > 2 && name.substr(0, 2) == "nv") return c;
  }
  return {};
}

// Collapses a type to the general type tried in the last matching pass. For example, a slide's
// ctrTitle finds a layout's or master's title when no ctrTitle exists there. Every other type maps
// to itself.
std::string standIn(const std::string& type) {
  if (type == "ctrTitle") return "title";
  if (type == "subTitle" || type == "obj") return "body";
  return type;
}

// Walks spTree's children in document order and returns the first one that is a placeholder and
// passes matches(key, other). Later shapes that would also match are never reached.
pugi::xml_node findWhere(const pugi::xml_node& spTree, bool (*matches)(const PlaceholderKey&, const PlaceholderKey&),
                         const PlaceholderKey& key) {
  for (pugi::xml_node shape : spTree.children()) {
    std::optional<PlaceholderKey> other = placeholderOf(shape);
    if (other && matches(key, *other)) return shape;
  }
  return {};
}

// Both indices must be present, so a key without idx never matches in the index pass.
bool sameIndex(const PlaceholderKey& a, const PlaceholderKey& b) { return a.index && b.index && *a.index == *b.index; }
bool sameType(const PlaceholderKey& a, const PlaceholderKey& b) { return a.type == b.type; }
bool sameStandIn(const PlaceholderKey& a, const PlaceholderKey& b) { return standIn(a.type) == standIn(b.type); }

}  // namespace

// A ph without type counts as "body". idx is kept only in the range [0, 2^32) and is truncated
// toward zero, so a negative or oversized idx leaves index empty.
std::optional<PlaceholderKey> placeholderOf(const pugi::xml_node& shape) {
  pugi::xml_node ph = xml::path(nonVisual(shape), "nvPr/ph");
  if (!ph) return std::nullopt;
  PlaceholderKey key;
  key.type = ph.attribute("type") ? ph.attribute("type").value() : "body";
  if (std::optional<double> idx = xml::optionalNumber(ph, "idx"); idx && *idx >= 0 && *idx < 4294967296.0) {
    key.index = static_cast<unsigned>(*idx);
  }
  return key;
}

pugi::xml_node findPlaceholder(const pugi::xml_node& spTree, const PlaceholderKey& key, bool indexFirst) {
  if (indexFirst) {
    if (pugi::xml_node byIndex = findWhere(spTree, sameIndex, key)) return byIndex;
  }
  if (pugi::xml_node byType = findWhere(spTree, sameType, key)) return byType;
  return findWhere(spTree, sameStandIn, key);
}

std::vector<pugi::xml_node> inheritanceChain(const pugi::xml_node& shape, const pugi::xml_node& layoutTree,
                                             const pugi::xml_node& masterTree) {
  std::vector<pugi::xml_node> chain;
  std::optional<PlaceholderKey> key = placeholderOf(shape);
  if (!key) return chain;
  pugi::xml_node fromLayout = layoutTree ? findPlaceholder(layoutTree, *key, true) : pugi::xml_node();
  // The layout's own placeholder says which master shape stands behind it.
  std::optional<PlaceholderKey> masterKey = fromLayout ? placeholderOf(fromLayout) : key;
  pugi::xml_node fromMaster = masterTree && masterKey ? findPlaceholder(masterTree, *masterKey, false) : pugi::xml_node();
  // The chain is ordered master first, then layout, so callers can apply it from general to
  // specific. A found shape equal to the input shape is left out, so a shape never inherits from
  // itself.
  if (fromMaster && fromMaster != shape) chain.push_back(fromMaster);
  if (fromLayout && fromLayout != shape) chain.push_back(fromLayout);
  return chain;
}

// Any type not listed here, including body, obj and subTitle, gets "bodyStyle".
const char* masterTextStyleFor(const std::string& type) {
  if (type == "title" || type == "ctrTitle") return "titleStyle";
  if (type == "dt" || type == "ftr" || type == "sldNum" || type == "hdr") return "otherStyle";
  return "bodyStyle";
}

}  // namespace show
