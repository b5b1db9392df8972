// The preview window: the player's 350 x 150 window over the skin page, drawn by the player's own
// painter; its template, where it goes on the screen, and the one routine that draws a look on it.
#pragma once

#include "core/look/player_look.h"
#include "designer/look_model.h"
#include "designer/preview_painter.h"
#include "ui/window.h"
#include "ui/window_template.h"

struct PreviewWindow {
  explicit PreviewWindow(ui::Window& window);
  ui::Window& window;
  ui::PaintBox 绘图框_预览;  // covers the whole window
  PreviewPainter painter;
};

ui::WindowTemplate previewWindowTemplate();

// The note the preview shows where the player shows its progress caption.
inline constexpr std::string_view kPreviewNote = "本窗口为预览窗口，无实际功能";

// A line of text of the player's window: the font it is drawn in and the width it has.
struct PreviewLine {
  ui::Font font;
  int width;
};
PreviewLine previewTitleLine();
PreviewLine previewAuthorLine();

// What the preview's place is computed from: the main window's screen place, the anchor label's
// place on the main page control, and that page control's top in the main window.
struct PreviewPlaceInputs {
  int mainLeft;
  int mainTop;
  int anchorLeft;
  int anchorTop;
  int pagesTop;
};

struct ScreenPlace {
  int left;
  int top;
  bool operator==(const ScreenPlace&) const = default;
};

// Where the preview goes when it is made, and after the main window moved: the first lies 2
// pixels further right than the second.
ScreenPlace previewPlaceAtCreation(const PreviewPlaceInputs& in);
ScreenPlace previewPlaceAfterMove(const PreviewPlaceInputs& in);

// Draws look and texts on the preview. Everything the preview shows of a look comes from here.
void drawPreview(PreviewWindow& preview, const PlainPlayerAppearance& look, const PreviewTexts& texts);
