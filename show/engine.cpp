// The engine's front: opening a deck, its slides, builds and layouts.
#include "show/engine.h"

#include <ctime>

#include "show/layout/slide_layout.h"
#include "show/model/builds.h"
#include "show/model/deck.h"
#include "show/model/transition.h"

namespace show {
namespace {

// Takes the clock at the moment of the call, so each layout shows the time it was made. The tm
// fields are shifted to calendar values: tm_year 124 gives 2024 and tm_mon 0 gives month 1. When
// localtime fails, only the slide number is set.
FieldValues fieldsNow(int slideNumber) {
  FieldValues values;
  values.slideNumber = slideNumber;
  std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) {
    values.year = local->tm_year + 1900;
    values.month = local->tm_mon + 1;
    values.day = local->tm_mday;
    values.weekday = local->tm_wday;
    values.hour = local->tm_hour;
    values.minute = local->tm_min;
    values.second = local->tm_sec;
  }
  return values;
}

// Bytes in memory that the source owns: the holder is built before the source that points at it.
struct BytesHolder {
  ByteSet bytes;
};
// BytesHolder comes first among the bases, so its bytes also outlive the MemoryByteSource that
// reads them when the object is destroyed.
class OwnedByteSource : private BytesHolder, public MemoryByteSource {
 public:
  explicit OwnedByteSource(ByteSet bytes) : BytesHolder{std::move(bytes)}, MemoryByteSource(BytesHolder::bytes) {}
};

}  // namespace

// The deck owns the source and the source owns the bytes, so the presentation keeps its bytes
// alive on its own.
Outcome<Presentation> Presentation::openBytes(std::vector<std::uint8_t> bytes) {
  Outcome<std::unique_ptr<Deck>> deck = openDeck(std::make_unique<OwnedByteSource>(std::move(bytes)));
  if (!deck) return deck.failure();
  return Presentation(std::move(*deck));
}

Outcome<Presentation> Presentation::open(const std::string& path) {
  auto file = std::make_unique<FileByteSource>();
  // A file that cannot be opened fails here, before openDeck reads anything.
  if (Status opened = file->open(path); !opened) return opened.failure();
  Outcome<std::unique_ptr<Deck>> deck = openDeck(std::move(file));
  if (!deck) return deck.failure();
  return Presentation(std::move(*deck));
}

Presentation::Presentation(std::unique_ptr<Deck> deck) : deck_(std::move(deck)) {}
Presentation::Presentation(Presentation&&) noexcept = default;
Presentation& Presentation::operator=(Presentation&&) noexcept = default;
Presentation::~Presentation() = default;

// These read through deck_, which a moved-from Presentation no longer holds.
double Presentation::slideWidth() const { return deck_->width; }
double Presentation::slideHeight() const { return deck_->height; }
const std::vector<std::size_t>& Presentation::shownSlides() const { return deck_->shown; }

SlideBuilds Presentation::builds(std::size_t slide) const {
  // An index past the deck's slides, or a slide whose part cannot be found, gives empty builds
  // instead of a failure.
  if (slide >= deck_->slides.size()) return {};
  xml::PartRef part = deck_->part(deck_->slides[slide].part);
  return part ? readBuilds(part->root()) : SlideBuilds{};
}

SlideTiming Presentation::timing(std::size_t slide) const {
  if (slide >= deck_->slides.size()) return {};
  xml::PartRef part = deck_->part(deck_->slides[slide].part);
  return part ? readTiming(part->root()) : SlideTiming{};
}

DisplayList Presentation::layout(std::size_t slide, TextMeasurer& measurer, int clickState) const {
  // clickState picks which shapes and paragraphs the builds still hide at that click.
  HiddenByBuilds hidden = hiddenAt(builds(slide), clickState);
  Visibility visibility{std::move(hidden.shapes), std::move(hidden.paragraphs)};
  // Field slide numbers are 1-based, so index 0 shows as slide 1.
  return layoutSlide(*deck_, slide, measurer, visibility, fieldsNow(static_cast<int>(slide) + 1));
}

}  // namespace show
