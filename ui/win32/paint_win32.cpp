// Drawing of the custom-drawn kinds, fonts and pictures for the Win32 backend.
#include <windows.h>
#include <wincodec.h>

#include <atomic>
#include <map>
#include <vector>
#include <mutex>
#include <tuple>

#include "core/text/gbk_text_win32.h"
#include "ui/win32/win32_ui.h"

namespace ui::win32ui {

// Text is GBK-encoded on the program's side, and text that fails to convert becomes empty.
std::wstring wide(std::string_view gbkText) { return gbk::wideOrEmpty(gbkText); }

std::string narrow(std::wstring_view wideText) {
  std::string out;
  // Like wide, a failed conversion gives an empty string, not a partial one.
  return gbk::wideToGbk(wideText, out) ? out : std::string();
}

namespace {
// Atomic, so any thread can read the scale while another sets it. It starts at 96, the unscaled
// value.
std::atomic<int> dpiNow{96};
}  // namespace

int screenDpi() { return dpiNow.load(); }
// A zero or negative value falls back to 96, so scaling never divides by or multiplies with zero.
void setScreenDpi(int dpi) { dpiNow.store(dpi > 0 ? dpi : 96); }

int systemDpi() {
  // GetDpiForSystem exists from Windows 10 on; older systems tell through the screen's device context.
  using GetDpiForSystemFn = UINT(WINAPI*)();
  HMODULE user = GetModuleHandleW(L"user32.dll");
  // Looked up at run time so that the program still loads on systems whose user32 lacks the
  // function.
  auto forSystem = user ? reinterpret_cast<GetDpiForSystemFn>(
                              reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem")))
                        : nullptr;
  if (forSystem) return static_cast<int>(forSystem());
  UniqueWindowDc screen = windowDc(nullptr);
  // Without the function, the screen's LOGPIXELSY is used, and 96 if even that cannot be read.
  int dpi = screen ? GetDeviceCaps(screen.get().dc, LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

int windowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  HMODULE user = GetModuleHandleW(L"user32.dll");
  auto forWindow = user ? reinterpret_cast<GetDpiForWindowFn>(
                              reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                        : nullptr;
  // GetDpiForWindow answers 0 for a window it cannot tell about. Both that and a missing function
  // fall back to the system's value.
  UINT dpi = forWindow ? forWindow(hwnd) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : systemDpi();
}

HFONT fontFor(const Font& font) {
  static std::mutex mutex;
  // The cache is keyed by name, scaled height and weight, so a change in screen scale makes new
  // fonts beside the old ones. The handles stay in the map for the rest of the program, which
  // keeps returned handles valid.
  static std::map<std::tuple<std::string, int, bool>, UniqueFont> fonts;
  // The lock covers both the lookup and the insertion, so two threads asking for the same font get
  // one handle.
  std::lock_guard lock(mutex);
  int height = scaled(font.height);
  auto key = std::make_tuple(font.name, height, font.bold);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second.get();
  LOGFONTW lf{};
  lf.lfHeight = -height;  // a negative height asks for the character height, not the cell
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  std::wstring name = wide(font.name);
  // lstrcpynW stops at LF_FACESIZE, terminator included, so a longer name is cut off, not overrun.
  lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
  return fonts.emplace(key, UniqueFont(CreateFontIndirectW(&lf))).first->second.get();
}

namespace {

// Counts attempts with non-empty bytes, failed decodes included. picturesDecoded reads it.
std::atomic<std::size_t> decodeCount{0};

}  // namespace

DecodedPicture decodePicture(const ByteSet& bytes) {
  if (bytes.empty()) return {};
  ++decodeCount;
  // A factory per picture: pictures are decoded only when they change, and no factory outlives
  // the thread's COM.
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> converted;
  // Each step needs the one before. The first failure returns an empty picture, and only frame 0
  // of a multi-frame picture is used.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              putVoid(factory))) ||
      FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) ||
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.put()))) {
    return {};
  }
  UINT w = 0, h = 0;
  if (FAILED(converted->GetSize(&w, &h)) || w == 0 || h == 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(w);
  // A negative height makes the DIB's first row the top, matching the row order CopyPixels writes.
  info.bmiHeader.biHeight = -static_cast<LONG>(h);  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // The stride is 4 bytes times the width, and the whole buffer is width times height times 4. For
  // a 10×5 picture that is a stride of 40 and 200 bytes.
  if (!bitmap || FAILED(converted->CopyPixels(nullptr, w * 4, w * h * 4, static_cast<BYTE*>(bits)))) return {};
  return DecodedPicture{std::move(bitmap), static_cast<int>(w), static_cast<int>(h)};
}

std::size_t picturesDecoded() { return decodeCount; }

void fillSolid(HDC dc, const RECT& rect, Colour colour) {
  // Only the low 24 bits count, so any flag in the colour's top byte is ignored. The stock DC
  // brush avoids making a brush per fill.
  SetDCBrushColor(dc, colour & 0xFFFFFF);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

namespace {

TRIVERTEX vertex(LONG x, LONG y, Colour c) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  // Each 8-bit channel moves to the top of GradientFill's 16-bit one. For example, 0xFF becomes
  // 0xFF00.
  v.Red = static_cast<COLOR16>(GetRValue(c) << 8);
  v.Green = static_cast<COLOR16>(GetGValue(c) << 8);
  v.Blue = static_cast<COLOR16>(GetBValue(c) << 8);
  return v;
}

}  // namespace

void fillGradient(HDC dc, const RECT& r, const Gradient& g) {
  const bool vertical = g.mode == kGradientTopToBottom;
  // Two bands meet in the middle: first to second colour, then second to third.
  LONG mid = vertical ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
  TRIVERTEX v[4];
  if (vertical) {
    v[0] = vertex(r.left, r.top, g.colours[0]);
    v[1] = vertex(r.right, mid, g.colours[1]);
    v[2] = vertex(r.left, mid, g.colours[1]);
    v[3] = vertex(r.right, r.bottom, g.colours[2]);
  } else {
    v[0] = vertex(r.left, r.top, g.colours[0]);
    v[1] = vertex(mid, r.bottom, g.colours[1]);
    v[2] = vertex(mid, r.top, g.colours[1]);
    v[3] = vertex(r.right, r.bottom, g.colours[2]);
  }
  // Each band pairs a top-left vertex with a bottom-right one: 0 with 1, then 2 with 3.
  GRADIENT_RECT bands[2] = {{0, 1}, {2, 3}};
  GradientFill(dc, v, 4, bands, 2, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

std::vector<RECT> pageTabs(HDC dc, const ControlProps& p) {
  std::vector<RECT> tabs;
  Selection font = select(dc, fontFor(p.font));
  // The first tab starts 2 pixels in. Each tab is its title's width plus scaled(16), and the next
  // starts where it ends. At 96 dpi, a 40-pixel title gives a tab from 2 to 58.
  int x = 2;
  for (const std::string& item : p.items) {
    std::wstring title = wide(item);
    SIZE size{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
    tabs.push_back(RECT{x, 2, x + size.cx + scaled(16), scaled(kPageHeaderHeight)});
    x = tabs.back().right;
  }
  return tabs;
}

namespace {

Colour blend(Colour from, Colour to, double share) {
  auto channel = [&](int shift) {
    // For each channel the result is a + (b − a) × share, truncated. With 0 and 200 at a share of
    // 0.6, that gives 120.
    int a = static_cast<int>(from >> shift & 0xFF), b = static_cast<int>(to >> shift & 0xFF);
    return static_cast<Colour>(a + (b - a) * share) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

void drawText(HDC dc, RECT rect, const ControlProps& p, Colour colour, UINT format) {
  std::wstring text = wide(p.text);
  // Empty text returns before any font is selected.
  if (text.empty()) return;
  Selection font = select(dc, fontFor(p.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour & 0xFFFFFF);
  // Centred text is one line and vertically centred. Any other alignment wraps at word breaks from
  // the top left.
  UINT align = p.textAlign == kAlignCentre ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : DT_LEFT | DT_WORDBREAK;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, align | format | DT_NOPREFIX);
}

void drawPicture(HDC dc, const RECT& client, const DecodedPicture& picture) {
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  Selection bitmap = select(source.get(), picture.bitmap.get());
  // Smooth filtering when the picture is drawn larger or smaller than it is (a scaled screen).
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // The whole picture is stretched to the client area whatever its own proportions.
  StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, picture.width, picture.height, SRCCOPY);
}

void paintPageControl(HDC dc, const RECT& client, const ControlProps& p) {
  fillSolid(dc, client, p.backColour);
  if (p.hideHeaders) return;
  Selection font = select(dc, fontFor(p.font));
  SetBkMode(dc, TRANSPARENT);
  // The tabs are measured with the same font that draws their titles, so titles fit their tabs.
  std::vector<RECT> tabs = pageTabs(dc, p);
  // The pages' body framed, open under the current page's tab.
  RECT body{client.left, client.top + scaled(kPageHeaderHeight) - 1, client.right, client.bottom};
  UniqueBrush frame(CreateSolidBrush(rgb(190, 190, 190)));
  FrameRect(dc, &body, frame.get());
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    RECT tab = tabs[i];
    std::wstring title = wide(p.items[i]);
    // Only the current page's tab takes the page colour, and the others a light grey.
    fillSolid(dc, tab, static_cast<int>(i) == p.currentPage ? p.backColour : rgb(235, 235, 235));
    DrawEdge(dc, &tab, BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
    SetTextColor(dc, 0);
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (static_cast<int>(i) == p.currentPage) {
      // The body's top line is painted over under the current tab, joining tab and page.
      RECT opening{tab.left + 1, body.top, tab.right - 1, body.top + 1};
      fillSolid(dc, opening, p.backColour);
    }
  }
}

void paintColourPicker(HDC dc, const RECT& client, const ControlProps& p, bool hot) {
  fillSolid(dc, client, p.disabled ? rgb(240, 240, 240) : rgb(255, 255, 255));
  // 16 pixels are kept at the right for the arrow.
  RECT swatch{3, 3, client.right - 16, client.bottom - 3};
  if (p.colour == kTransparentColour) {
    fillSolid(dc, swatch, rgb(255, 255, 255));
    ControlProps label = p;
    // The label text is shown on white for the transparent colour.
    label.text = "透明";
    label.textAlign = kAlignCentre;
    drawText(dc, swatch, label, rgb(96, 96, 96), 0);
  } else {
    fillSolid(dc, swatch, p.colour);
  }
  FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  // The drop-down arrow.
  POINT arrow[3] = {{client.right - 12, client.bottom / 2 - 2}, {client.right - 5, client.bottom / 2 - 2},
                    {client.right - 8, client.bottom / 2 + 2}};
  {
    Selection brush = select(dc, GetStockObject(DC_BRUSH));
    Selection pen = select(dc, GetStockObject(NULL_PEN));
    SetDCBrushColor(dc, p.disabled ? rgb(160, 160, 160) : rgb(64, 64, 64));
    Polygon(dc, arrow, 3);
  }
  RECT frame = client;
  DrawEdge(dc, &frame, hot && !p.disabled ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
}

void paintLabel(HDC dc, const RECT& client, const ControlProps& p) {
  fillSolid(dc, client, p.backColour);
  // The background is filled first, and the gradient, when set, paints over it.
  if (p.gradient.mode != kGradientNone) fillGradient(dc, client, p.gradient);
  RECT text = client;
  drawText(dc, text, p, p.textColour, 0);
  if (p.border == kBorderSunken) {
    RECT edge = client;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  }
}

// The picture for the mouse's state (pressed, hot, normal), the normal one where that is missing,
// and a plain raised button where there is none.
void paintPictureButton(HDC dc, const RECT& client, const PaintState& s) {
  auto usable = [&](int look) { return s.pictures[look] && s.pictures[look]->bitmap.valid(); };
  // Look 2 needs the button both pressed and hot. Pressed with the mouse outside gives the normal
  // look 0.
  int look = s.pressed && s.hot ? 2 : s.hot ? 1 : 0;
  if (!usable(look)) look = 0;
  if (usable(look)) {
    drawPicture(dc, client, *s.pictures[look]);
    return;
  }
  fillSolid(dc, client, rgb(236, 236, 236));
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
}

}  // namespace

void paintControl(HDC dc, const RECT& client, Kind kind, const ControlProps& p, const PaintState& s) {
  switch (kind) {
    case Kind::kLabel:
      paintLabel(dc, client, p);
      return;
    case Kind::kTransparentLabel:
      // The surround colour fills the client area, so the label looks as if drawn on what lies
      // around it.
      fillSolid(dc, client, s.surround);
      drawText(dc, client, p, p.textColour, 0);
      return;
    case Kind::kHyperlink: {
      fillSolid(dc, client, p.backColour);
      // A disabled link is greyed: its colour most of the way to its background.
      Colour ink = p.disabled ? blend(p.textColour, p.backColour, 0.6) : s.hot ? p.hoverColour : p.textColour;
      drawText(dc, client, p, ink, 0);
      return;
    }
    case Kind::kShape: {
      fillSolid(dc, client, p.backColour);
      UniqueBrush brush(CreateSolidBrush(p.borderColour & 0xFFFFFF));
      // Each ring is drawn one pixel further in. A width of zero or less draws no border.
      for (int i = 0; i < p.borderWidth; ++i) {
        RECT ring{client.left + i, client.top + i, client.right - i, client.bottom - i};
        FrameRect(dc, &ring, brush.get());
      }
      return;
    }
    case Kind::kPageControl:
      paintPageControl(dc, client, p);
      return;
    case Kind::kPictureButton:
      paintPictureButton(dc, client, s);
      return;
    case Kind::kColourPicker:
      paintColourPicker(dc, client, p, s.hot);
      return;
    case Kind::kWebBrowser: {
      // Seen only where the browser control could not be created: an empty panel.
      fillSolid(dc, client, rgb(255, 255, 255));
      return;
    }
    // Any other kind gets only its background.
    default:
      fillSolid(dc, client, p.backColour);
      return;
  }
}

}  // namespace ui::win32ui
