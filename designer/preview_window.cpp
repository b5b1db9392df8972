// The preview window, its place beside the main window, and how it draws a look.
#include "designer/preview_window.h"

#include "core/look/player_layout.h"

using ui::Kind;

PreviewWindow::PreviewWindow(ui::Window& w) : window(w), UI_BIND(w, 绘图框_预览) {
  绘图框_预览.setPainter([this](std::uintptr_t dc, int width, int height) { painter.paint(dc, width, height); });
}

namespace {

namespace L = player_layout;

constexpr ui::Colour kDesignBack = ui::rgb(150, 200, 255);  // seen only until the first drawing

PreviewLine lineOf(const L::Box& box, const L::FontSpec& spec) {
  // The layout asks for fonts as LOGFONT does, by a negative character height.
  return PreviewLine{ui::Font{std::string(spec.face), spec.height < 0 ? -spec.height : spec.height, spec.bold},
                     box.width};
}

}  // namespace

ui::WindowTemplate previewWindowTemplate() {
  ui::WindowTemplate t;
  // Borderless, not movable by the user, hidden until the skin page shows it.
  t.window = ui::control(Kind::kWindow, "PreviewWindow").at(0, 0, L::kWidth, L::kHeight).back(kDesignBack).hidden();
  t.add(ui::control(Kind::kPaintBox, "绘图框_预览").at(0, 0, L::kWidth, L::kHeight).back(kDesignBack));
  return t;
}

PreviewLine previewTitleLine() { return lineOf(L::kTitle, L::kTitleFont); }
PreviewLine previewAuthorLine() { return lineOf(L::kAuthor, L::kAuthorFont); }

ScreenPlace previewPlaceAtCreation(const PreviewPlaceInputs& in) {
  return ScreenPlace{in.anchorLeft + in.mainLeft + 2, in.anchorTop + in.mainTop + in.pagesTop};
}

ScreenPlace previewPlaceAfterMove(const PreviewPlaceInputs& in) {
  return ScreenPlace{in.anchorLeft + in.mainLeft, in.anchorTop + in.mainTop + in.pagesTop};
}

void drawPreview(PreviewWindow& preview, const PlainPlayerAppearance& look, const PreviewTexts& texts) {
  preview.painter.show(look, texts);
  // The title names the drawing for tools that read the screen.
  preview.绘图框_预览.setText(texts.title);
  preview.绘图框_预览.redraw();
}
