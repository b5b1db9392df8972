// Reading the presentation part and the parts a slide draws from, each read once.
#include "show/model/deck.h"

#include <algorithm>

namespace show {
namespace {

constexpr double kMaxSlideSide = 51206400;  // 56 inches, the largest slide PowerPoint makes

// Slide sizes outside PowerPoint's range fall back to the default instead of overflowing later.
double slideSide(const pugi::xml_node& size, const char* name, double fallback) {
  double value = xml::number(size, name, fallback);
  // For example, cx=0 or cx=60000000 gives the fallback, the deck's default side.
  return value >= 1 && value <= kMaxSlideSide ? value : fallback;
}

void readSlideList(Deck& deck) {
  const xml::Part& pres = *deck.presentation;
  for (pugi::xml_node id : xml::child(pres.root(), "sldIdLst").children()) {
    // Entries past kMaxSlides are ignored. So are ids whose relationship is missing, which leaves
    // no gap in the list.
    if (deck.slides.size() >= kMaxSlides) break;
    const Relationship* rel = pres.rels.byId(id.attribute("r:id").value());
    if (!rel) continue;
    deck.slides.push_back(SlideEntry{rel->target, false});
  }
}

// Hidden slides say so on their own root element (show="0"); reading that needs the part.
void findShownSlides(Deck& deck) {
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    xml::PartRef part = deck.part(deck.slides[i].part);
    // Every slide part is loaded here. A missing part counts as shown. shown holds indices into
    // slides, in list order.
    deck.slides[i].hidden = part && !xml::flag(part->root(), "show", true);
    if (!deck.slides[i].hidden) deck.shown.push_back(i);
  }
}

}  // namespace

xml::PartRef Deck::part(const std::string& name) const {
  {
    // The cache is checked under the lock, but the part loads outside it, so other threads are not
    // blocked during parsing.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = parts.find(name);
    if (it != parts.end()) return it->second;
  }
  xml::PartRef loaded = xml::loadPart(*package, name);
  std::lock_guard<std::mutex> lock(mutex);
  // If two threads load the same part, emplace keeps the first one stored, and both return that
  // shared value. Whatever loadPart returned, null included, is cached and not retried.
  return parts.emplace(name, loaded).first->second;
}

MasterRef Deck::master(const std::string& name) const {
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = masters.find(name);
    if (it != masters.end()) return it->second;
  }
  auto model = std::make_shared<MasterModel>();
  // part() takes the same non-recursive mutex, so it must be called while the lock is released.
  model->part = part(name);
  if (model->part) {
    // A master without a theme relationship gets readTheme(nullptr). A missing master part gets
    // that same theme and the default colour map.
    if (const Relationship* rel = model->part->rels.byType("/theme")) model->theme = readTheme(part(rel->target));
    else model->theme = readTheme(nullptr);
    model->colourMap = readColourMap(xml::child(model->part->root(), "clrMap"), defaultColourMap());
  } else {
    model->theme = readTheme(nullptr);
    model->colourMap = defaultColourMap();
  }
  std::lock_guard<std::mutex> lock(mutex);
  return masters.emplace(name, std::move(model)).first->second;
}

ImageRef Deck::image(const std::string& name) const {
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = images.find(name);
    if (it != images.end()) return it->second;
  }
  ImageRef loaded;
  // The read is capped at kMaxMediaPartSize. A failed read caches a null image, so it is not
  // retried.
  Outcome<ByteSet> bytes = package->read(name, kMaxMediaPartSize);
  if (bytes) loaded = std::make_shared<const ImageData>(ImageData{std::move(*bytes), name});
  std::lock_guard<std::mutex> lock(mutex);
  return images.emplace(name, loaded).first->second;
}

std::unique_ptr<SlideModel> Deck::slide(std::size_t index) const {
  if (index >= slides.size()) return nullptr;
  auto model = std::make_unique<SlideModel>();
  // The slide number is 1-based.
  model->number = static_cast<int>(index) + 1;
  model->slide = part(slides[index].part);
  // A slide that has no layout still gets a master, looked up under an empty name.
  if (!model->slide) return nullptr;
  if (const Relationship* rel = model->slide->rels.byType("/slideLayout")) model->layout = part(rel->target);
  std::string masterName;
  if (model->layout) {
    if (const Relationship* rel = model->layout->rels.byType("/slideMaster")) masterName = rel->target;
  }
  model->master = master(masterName);
  // The order matters: each override is read over the map built so far, so the slide's clrMapOvr
  // wins over the layout's, which wins over the master's.
  model->colourMap = model->master->colourMap;
  if (model->layout) model->colourMap = readColourMap(xml::child(model->layout->root(), "clrMapOvr"), model->colourMap);
  model->colourMap = readColourMap(xml::child(model->slide->root(), "clrMapOvr"), model->colourMap);
  return model;
}

Outcome<std::unique_ptr<Deck>> openDeck(std::unique_ptr<ByteSource> source) {
  std::string path = source->path();
  Outcome<std::unique_ptr<Package>> package = Package::open(std::move(source));
  if (!package) return package.failure();
  auto deck = std::make_unique<Deck>();
  deck->package = std::move(*package);
  Relationships root = Relationships::read(*deck->package, "");
  const Relationship* main = root.byType("/officeDocument");
  // A package without a main relationship fails before any part is read.
  if (!main) return Failure{"not a presentation: the package names no main part", path, 0};
  deck->presentation = deck->part(main->target);
  if (!deck->presentation || xml::localName(deck->presentation->root()) != "presentation") {
    return Failure{"not a presentation: its main part " + main->target + " is no presentation", path, 0};
  }
  pugi::xml_node size = xml::child(deck->presentation->root(), "sldSz");
  // Each side falls back to the Deck default when sldSz is missing or out of range.
  deck->width = slideSide(size, "cx", deck->width);
  deck->height = slideSide(size, "cy", deck->height);
  deck->defaultTextStyle = xml::child(deck->presentation->root(), "defaultTextStyle");
  if (const Relationship* rel = deck->presentation->rels.byType("/tableStyles")) deck->tableStyles = deck->part(rel->target);
  readSlideList(*deck);
  // findShownSlides needs the list from readSlideList, so the two calls must run in this order.
  findShownSlides(*deck);
  return deck;
}

}  // namespace show
