// The read model of a deck: its package, slide list and size, and the parts read so far.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/failure.h"
#include "core/os/byte_source.h"
#include "show/display_list.h"
#include "show/model/theme.h"
#include "show/model/xml.h"
#include "show/package/package.h"

namespace show {

constexpr std::size_t kMaxSlides = 10000;

struct SlideEntry {
  std::string part;  // "ppt/slides/slide1.xml"
  bool hidden = false;
};

// A master with what its slides share: its theme and colour map.
struct MasterModel {
  xml::PartRef part;
  Theme theme;
  ColourMap colourMap;
};
using MasterRef = std::shared_ptr<const MasterModel>;

// What laying out one slide needs: its part, its layout and master, the effective colour map.
struct SlideModel {
  xml::PartRef slide, layout;
  MasterRef master;
  ColourMap colourMap;   // the master's, overridden by the layout's and then the slide's
  int number = 1;        // its place in the deck's slide list, 1-based
};

struct Deck {
  std::unique_ptr<Package> package;
  double width = 9144000, height = 6858000;  // EMU, the default 10 x 7.5 inches
  std::vector<SlideEntry> slides;
  std::vector<std::size_t> shown;
  xml::PartRef presentation;
  pugi::xml_node defaultTextStyle;
  xml::PartRef tableStyles;

  // Parts are read once, on first use, and then shared.
  xml::PartRef part(const std::string& name) const;
  MasterRef master(const std::string& name) const;
  ImageRef image(const std::string& name) const;
  // Null when the slide's part is missing or broken.
  std::unique_ptr<SlideModel> slide(std::size_t index) const;

  mutable std::mutex mutex;
  mutable std::map<std::string, xml::PartRef> parts;
  mutable std::map<std::string, MasterRef> masters;
  mutable std::map<std::string, ImageRef> images;
};

// Reads the package's presentation part: the slide list, the size and the shared parts.
Outcome<std::unique_ptr<Deck>> openDeck(std::unique_ptr<ByteSource> source);

}  // namespace show
