// Reading relationships and resolving their targets to part names.
#include "show/package/relationships.h"

#include <pugixml.hpp>

namespace show {
namespace {

// A digit's value 0 to 15, or -1 for any non-hex character.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // i + 2 < size needs both hex digits present, so a "%4" at the very end is copied literally.
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "a%20b" becomes "a b"; "%2F" becomes a real '/', which the segment folding afterwards
        // treats as a separator.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Joins folder and relative path, folding "." and ".."; false when ".." climbs above the root.
bool appendSegments(std::vector<std::string>& parts, std::string_view path) {
  std::size_t start = 0;
  // The <= visits a final empty segment after a trailing '/', which is dropped; an empty path
  // yields one empty segment and appends nothing.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment == "..") {
      // A ".." with nothing left to pop climbs above the root.
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!segment.empty() && segment != ".") {
      parts.emplace_back(segment);
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string relationshipsPartOf(std::string_view part) {
  std::size_t slash = part.rfind('/');
  // A part at the root, "a.xml", gets "_rels/a.xml.rels".
  if (slash == std::string_view::npos) return "_rels/" + std::string(part) + ".rels";
  return std::string(part.substr(0, slash)) + "/_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target) {
  std::string decoded = percentDecoded(target);
  std::vector<std::string> parts;
  // Relative targets start from the source part's folder; an absolute one starts from nothing, its
  // leading slash giving an empty segment that is dropped.
  if (decoded.empty() || decoded[0] != '/') {
    std::size_t slash = sourcePart.rfind('/');
    // A source without a slash, including the empty name of the package itself, sits at the root
    // and adds no folder.
    if (slash != std::string_view::npos && !appendSegments(parts, sourcePart.substr(0, slash))) return {};
  }
  // "../media/a.png" from "ppt/slides/slide1.xml": the folder gives ppt, slides; ".." pops slides;
  // the result is "ppt/media/a.png".
  if (!appendSegments(parts, decoded)) return {};
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

Relationships Relationships::read(const Package& package, std::string_view part) {
  Relationships rels;
  // An empty part means the package's own relationships, kept at "_rels/.rels".
  std::string relsName = part.empty() ? "_rels/.rels" : relationshipsPartOf(part);
  Outcome<ByteSet> bytes = package.read(relsName, kMaxXmlPartSize);
  if (!bytes) return rels;
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes->data(), bytes->size())) return rels;
  for (pugi::xml_node node : doc.child("Relationships").children("Relationship")) {
    // External targets are stored as written, never resolved against the source part.
    if (std::string_view(node.attribute("TargetMode").value()) == "External") {
      rels.external_.push_back({node.attribute("Id").value(), node.attribute("Type").value(), node.attribute("Target").value()});
      continue;
    }
    Relationship rel{node.attribute("Id").value(), node.attribute("Type").value(),
                     resolveTarget(part, node.attribute("Target").value())};
    // Targets that climb above the root resolve to empty and are dropped, so byId and byType never
    // return them.
    if (!rel.target.empty()) rels.list_.push_back(std::move(rel));
  }
  return rels;
}

const Relationship* Relationships::byId(std::string_view id) const {
  for (const Relationship& rel : list_) {
    // A linear search in file order; with duplicate ids the first wins.
    if (rel.id == id) return &rel;
  }
  return nullptr;
}

const Relationship* Relationships::externalById(std::string_view id) const {
  for (const Relationship& rel : external_) {
    if (rel.id == id) return &rel;
  }
  return nullptr;
}

const Relationship* Relationships::byType(std::string_view typeSuffix) const {
  for (const Relationship& rel : list_) {
    // Only internal relationships are searched; the suffix "/slideLayout" does not match a type
    // ending "/slideLayoutX" or "slideLayouts".
    if (rel.type.size() >= typeSuffix.size() &&
        rel.type.compare(rel.type.size() - typeSuffix.size(), typeSuffix.size(), typeSuffix) == 0) {
      return &rel;
    }
  }
  return nullptr;
}

}  // namespace show
