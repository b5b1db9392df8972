// [Content_Types].xml: a part's media type by its name's override or its extension's default.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "show/package/package.h"

namespace show {

class ContentTypes {
 public:
  static ContentTypes read(const Package& package);
  // Empty when neither an override nor a default names it.
  std::string typeOf(std::string_view part) const;

 private:
  std::map<std::string, std::string> defaults_;   // lower-cased extension -> type
  std::map<std::string, std::string> overrides_;  // lower-cased part name -> type
};

}  // namespace show
