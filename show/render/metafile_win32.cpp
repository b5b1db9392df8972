// Metafiles played into a 32-bit DIB section with GDI.
#include "show/render/metafile_win32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/unique_resource.h"
#include "show/render/wic_images_win32.h"

namespace show::render {
namespace {

using UniqueEnhMetafile = UniqueResource<HENHMETAFILE, DeleteEnhMetaFile>;
using UniqueDc = UniqueResource<HDC, DeleteDC>;
using UniqueBitmap = UniqueResource<HBITMAP, DeleteObject>;

constexpr std::uint32_t kEmfHeaderRecord = 1;            // EMR_HEADER, the first record of an EMF
constexpr std::uint32_t kEmfSignature = 0x464D4520;      // " EMF" at offset 40 of the header
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;      // first field of a placeable WMF
constexpr std::size_t kPlaceableHeaderSize = 22;         // key, handle, box, units per inch, reserved, checksum
constexpr std::size_t kWmfHeaderSize = 18;               // the WMF's own header after it

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::int16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// A placeable WMF carries its box in its own units and how many of them make an inch; the
// conversion wants the picture's size in hundredths of a millimetre.
UniqueEnhMetafile fromPlaceableWmf(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kPlaceableHeaderSize + kWmfHeaderSize) return {};
  const int width = std::abs(le16(bytes, 10) - le16(bytes, 6));
  const int height = std::abs(le16(bytes, 12) - le16(bytes, 8));
  const int unitsPerInch = static_cast<std::uint16_t>(le16(bytes, 14));
  if (width == 0 || height == 0 || unitsPerInch == 0) return {};
  METAFILEPICT picture{};
  picture.mm = MM_ANISOTROPIC;
  picture.xExt = MulDiv(width, 2540, unitsPerInch);
  picture.yExt = MulDiv(height, 2540, unitsPerInch);
  return UniqueEnhMetafile(SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kPlaceableHeaderSize),
                                              bytes.data() + kPlaceableHeaderSize, nullptr, &picture));
}

UniqueEnhMetafile openMetafile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 44 && le32(bytes, 0) == kEmfHeaderRecord && le32(bytes, 40) == kEmfSignature) {
    return UniqueEnhMetafile(SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data()));
  }
  if (bytes.size() >= 4 && le32(bytes, 0) == kPlaceableKey) return fromPlaceableWmf(bytes);
  // A WMF without the placeable header: GDI picks its size from the records.
  if (bytes.size() >= kWmfHeaderSize) {
    return UniqueEnhMetafile(SetWinMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data(), nullptr, nullptr));
  }
  return {};
}

// Plays the metafile over a background of one grey level and copies the pixels out.
bool playOver(HENHMETAFILE metafile, HDC dc, std::uint32_t* pixels, UINT width, UINT height, std::uint8_t grey,
              std::vector<std::uint32_t>& out) {
  const std::uint32_t background = 0x010101u * grey;
  std::fill(pixels, pixels + std::size_t{width} * height, background);
  const RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  const BOOL played = PlayEnhMetaFile(dc, metafile, &area);
  GdiFlush();
  out.assign(pixels, pixels + std::size_t{width} * height);
  return played != FALSE;
}

// Over black a pixel shows c*a; over white c*a + (1 - a). Their difference gives the coverage a,
// and the black one is already the premultiplied colour.
std::vector<std::uint8_t> combine(const std::vector<std::uint32_t>& black, const std::vector<std::uint32_t>& white) {
  std::vector<std::uint8_t> out(black.size() * 4);
  for (std::size_t i = 0; i < black.size(); ++i) {
    int through = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      through = std::max(through, static_cast<int>((white[i] >> shift) & 0xFF) - static_cast<int>((black[i] >> shift) & 0xFF));
    }
    const int alpha = 255 - std::clamp(through, 0, 255);
    for (int channel = 0; channel < 3; ++channel) {
      out[i * 4 + channel] = static_cast<std::uint8_t>(std::min<int>((black[i] >> (channel * 8)) & 0xFF, alpha));
    }
    out[i * 4 + 3] = static_cast<std::uint8_t>(alpha);
  }
  return out;
}

}  // namespace

Outcome<ComPtr<IWICBitmap>> playMetafile(IWICImagingFactory* wic, const std::vector<std::uint8_t>& bytes,
                                         UINT width, UINT height) {
  if (width == 0 || height == 0) return Failure{"the metafile has no area to play into", "", 0};
  const double pixels = double(width) * height;
  if (pixels > double(kMaxMetafilePixels)) {
    const double shrink = std::sqrt(double(kMaxMetafilePixels) / pixels);
    width = std::max<UINT>(1, static_cast<UINT>(width * shrink));
    height = std::max<UINT>(1, static_cast<UINT>(height * shrink));
  }
  UniqueEnhMetafile metafile = openMetafile(bytes);
  if (!metafile) return Failure{"cannot read the metafile", "", static_cast<int>(GetLastError())};

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueDc dc(CreateCompatibleDC(nullptr));
  if (!dib || !dc || !bits) return Failure{"cannot make a bitmap to play the metafile into", "", static_cast<int>(GetLastError())};
  SelectObject(dc.get(), dib.get());
  SetStretchBltMode(dc.get(), HALFTONE);

  std::vector<std::uint32_t> overBlack, overWhite;
  auto* pixelsOut = static_cast<std::uint32_t*>(bits);
  const bool playedBlack = playOver(metafile.get(), dc.get(), pixelsOut, width, height, 0x00, overBlack);
  const bool playedWhite = playOver(metafile.get(), dc.get(), pixelsOut, width, height, 0xFF, overWhite);
  // A record GDI cannot play makes PlayEnhMetaFile answer false though the rest drew; keep what drew.
  if (!playedBlack && !playedWhite && overBlack == overWhite) return Failure{"cannot play the metafile", "", 0};
  std::vector<std::uint8_t> premultiplied = combine(overBlack, overWhite);
  return bitmapFromPixels(wic, width, height, width * 4, premultiplied);
}

}  // namespace show::render
