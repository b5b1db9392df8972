// Drawing the player's look with GDI: background and picture, border strips, texts, the two gradients
// (colours may be transparent) and the play button.
#include "core/look/look_painter_win32.h"

#include <uxtheme.h>
#include <vsstyle.h>
#include <wincodec.h>

#include <utility>

#include "core/os/com_owner_win32.h"
#include "core/text/gbk_text_win32.h"

namespace look {
namespace {

using player_layout::Box;
using player_layout::FontSpec;

using win32::select;
using win32::Selection;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;

// Turns a box into GDI's rectangle, whose right and bottom edges lie just outside it: the bar box
// {24, 56, 300, 25} gives left 24, top 56, right 324, bottom 81.
RECT rectOf(const Box& b) { return RECT{b.x, b.y, b.x + b.width, b.y + b.height}; }

// Keeps only the low three bytes, so the transparent bar colour 0xFF000000 reaches GDI as plain
// black.
COLORREF solid(Colour c) { return c & 0xFFFFFF; }

void fillSolid(HDC dc, const RECT& r, Colour colour) {
  // Recolours the stock DC brush, so no brush object is made or deleted for each fill.
  SetDCBrushColor(dc, solid(colour));
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawPicture(HDC dc, const RECT& r, const LookPicture& picture) {
  // An empty picture leaves the colour already drawn as it is.
  if (picture.empty()) return;
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  Selection bitmap = select(source.get(), picture.bitmap());
  SetStretchBltMode(dc, HALFTONE);
  // The brush origin is reset after the halftone stretch mode is chosen, as that mode requires.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // Pixels a picture leaves transparent (icons, GIFs) let the background colour through.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The whole picture is stretched or shrunk to the rectangle, whatever its own size; per-pixel
  // alpha needs the premultiplied pixels the picture holds.
  AlphaBlend(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), 0, 0, picture.width(),
             picture.height(), blend);
}

void drawText(HDC dc, const Box& box, std::string_view text, const FontSpec& spec, Colour colour, UINT format) {
  // Text that is empty, or that yields no wide text, draws nothing and creates no font.
  std::wstring wide = gbk::wideOrEmpty(text);
  if (wide.empty()) return;
  UniqueGdiObject font(createLayoutFont(spec));
  // Declared after the font, the selection is undone first when both go out of scope, so the font
  // is no longer selected when it is deleted.
  Selection selected = select(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, solid(colour));
  RECT r = rectOf(box);
  // DT_SINGLELINE is what lets DT_VCENTER centre vertically, and DT_NOPREFIX keeps an "&" in a
  // title as written.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A link-like button: its own background in the window's colour, its glyph centred.
void drawLink(HDC dc, const Box& box, std::string_view glyph, const FontSpec& font, const PlayerAppearance& look,
              Colour normal, bool hot) {
  // The fill covers whatever part of the background picture lies under the box.
  fillSolid(dc, rectOf(box), look.backColor());
  drawText(dc, box, glyph, font, hot ? player_layout::kLinkHoverColour : normal, DT_CENTER | DT_VCENTER);
}

TRIVERTEX vertex(LONG x, LONG y, Colour c) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  if (c == kTransparentBarColour) return v;  // black with alpha 0: premultiplied, it adds nothing
  // GDI gradient channels are 16 bits wide, so each 8-bit channel moves to the high byte: 0xB0
  // becomes 0xB000; opaque colours get alpha 0xFF00.
  v.Red = static_cast<COLOR16>(GetRValue(c) << 8);
  v.Green = static_cast<COLOR16>(GetGValue(c) << 8);
  v.Blue = static_cast<COLOR16>(GetBValue(c) << 8);
  v.Alpha = 0xFF00;
  return v;
}

// Three colours through the box: first to second in one half, second to third in the other; mode 2
// runs left to right, any other top to bottom.
void gradientInto(HDC dc, const RECT& r, int mode, const Colour (&colours)[3]) {
  const bool leftToRight = mode == 2;
  // The halfway line, truncated: for the bar, left 24 and right 324 give mid 174.
  const LONG mid = leftToRight ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
  TRIVERTEX v[4];
  if (leftToRight) {
    v[0] = vertex(r.left, r.top, colours[0]);
    v[1] = vertex(mid, r.bottom, colours[1]);
    v[2] = vertex(mid, r.top, colours[1]);
    v[3] = vertex(r.right, r.bottom, colours[2]);
  } else {
    v[0] = vertex(r.left, r.top, colours[0]);
    v[1] = vertex(r.right, mid, colours[1]);
    v[2] = vertex(r.left, mid, colours[1]);
    v[3] = vertex(r.right, r.bottom, colours[2]);
  }
  // Each band names its upper-left and lower-right vertex; the second colour sits on both sides of
  // mid, so the two halves meet without a seam.
  GRADIENT_RECT bands[2] = {{0, 1}, {2, 3}};
  GradientFill(dc, v, 4, bands, 2, leftToRight ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

// The gradient over what is already drawn. A transparent colour (0xFF000000) fades the gradient
// out towards it, so the window's background shows through there.
void fillGradient(HDC dc, const RECT& r, int mode, const Colour (&colours)[3]) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  // An empty box, such as a bar of width 0, draws nothing.
  if (width <= 0 || height <= 0) return;
  int transparent = 0;
  for (Colour c : colours) transparent += c == kTransparentBarColour;
  // All three transparent: nothing shows; none transparent: the gradient is drawn straight onto
  // the device, covering what is there.
  if (transparent == 3) return;
  if (transparent == 0) {
    gradientInto(dc, r, mode, colours);
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The negative height makes the layer top-down, matching the coordinates the gradient is drawn
  // in.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueGdiObject layer(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc layerDc(CreateCompatibleDC(dc));
  // When the layer or its device context cannot be made, the gradient is left out and the
  // background stays visible.
  if (!layer || !layerDc) return;
  Selection selected = select(layerDc.get(), layer.get());
  gradientInto(layerDc.get(), RECT{0, 0, width, height}, mode, colours);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // GradientFill also fades alpha towards the transparent vertex, so the layer is blended pixel by
  // pixel: fully opaque at an opaque colour, invisible at a transparent one.
  AlphaBlend(dc, r.left, r.top, width, height, layerDc.get(), 0, 0, width, height, blend);
}

void drawBackground(HDC dc, int width, int height, const PlayerAppearance& look, const LookPicture& picture) {
  RECT all{0, 0, width, height};
  // The colour goes down first, so that pixels the picture leaves transparent show it.
  fillSolid(dc, all, look.backColor());
  drawPicture(dc, all, picture);
}

template <std::size_t N>
void drawBorders(HDC dc, const Box (&strips)[N], Colour colour) {
  // N comes from the array; both layouts pass five strips.
  for (const Box& strip : strips) fillSolid(dc, rectOf(strip), colour);
}

// While it lives, a box is drawn in the device's own pixels: the system's frames and themed parts
// ignore a scaling world transform (the player's at more than 96 DPI) and would land misplaced.
class DevicePixels {
 public:
  DevicePixels(HDC dc, RECT& r) : dc_(dc) {
    // On a device without the advanced graphics mode, or whose transform cannot be read, the
    // rectangle stays as it is and nothing is restored later.
    if (GetGraphicsMode(dc) != GM_ADVANCED || !GetWorldTransform(dc, &saved_)) return;
    // Only the scale and offset terms are applied, and adding 0.5 before truncating rounds
    // positive values: at 1.5 scale, left 132 becomes 198 and right 212 becomes 318.
    const auto x = [&](LONG v) { return static_cast<LONG>(v * saved_.eM11 + saved_.eDx + 0.5f); };
    const auto y = [&](LONG v) { return static_cast<LONG>(v * saved_.eM22 + saved_.eDy + 0.5f); };
    r = RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)};
    // The saved transform is put back only when the reset to identity succeeded.
    active_ = ModifyWorldTransform(dc, nullptr, MWT_IDENTITY) != FALSE;
  }
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;
  ~DevicePixels() {
    if (active_) SetWorldTransform(dc_, &saved_);
  }

 private:
  HDC dc_;
  XFORM saved_{};
  bool active_ = false;
};

// A push button as the system draws one: themed where a theme is on, else the classic frame.
void drawPushButton(HDC dc, const Box& box, std::string_view text, bool enabled, bool pressed, bool hot) {
  RECT r = rectOf(box);
  // The theme is opened without a window; a null handle means no theme is active, and the classic
  // frame is drawn instead.
  HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
  {
    // The inner scope restores the transform before the label is drawn, so the text goes in the
    // same scaled coordinates as the rest of the window.
    DevicePixels device(dc, r);
    if (theme) {
      // A disabled state wins over pressed, and pressed wins over hot.
      int state = !enabled ? PBS_DISABLED : pressed ? PBS_PRESSED : hot ? PBS_HOT : PBS_NORMAL;
      DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &r, nullptr);
      CloseThemeData(theme);
    } else {
      DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed && enabled ? DFCS_PUSHED : 0));
    }
  }
  Box label = box;
  // Only the classic frame moves its label one pixel right and down while pushed; the closed theme
  // handle serves here only as a null test.
  if (pressed && enabled && !theme) label.x += 1, label.y += 1;
  drawText(dc, label, text, player_layout::kButtonFont,
           GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), DT_CENTER | DT_VCENTER);
}

}  // namespace

HFONT createLayoutFont(const FontSpec& spec) {
  LOGFONTW lf{};
  lf.lfHeight = spec.height;
  // The caller's negative heights ask for that character height in pixels.
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  std::wstring face = gbk::wideOrEmpty(spec.face);
  // The face is cut to fit LF_FACESIZE, terminator included.
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

LookPicture::LookPicture(const ByteSet& bytes) {
  // InitializeFromMemory takes a DWORD size, so larger byte sets are refused before any COM call.
  if (bytes.empty() || bytes.size() > MAXDWORD) return;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> converted;
  // Any failed step, including CoCreateInstance on a thread without COM, returns with the picture
  // empty. Only the first frame is decoded, and it is converted to premultiplied 32-bit BGRA, the
  // form AlphaBlend with AC_SRC_ALPHA takes.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              putVoid(factory))) ||
      FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) ||
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.get(), converted.put()))) {
    return;
  }
  UINT w = 0, h = 0;
  // A picture far beyond any screen is not worth its memory; the colour shows instead.
  constexpr UINT kMaxSide = 16384;
  // Capping each side at 16384 keeps w * h * 4 at most 1 GiB, so the UINT stride and buffer size
  // passed to CopyPixels cannot overflow.
  if (FAILED(converted->GetSize(&w, &h)) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(w);
  info.bmiHeader.biHeight = -static_cast<LONG>(h);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win32::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return;
  if (FAILED(converted->CopyPixels(nullptr, w * 4, w * h * 4, static_cast<BYTE*>(bits)))) return;
  // The members are set only after every step succeeded, so any failure leaves the default empty
  // picture.
  bitmap_ = std::move(bitmap);
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
}

void paintPlayerWindow(HDC dc, const PlayerAppearance& look, const LookPicture& picture, const PlayerView& view) {
  namespace L = player_layout;
  // Order matters: later steps paint over earlier ones.
  drawBackground(dc, L::kWidth, L::kHeight, look, picture);
  drawText(dc, L::kTitle, view.title, L::kTitleFont, look.textColor(), DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
  const Colour links = view.linkColour.value_or(look.textColor());
  drawLink(dc, L::kMinimise, L::kMinimiseText, L::kMinimiseFont, look, links, view.hot == L::Part::kMinimise);
  drawLink(dc, L::kClose, L::kCloseText, L::kCloseFont, look, links, view.hot == L::Part::kClose);
  // The borders go after the links because the top and right strips overlap the link boxes, which
  // reach from y 1 and to x 348.
  drawBorders(dc, L::kBorderStrips, look.borderColor());
  drawText(dc, L::kCaption, view.caption, L::kCaptionFont, look.textColor(), DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);

  const Colour backColours[3] = {look.barBackColor1(), look.barBackColor2(), look.barBackColor3()};
  RECT background = rectOf(L::kBarBackground);
  fillGradient(dc, background, look.barBackMode(), backColours);
  const Colour barColours[3] = {look.barColor1(), look.barColor2(), look.barColor3()};
  // The bar's gradient spans its visible part, as a label of that width draws it.
  Box bar = L::kBar;
  // Clamps the width to the bar: 400 gives 300, -5 gives 0.
  bar.width = view.barWidth < 0 ? 0 : view.barWidth > L::kBar.width ? L::kBar.width : view.barWidth;
  fillGradient(dc, rectOf(bar), look.barMode(), barColours);
  // The edge comes after both gradients so they cannot cover it; the one-pixel sunken line runs
  // just outside the bar, which starts one pixel inside the background box.
  DrawEdge(dc, &background, BDR_SUNKENOUTER, BF_RECT);

  drawText(dc, L::kAuthor, view.author, L::kAuthorFont, look.textColor(), DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
  drawPushButton(dc, L::kPlayButton, L::kPlayText, view.playEnabled, view.playPressed,
                 view.hot == L::Part::kPlay);
}

void paintPasswordDialog(HDC dc, const PlayerAppearance& look, const LookPicture& picture, const PasswordView& view) {
  namespace P = player_layout::password;
  namespace L = player_layout;
  drawBackground(dc, P::kWidth, P::kHeight, look, picture);
  drawText(dc, P::kTitle, view.title, L::kTitleFont, look.textColor(), DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
  // The close link here always uses the look's text colour; there is no minimise link, bar or play
  // button.
  drawLink(dc, P::kClose, L::kCloseText, L::kCloseFont, look, look.textColor(), view.closeHot);
  drawBorders(dc, P::kBorderStrips, look.borderColor());
  drawText(dc, P::kPrompt, view.prompt, L::kCaptionFont, look.textColor(), DT_LEFT | DT_VCENTER);
  drawText(dc, P::kNote, view.note, L::kCaptionFont, look.textColor(), DT_LEFT | DT_VCENTER);
}

}  // namespace look
