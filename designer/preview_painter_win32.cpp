// The preview drawn with the player's painter: at the player's own size into a bitmap, then onto
// the screen at the preview's size.
#include <windows.h>

#include "core/look/look_painter_win32.h"
#include "core/look/player_layout.h"
#include "designer/preview_painter.h"
#include "designer/preview_window.h"
#include "ui/win32/win32_resources.h"

using ui::win32ui::Selection;
using ui::win32ui::UniqueBitmap;
using ui::win32ui::UniqueMemoryDc;

// Keeps the bytes the picture was decoded from, so show can tell a new picture from the same one.
struct PreviewPainter::Native {
  ByteSet pictureBytes;
  look::LookPicture picture;
};

PreviewPainter::PreviewPainter() : native_(std::make_unique<Native>()) {}
PreviewPainter::~PreviewPainter() = default;

void PreviewPainter::show(const PlainPlayerAppearance& look, const PreviewTexts& texts) {
  look_ = look;
  texts_ = texts;
  // Only a change of the picture's bytes decodes again; colour and text changes reuse the decoded
  // picture.
  if (native_->pictureBytes == look.backPictureValue) return;
  native_->pictureBytes = look.backPictureValue;
  native_->picture = look::LookPicture(native_->pictureBytes);
}

void PreviewPainter::paint(std::uintptr_t deviceContext, int width, int height) const {
  namespace L = player_layout;
  HDC target = reinterpret_cast<HDC>(deviceContext);
  UniqueMemoryDc memory(CreateCompatibleDC(target));
  // The bitmap always has the player's own size, whatever size the preview is drawn at.
  UniqueBitmap canvas(CreateCompatibleBitmap(target, L::kWidth, L::kHeight));
  // If either cannot be created nothing is drawn, leaving what the target already holds.
  if (!memory || !canvas) return;
  Selection drawing = ui::win32ui::select(memory.get(), canvas.get());
  look::PlayerView view;
  view.title = texts_.title;
  view.caption = std::string(kPreviewNote);
  view.author = texts_.author;
  view.barWidth = L::kPreviewBarWidth;
  view.linkColour = texts_.linkColour;
  view.hot = hot_;
  look::paintPlayerWindow(memory.get(), look_, native_->picture, view);
  // At the player's size the pixels are copied one to one.
  if (width == L::kWidth && height == L::kHeight) {
    BitBlt(target, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
    return;
  }
  SetStretchBltMode(target, HALFTONE);
  // HALFTONE stretching needs the brush origin reset after the mode is set.
  SetBrushOrgEx(target, 0, 0, nullptr);
  StretchBlt(target, 0, 0, width, height, memory.get(), 0, 0, L::kWidth, L::kHeight, SRCCOPY);
}
