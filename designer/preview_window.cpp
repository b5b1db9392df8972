// The preview window's controls, its place beside the main window, and how it draws a look.
#include "designer/preview_window.h"

using ui::Kind;
using ui::rgb;

PreviewWindow::PreviewWindow(ui::Window& w)
    : window(w),
      UI_BIND(w, 标题),
      UI_BIND(w, 最小化),
      UI_BIND(w, 关闭),
      UI_BIND(w, 标签_标签边框),
      UI_BIND(w, 标签_上边框),
      UI_BIND(w, 标签_下边框),
      UI_BIND(w, 标签_左边框),
      UI_BIND(w, 标签_右边框),
      UI_BIND(w, 标签_进度提示),
      UI_BIND(w, 标签_进度背景),
      UI_BIND(w, 标签_进度),
      UI_BIND(w, 标签_作者),
      UI_BIND(w, 按钮_播放) {}

namespace {

constexpr ui::Colour kDesignBack = rgb(150, 200, 255);  // replaced by the first preset at creation
constexpr ui::Colour kDesignBorder = rgb(111, 183, 255);
constexpr ui::Colour kLinkGrey = rgb(128, 128, 128);
constexpr ui::Colour kLinkHover = rgb(192, 192, 192);
constexpr ui::Colour kLinkBack = rgb(250, 250, 250);
constexpr const char* kFace = "微软雅黑";

ui::ControlSpec border(std::string_view name, int left, int top, int width, int height) {
  return ui::control(Kind::kLabel, name).at(left, top, width, height).back(kDesignBorder);
}

ui::ControlSpec titleLink(std::string_view name, int left, std::string_view text, std::string_view face, int height) {
  return ui::control(Kind::kHyperlink, name)
      .at(left, 1, 20, 20)
      .text(text)
      .font(face, height, true)
      .linkColours(kLinkGrey, kLinkHover)
      .back(kLinkBack)
      .centred();
}

}  // namespace

ui::WindowTemplate previewWindowTemplate() {
  ui::WindowTemplate t;
  // Borderless, not movable by the user, hidden until the skin page shows it.
  t.window = ui::control(Kind::kWindow, "PreviewWindow")
                 .at(0, 0, 350, 150)
                 .back(kDesignBack)
                 .backPicture(ui::kPictureStretched)
                 .hidden();
  t.add(ui::control(Kind::kTransparentLabel, "标题").at(8, 2, 300, 20).text(kDefaultPlayerTitle).font(kFace, 14, true));
  t.add(titleLink("最小化", 308, "_", "华文中宋", 16));
  t.add(titleLink("关闭", 328, "×", kFace, 21));
  t.add(border("标签_标签边框", 0, 21, 350, 2));
  t.add(border("标签_上边框", 0, 0, 350, 2));
  t.add(border("标签_下边框", 0, 148, 350, 2));
  t.add(border("标签_左边框", 0, 0, 2, 150));
  t.add(border("标签_右边框", 348, 0, 2, 150));
  t.add(ui::control(Kind::kTransparentLabel, "标签_进度提示").at(24, 32, 300, 18).text(kPreviewNote).font(kFace, 12));
  // The bar and its background have no background of their own: where a gradient colour is
  // transparent, what lies beneath shows.
  t.add(ui::control(Kind::kLabel, "标签_进度背景")
            .at(23, 55, 302, 27)
            .back(ui::kTransparentColour)
            .sunken()
            .gradient(ui::kGradientTopToBottom, rgb(236, 236, 236), rgb(255, 255, 255), rgb(236, 236, 236)));
  // Half full, as a running player shows it.
  t.add(ui::control(Kind::kLabel, "标签_进度")
            .at(24, 56, 150, 25)
            .back(ui::kTransparentColour)
            .gradient(ui::kGradientTopToBottom, rgb(150, 200, 255), rgb(155, 185, 255), rgb(119, 187, 255)));
  t.add(ui::control(Kind::kTransparentLabel, "标签_作者").at(24, 102, 100, 18).text("作者").font(kFace, 12));
  t.add(ui::control(Kind::kButton, "按钮_播放").at(132, 96, 80, 32).text("播放"));
  return t;
}

ScreenPlace previewPlaceAtCreation(const PreviewPlaceInputs& in) {
  return ScreenPlace{in.anchorLeft + in.mainLeft + 2, in.anchorTop + in.mainTop + in.pagesTop};
}

ScreenPlace previewPlaceAfterMove(const PreviewPlaceInputs& in) {
  return ScreenPlace{in.anchorLeft + in.mainLeft, in.anchorTop + in.mainTop + in.pagesTop};
}

void drawPreview(PreviewWindow& p, const PlainPlayerAppearance& look, const PreviewTexts& texts) {
  ui::WindowControl window = p.window.self();
  window.setBackColour(look.backColorValue);
  window.setBackPicture(look.backPictureValue);
  for (ui::Hyperlink link : {p.最小化, p.关闭}) {
    link.setBackColour(look.backColorValue);
    // The hover colour stays the links' own.
    link.setTextColour(look.textColorValue);
  }
  for (ui::Label edge : {p.标签_右边框, p.标签_左边框, p.标签_下边框, p.标签_上边框, p.标签_标签边框}) {
    edge.setBackColour(look.borderColorValue);
  }
  for (ui::TransparentLabel line : {p.标题, p.标签_作者, p.标签_进度提示}) line.setTextColour(look.textColorValue);
  p.标签_进度.setGradient(ui::Gradient{look.barModeValue, {look.barColorValues[0], look.barColorValues[1],
                                                          look.barColorValues[2]}});
  p.标签_进度背景.setGradient(ui::Gradient{look.barBackModeValue, {look.barBackColorValues[0],
                                                                  look.barBackColorValues[1],
                                                                  look.barBackColorValues[2]}});
  p.标题.setText(texts.title);
  p.标签_作者.setText(texts.author);
}
