// Reading [Content_Types].xml.
#include "show/package/content_types.h"

#include <pugixml.hpp>

namespace show {

ContentTypes ContentTypes::read(const Package& package) {
  ContentTypes types;
  Outcome<ByteSet> bytes = package.read("[Content_Types].xml", kMaxXmlPartSize);
  pugi::xml_document doc;
  // A missing, oversized or unparsable file leaves both tables empty, so every typeOf then returns
  // empty.
  if (!bytes || !doc.load_buffer(bytes->data(), bytes->size())) return types;
  for (pugi::xml_node node : doc.document_element().children()) {
    std::string_view name = node.name();
    // Keys are lower-cased on store and on lookup, so "PNG" and "png" match; a later duplicate
    // overwrites an earlier one.
    if (name == "Default") types.defaults_[lowerAscii(node.attribute("Extension").value())] = node.attribute("ContentType").value();
    std::string_view partName = node.attribute("PartName").value();
    if (name == "Override" && !partName.empty()) {
      // "/ppt/slides/slide1.xml" is keyed as "ppt/slides/slide1.xml", the form Package uses.
      if (partName[0] == '/') partName.remove_prefix(1);
      types.overrides_[lowerAscii(partName)] = node.attribute("ContentType").value();
    }
  }
  return types;
}

std::string ContentTypes::typeOf(std::string_view part) const {
  auto over = overrides_.find(lowerAscii(part));
  if (over != overrides_.end()) return over->second;
  // The extension follows the last dot anywhere in the name, so "ppt/a.b/c" looks up "b/c" and
  // matches no default.
  std::size_t dot = part.rfind('.');
  if (dot == std::string_view::npos) return {};
  auto def = defaults_.find(lowerAscii(part.substr(dot + 1)));
  return def == defaults_.end() ? std::string() : def->second;
}

}  // namespace show
