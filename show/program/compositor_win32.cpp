// Putting pictures on the show's window with GDI.
#include "show/program/compositor_win32.h"

#include <algorithm>

#include "core/text/gbk_text_win32.h"
#include "show/program/show_drawing_win32.h"

namespace show::program {
namespace {

// The end screen's line is this share of the screen's height.
constexpr int kEndTextShare = 30;

}  // namespace

void drawPicture(HDC dc, HBITMAP picture, const RECT& slideRect, const PixelRect& at, const PixelRect& clip,
                 double alpha) {
  // Nothing is drawn for a null picture, an empty placement or clip, or an alpha of zero or less.
  if (!picture || at.width <= 0 || at.height <= 0 || clip.width <= 0 || clip.height <= 0 || alpha <= 0) return;
  BITMAP info{};
  if (!GetObjectW(picture, sizeof info, &info)) return;
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  // The previous object is selected back at the end so the picture is not left selected in the
  // memory DC.
  HGDIOBJ old = SelectObject(source.get(), picture);
  // SaveDC and RestoreDC bracket the two clip intersections, giving the caller's clip region back
  // unchanged.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, slideRect.left, slideRect.top, slideRect.right, slideRect.bottom);
  // The second clip is clip offset by the slide's origin, intersected with the first, so drawing
  // never leaves slideRect.
  IntersectClipRect(dc, slideRect.left + clip.x, slideRect.top + clip.y, slideRect.left + clip.x + clip.width,
                    slideRect.top + clip.y + clip.height);
  const int x = slideRect.left + at.x, y = slideRect.top + at.y;
  // A plain copy only when fully opaque and at the bitmap's own size; otherwise GdiAlphaBlend
  // stretches the whole bitmap into at with one constant alpha.
  if (alpha >= 1 && at.width == info.bmWidth && at.height == info.bmHeight) {
    BitBlt(dc, x, y, at.width, at.height, source.get(), 0, 0, SRCCOPY);
  } else {
    // Alpha 0.5 gives 127.5 + 0.5 = 128; AlphaFormat 0 ignores the bitmap's own per-pixel alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5), 0};
    GdiAlphaBlend(dc, x, y, at.width, at.height, source.get(), 0, 0, info.bmWidth, info.bmHeight, blend);
  }
  RestoreDC(dc, saved);
  SelectObject(source.get(), old);
}

void drawEndText(HDC dc, const RECT& client, std::string_view gbkText) {
  // A 1080-pixel client gives 36-pixel text; under 360 pixels the 12-pixel floor applies.
  const int height = std::max(12, static_cast<int>(client.bottom - client.top) / kEndTextShare);
  // The negative height asks GDI for that character height rather than cell height.
  UniqueResource<HFONT, DeleteObject> font(CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                                       CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Microsoft YaHei"));
  // When the font cannot be made the DC's current font is used and nothing is restored afterwards.
  HGDIOBJ old = font ? SelectObject(dc, font.get()) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // The box runs from one text height below the top to three, so the single line sits one line
  // down from the top.
  RECT line{client.left, client.top + height, client.right, client.top + 3 * height};
  const std::wstring text = gbk::wideOrEmpty(gbkText);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
}

}  // namespace show::program
