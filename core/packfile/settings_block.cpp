// The settings block's bytes and its reader.
#include "core/packfile/settings_block.h"

#include <algorithm>

namespace {

// Writes the marker and then the bytes, with no length before them, so the reader can tell where
// such a field ends only by finding the next marker.
void field(ByteSet& out, std::string_view text) {
  appendBytes(out, kFieldMarker);
  appendBytes(out, text);
}

void field(ByteSet& out, const ByteSet& bytes) {
  appendBytes(out, kFieldMarker);
  appendBytes(out, bytes);
}

// Marker plus 4 little-endian bytes: every numeric field takes exactly 20 bytes, which is what
// lets the reader take them from the back end without searching.
void field32(ByteSet& out, std::uint32_t value) {
  appendBytes(out, kFieldMarker);
  appendLe32(out, value);
}

}  // namespace

// The order here must match parseSettingsBlock, which reads fields 1 to 7 from the front and 20
// back to 9 from the back. With every text and the picture empty the block is 19 markers × 16
// bytes plus 14 numbers × 4 bytes = 360 bytes.
ByteSet encodeSettingsBlock(const SettingsFields& f) {
  ByteSet out;
  // There is no marker before the title: the parser takes everything before the first marker in
  // the block as the title.
  appendBytes(out, f.title);                                          // 1 title, bare
  field(out, f.author);                                               // 2 author
  field(out, f.cipheredPassword);                                     // 3 password, enciphered
  field32(out, f.backColor);                                          // 4
  field32(out, f.borderColor);                                        // 5
  field32(out, f.textColor);                                          // 6
  field32(out, static_cast<std::uint32_t>(f.opacity));                // 7
  // The picture sits between the two groups of fixed fields, so the reader takes it as whatever is
  // left over, and its bytes may be anything.
  field(out, f.backPicture);                                          // 8 picture bytes
  field32(out, static_cast<std::uint32_t>(f.barMode));                // 9
  for (Colour c : f.barColors) field32(out, c);                       // 10 to 12
  field32(out, static_cast<std::uint32_t>(f.barBackMode));            // 13
  for (Colour c : f.barBackColors) field32(out, c);                   // 14 to 16
  field(out, f.fileName);                                             // 17 file name
  field32(out, static_cast<std::uint32_t>(f.interfaceMode));          // 18
  field32(out, static_cast<std::uint32_t>(f.useModule));              // 19
  field(out, f.startSlide);                                           // 20 start slide text
  return out;
}

namespace {

// Reads a settings block from both ends: fields 1 to 7 forwards, 20 back to 9 backwards,
// and field 8 (the picture, which may hold anything) is what lies between.
class BlockReader {
 public:
  // data_ is a reference, so the block must outlive the reader. front_ moves up from 0 and back_
  // moves down from the block's size as fields are taken from each end.
  explicit BlockReader(const ByteSet& block) : data_(block), front_(0), back_(block.size()) {}

  // Checked against the whole block's size, not against back_, so a marker found here may reach
  // past back_.
  bool markerAt(std::size_t pos) const {
    return pos + kFieldMarker.size() <= data_.size() &&
           std::equal(kFieldMarker.begin(), kFieldMarker.end(), data_.begin() + static_cast<std::ptrdiff_t>(pos));
  }

  // Bytes from front_ up to the next marker; front_ then stands on that marker.
  bool textUpToMarker(ByteSet& out) {
    // Scans one byte at a time and stops once a marker would no longer fit before back_, so any
    // marker it finds lies wholly in [front_, back_). With no marker, both out and front_ stay as
    // they were.
    for (std::size_t i = front_; i + kFieldMarker.size() <= back_; ++i) {
      if (markerAt(i)) {
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(front_), data_.begin() + static_cast<std::ptrdiff_t>(i));
        front_ = i;
        return true;
      }
    }
    return false;
  }

  // Used after textUpToMarker, which leaves front_ on the marker that ended the text.
  bool skipMarker() {
    if (!markerAt(front_)) return false;
    front_ += kFieldMarker.size();
    return true;
  }

  // Takes 20 bytes, the marker and the value. When the value would cross back_, front_ has still
  // moved past the marker, but the parser gives up on any false.
  bool front32(std::uint32_t& value) {
    if (!skipMarker() || front_ + 4 > back_) return false;
    value = readLe32(&data_[front_]);
    front_ += 4;
    return true;
  }

  // Takes the 20 bytes just before back_. For example, with back_ = 360 the value is read from
  // 356..359, the marker must start at 340, and back_ becomes 340.
  bool back32(std::uint32_t& value) {
    if (back_ < front_ + 4 + kFieldMarker.size() || !markerAt(back_ - 4 - kFieldMarker.size())) return false;
    value = readLe32(&data_[back_ - 4]);
    back_ -= 4 + kFieldMarker.size();
    return true;
  }

  // The bytes after the last marker before back_.
  bool backText(ByteSet& out) {
    // Walks down from back_ - 1 to front_. Writing the test as "i-- > front_" avoids unsigned
    // underflow when front_ is 0. The first marker it meets is the last one that ends at or before
    // back_.
    for (std::size_t i = back_; i-- > front_;) {
      if (i + kFieldMarker.size() <= back_ && markerAt(i)) {
        out.assign(data_.begin() + static_cast<std::ptrdiff_t>(i + kFieldMarker.size()),
                   data_.begin() + static_cast<std::ptrdiff_t>(back_));
        back_ = i;
        return true;
      }
    }
    return false;
  }

  // By this point the fields on both sides are gone, and what remains is the picture's marker and
  // the picture. All of it after that marker is taken, so marker bytes inside the picture do not
  // matter; an empty picture leaves front_ == back_.
  bool middle(ByteSet& out) {
    if (!skipMarker() || front_ > back_) return false;
    out.assign(data_.begin() + static_cast<std::ptrdiff_t>(front_), data_.begin() + static_cast<std::ptrdiff_t>(back_));
    return true;
  }

 private:
  const ByteSet& data_;
  std::size_t front_;
  std::size_t back_;
};

}  // namespace

// Any step that fails gives nullopt; no partly filled fields are returned.
std::optional<SettingsFields> parseSettingsBlock(const ByteSet& block) {
  BlockReader r(block);
  SettingsFields f;
  ByteSet bytes;
  std::uint32_t v = 0;
  if (!r.textUpToMarker(bytes)) return std::nullopt;
  f.title = textOf(bytes);
  // Author and password are read from the front, each running up to the marker of the next field.
  if (!r.skipMarker() || !r.textUpToMarker(bytes)) return std::nullopt;
  f.author = textOf(bytes);
  if (!r.skipMarker() || !r.textUpToMarker(f.cipheredPassword)) return std::nullopt;
  if (!r.front32(f.backColor) || !r.front32(f.borderColor) || !r.front32(f.textColor) || !r.front32(v)) {
    return std::nullopt;
  }
  f.opacity = static_cast<std::int32_t>(v);
  // The start slide is the last field, so its text is whatever follows the last marker before the
  // end of the block.
  if (!r.backText(bytes)) return std::nullopt;
  f.startSlide = textOf(bytes);
  if (!r.back32(v)) return std::nullopt;
  f.useModule = static_cast<std::int32_t>(v);
  if (!r.back32(v)) return std::nullopt;
  f.interfaceMode = static_cast<std::int32_t>(v);
  if (!r.backText(bytes)) return std::nullopt;
  f.fileName = textOf(bytes);
  // back32 meets fields 16 down to 9, so the values are filled from index 7 down to 0, and
  // values[0] ends up as field 9, the bar mode.
  std::uint32_t values[8];
  for (int i = 7; i >= 0; --i) {
    if (!r.back32(values[i])) return std::nullopt;
  }
  f.barMode = static_cast<std::int32_t>(values[0]);
  f.barColors[0] = values[1];
  f.barColors[1] = values[2];
  f.barColors[2] = values[3];
  f.barBackMode = static_cast<std::int32_t>(values[4]);
  f.barBackColors[0] = values[5];
  f.barBackColors[1] = values[6];
  f.barBackColors[2] = values[7];
  // The picture must come last, once every fixed field from both ends has been taken.
  if (!r.middle(f.backPicture)) return std::nullopt;
  return f;
}
