// The MainWindow's template: frame, title bar, category strip, the ten pages and their contents.
#include "app/main_window.h"

using ui::Kind;
using ui::rgb;

// Initializers are listed in the members' declaration order, the order C++ runs them in.
MainWindow::MainWindow(ui::Window& w)
    : window(w),
      UI_BIND(w, 标题),
      UI_BIND(w, 最小化),
      UI_BIND(w, 关闭),
      UI_BIND(w, 调整上面背景),
      UI_BIND(w, 调整下面背景),
      UI_BIND(w, 调整右面背景),
      UI_BIND(w, 调整左面背景),
      UI_BIND(w, 画板1),
      UI_BIND(w, 外形框_分类),
      UI_BIND(w, 超级链接框_分类),
      UI_BIND(w, 高级选择夹1),
      UI_BIND(w, 拖放对象1),
      UI_BIND(w, 标签_官网载入进度),
      UI_BIND(w, 标签_广告载入进度),
      pack(w),
      progress(w),
      web(w) {}

namespace {

constexpr ui::Colour kSurface = rgb(250, 250, 250);
constexpr ui::Colour kEdge = rgb(192, 192, 192);
constexpr ui::Colour kLinkGrey = rgb(128, 128, 128);
constexpr ui::Colour kLinkHover = rgb(192, 192, 192);
// The same grey as the pack-progress page's bar background.
constexpr ui::Colour kBarBack = rgb(245, 245, 245);
// The page control's name; page contents are placed in it with .in(kPages, page).
constexpr const char* kPages = "高级选择夹1";

// A page-loading bar over its sunken background, starting empty.
void addLoadingBar(ui::WindowTemplate& t, const char* name, int page, int left, int top) {
  // The background is named after the bar with 背景 appended and sits one pixel further left, up and
  // right: for the ads bar at (8, 36) it is (7, 35, 780, 15) against the bar's (8, 36, 778, 14),
  // flush at the bottom.
  t.add(ui::control(Kind::kLabel, std::string(name) + "背景")
            .in(kPages, page)
            .at(left - 1, top - 1, 780, 15)
            .back(kBarBack)
            .sunken());
  // Same gradient as the pack-progress page's 标签_打包进度.
  t.add(ui::control(Kind::kLabel, name)
            .in(kPages, page)
            .at(left, top, 778, 14)
            .gradient(ui::kGradientTopToBottom, rgb(255, 255, 255), rgb(179, 217, 255), rgb(223, 239, 255)));
}

}  // namespace

ui::WindowTemplate mainWindowTemplate() {
  ui::WindowTemplate t;
  t.window = ui::control(Kind::kWindow, "MainWindow")
                 .at(0, 0, 800, 600)
                 .back(kSurface)
                 .position(ui::kPositionCentre)
                 .movableByBackground();

  // The grey edges come first; start-up raises them above everything else.
  t.add(ui::control(Kind::kLabel, "调整上面背景").at(0, 0, 800, 3).back(kEdge));
  // Each edge is 3 pixels: the bottom one starts at 600 - 3 = 597 and the right one at 800 - 3 =
  // 797.
  t.add(ui::control(Kind::kLabel, "调整下面背景").at(0, 597, 800, 3).back(kEdge));
  t.add(ui::control(Kind::kLabel, "调整右面背景").at(797, 0, 3, 600).back(kEdge));
  t.add(ui::control(Kind::kHyperlink, "调整左面背景").at(0, 0, 3, 600).back(kEdge));

  t.add(ui::control(Kind::kTransparentLabel, "标题")
            .at(11, 5, 248, 18)
            .text("Tervalo1.7 - Korvel工作室")
            .textColour(rgb(124, 124, 124))
            .fontHeight(16, true));
  // Minimise and close sit side by side, 752 + 23 = 775, ending at 798 inside the right edge.
  t.add(ui::control(Kind::kHyperlink, "最小化")
            .at(752, 2, 23, 23)
            .text("_")
            .font("华文行楷", 16, true)
            .linkColours(kLinkGrey, kLinkHover)
            .centred());
  t.add(ui::control(Kind::kHyperlink, "关闭")
            .at(775, 2, 23, 23)
            .text("×")
            .fontHeight(27)
            .linkColours(kLinkGrey, kLinkHover)
            .centred());
  // Hidden; addCategoryItem gives it an item's font to measure a caption's width.
  t.add(ui::control(Kind::kCanvas, "画板1").at(688, 8, 20, 20).hidden());

  t.add(ui::control(Kind::kShape, "外形框_分类").at(0, 25, 800, 80).outline(2, kEdge));
  // The template item: its tag 0 is the pack page's index, and addCategoryItem's copies take tags
  // 1, 2 and on, which openCategory turns into page numbers.
  t.add(ui::control(Kind::kHyperlink, "超级链接框_分类")
            .in("外形框_分类")
            .at(20, 15, 80, 50)
            .tag("0")
            .text("打包")
            .fontHeight(21)
            .linkColours(kLinkGrey, kLinkHover)
            .centred());

  // The captions' order gives the page indices of main_window.h, from 打包 at 0 to 打包中 at 9.
  t.add(ui::pageControl(kPages, {"打包", "皮肤设置", "官网", "检查更新", "更新介绍", "帮助", "广告", "赞助", "关于",
                                 "打包中"})
            .at(2, 104, 796, 494));
  t.add(packPageTemplate(kPages, kPackPage));
  addLoadingBar(t, "标签_官网载入进度", kSitePage, 8, 19);
  addLoadingBar(t, "标签_广告载入进度", kAdsPage, 8, 36);
  t.add(packProgressPageTemplate(kPages, kPackProgressPage));
  t.add(webPagesTemplate(kPages));

  t.add(ui::control(Kind::kDropTarget, "拖放对象1"));
  return t;
}
