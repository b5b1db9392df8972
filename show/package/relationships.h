// A part's relationships (its _rels/*.rels part): id, type and the target part's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "show/package/package.h"

namespace show {

struct Relationship {
  std::string id;
  std::string type;    // the full type URI
  std::string target;  // the target part's name, resolved against the source part
};

class Relationships {
 public:
  // Reads the relationships of part (empty for the package's own); a missing or broken rels part
  // gives none. External targets (web addresses, linked files) are kept apart, as written.
  static Relationships read(const Package& package, std::string_view part);

  const Relationship* byId(std::string_view id) const;
  const Relationship* externalById(std::string_view id) const;
  // The first relationship whose type ends with typeSuffix ("/slideLayout").
  const Relationship* byType(std::string_view typeSuffix) const;
  const std::vector<Relationship>& all() const { return list_; }

 private:
  std::vector<Relationship> list_;
  std::vector<Relationship> external_;
};

// The rels part that belongs to part: "ppt/slides/slide1.xml" -> "ppt/slides/_rels/slide1.xml.rels".
std::string relationshipsPartOf(std::string_view part);
// A target as written in a rels part, resolved against the source part's folder: "../media/a.png"
// from "ppt/slides/slide1.xml" is "ppt/media/a.png"; "/ppt/x.xml" is absolute. Percent escapes are
// decoded. Empty when the target climbs above the package's root.
std::string resolveTarget(std::string_view sourcePart, std::string_view target);

}  // namespace show
