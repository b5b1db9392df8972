// The pack-progress page: places and looks of its controls, what it shows of a run, its buttons.
#include "app/pack_progress_page.h"

#include <algorithm>

#include "app/app.h"
#include "app/button_pictures.h"
#include "core/base/message_box.h"
#include "online/page_texts.h"

using ui::Kind;
using ui::rgb;

PackProgressPage::PackProgressPage(ui::Window& w)
    : UI_BIND(w, 标签_打包广告标题),
      UI_BIND(w, 超文本浏览框_打包广告),
      UI_BIND(w, 超级链接框_浏览器打开广告1),
      UI_BIND(w, 标签_打包进度提示),
      UI_BIND(w, 标签_打包进度背景),
      UI_BIND(w, 标签_打包进度),
      UI_BIND(w, 按钮_运行打包文件),
      UI_BIND(w, 按钮_暂停打包),
      UI_BIND(w, 按钮_打开文件目录),
      UI_BIND(w, 按钮_停止打包),
      UI_BIND(w, 按钮_返回) {}

std::vector<ui::ControlSpec> packProgressPageTemplate(std::string_view pages, int page) {
  const ui::Colour barBack = rgb(245, 245, 245);
  return {
      ui::control(Kind::kLabel, "标签_打包广告标题").in(pages, page).at(35, 27, 712, 20),
      ui::control(Kind::kWebBrowser, "超文本浏览框_打包广告").in(pages, page).at(35, 48, 725, 330),
      // 16 pixels high rather than 11, so that its 12-pixel characters are not cut off at the bottom.
      // Its box overlaps the link's lower half; its texts end well left of the link, which is drawn
      // over it, so both read whole.
      ui::control(Kind::kLabel, "标签_打包进度提示").in(pages, page).at(40, 393, 712, 16).text("打包中..."),
      ui::control(Kind::kHyperlink, "超级链接框_浏览器打开广告1")
          .in(pages, page)
          .at(240, 384, 302, 20)
          .linkColours(rgb(0, 136, 255), rgb(0, 96, 192))
          .text(page_text::kOpenInBrowser),
      ui::control(Kind::kLabel, "标签_打包进度背景").in(pages, page).at(39, 416, 722, 17).back(barBack).sunken(),
      ui::control(Kind::kLabel, "标签_打包进度")
          .in(pages, page)
          .at(40, 417, 0, 15)
          .gradient(ui::kGradientTopToBottom, rgb(255, 255, 255), rgb(179, 217, 255), rgb(223, 239, 255)),
      ui::control(Kind::kPictureButton, "按钮_运行打包文件")
          .in(pages, page)
          .at(134, 448, 150, 32)
          .pictures(pictures::load("run_output"))
          .hidden(),
      // Its looks are program constants, given at start-up.
      ui::control(Kind::kPictureButton, "按钮_暂停打包").in(pages, page).at(262, 448, 80, 32),
      ui::control(Kind::kPictureButton, "按钮_打开文件目录")
          .in(pages, page)
          .at(352, 448, 100, 32)
          .pictures(pictures::load("locate_file"))
          .hidden(),
      ui::control(Kind::kPictureButton, "按钮_停止打包")
          .in(pages, page)
          .at(448, 448, 80, 32)
          .pictures(pictures::load("stop")),
      ui::control(Kind::kPictureButton, "按钮_返回")
          .in(pages, page)
          .at(536, 448, 100, 32)
          .pictures(pictures::load("return"))
          .hidden(),
  };
}

int progressBarWidth(double fraction) {
  // The small allowance keeps a fraction computed as w / 720 from landing just below w.
  return std::clamp(static_cast<int>(fraction * kProgressFullWidth + 1e-9), 0, kProgressFullWidth);
}

PackProgressReport::PackProgressReport(App& app) : app_(app) {
  for (std::string_view name : kJobEditBoxes) {
    if (auto box = app.main->window.find<ui::EditBox>(name)) editBoxes_.push_back(*box);
  }
}

void PackProgressReport::setEditBoxesEnabled(bool enabled) {
  for (ui::EditBox& box : editBoxes_) box.setDisabled(!enabled);
}

// The taskbar button follows the page's bar: the same width out of the same full width.
void showTaskbarProgress(App& app, ui::TaskbarState state) {
  app.toolkit.setTaskbarProgress(app.main->window, state, app.main->progress.标签_打包进度.width(), kProgressFullWidth);
}

void PackProgressReport::started() {
  setEditBoxesEnabled(false);
  showTaskbarProgress(app_, ui::TaskbarState::kNormal);
}

void PackProgressReport::progress(double fraction) {
  app_.main->progress.标签_打包进度.setWidth(progressBarWidth(fraction));
  // Reports run under the job's guard, which a paused job never holds: the run is going.
  showTaskbarProgress(app_, ui::TaskbarState::kNormal);
}

void PackProgressReport::caption(std::string_view text) { app_.main->progress.标签_打包进度提示.setText(text); }

void PackProgressReport::finished() {
  ui::PageControl pages = app_.main->高级选择夹1;
  pages.setCurrentPage(pages.pageCount() - 1);
  showCompletionButtons(app_.main->progress);
  setEditBoxesEnabled(true);
  app_.globals.packPageActive = 1;
  showTaskbarProgress(app_, ui::TaskbarState::kNone);
}

void PackProgressReport::failed(std::string_view message, const Failure&) {
  // The button shows the failure while its message is up; the stop that follows clears it.
  showTaskbarProgress(app_, ui::TaskbarState::kError);
  app_.toolkit.messageBox(message, kDefaultCaption, kMbOk);
}

void PackProgressReport::stopped() {
  ui::PageControl pages = app_.main->高级选择夹1;
  app_.globals.packPageActive = 0;
  if (pages.currentPage() == pages.pageCount() - 1) pages.setCurrentPage(kPackPage);
  app_.main->progress.标签_打包进度.setWidth(0);
  setEditBoxesEnabled(true);
  showPauseLook(app_);
  showTaskbarProgress(app_, ui::TaskbarState::kNone);
}

void showCompletionButtons(PackProgressPage& page) {
  page.按钮_返回.setVisible(true);
  page.按钮_打开文件目录.setVisible(true);
  page.按钮_运行打包文件.setVisible(true);
  page.按钮_停止打包.setVisible(false);
  page.按钮_暂停打包.setVisible(false);
}

void bindPackProgressPage(App& app) {
  PackProgressPage& page = app.main->progress;
  page.按钮_暂停打包.onClicked([&app] { togglePause(app); });
  page.按钮_停止打包.onClicked([&app] { confirmStop(app); });
  page.按钮_返回.onClicked([&app] { returnToPackPage(app); });
  // Both use the output path as its box holds it at the click.
  page.按钮_打开文件目录.onClicked([&app] {
    if (std::string path = app.main->pack.编辑框_输出路径.text(); !path.empty()) app.toolkit.desktop().showInFolder(path);
  });
  page.按钮_运行打包文件.onClicked([&app] {
    if (std::string path = app.main->pack.编辑框_输出路径.text(); !path.empty()) app.toolkit.desktop().startProgram(path);
  });
}

void togglePause(App& app) {
  PackSession& session = *app.packSession;
  bool pausing = !session.paused();
  if (pausing) {
    session.pause();
  } else {
    session.resume();
  }
  showPauseLook(app);
  app.main->progress.标签_打包进度提示.setText(pausing ? progress_text::kPaused : progress_text::kPacking);
  showTaskbarProgress(app, pausing ? ui::TaskbarState::kPaused : ui::TaskbarState::kNormal);
}

void showPauseLook(App& app) {
  app.main->progress.按钮_暂停打包.setPictures(app.packSession->paused() ? pictures::resumeLook()
                                                                           : pictures::pauseLook());
}

void confirmStop(App& app) {
  if (app.toolkit.messageBox(progress_text::kConfirmStop, kDefaultCaption, kMbYesNo) == kResultYes) {
    app.packSession->stop();
  }
}

void returnToPackPage(App& app) {
  app.main->高级选择夹1.setCurrentPage(kPackPage);
  app.globals.packPageActive = 0;
}
