// The pack-progress page (last page of 高级选择夹1): its controls, its template, how it shows the
// reports of a run, and its buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/pack/pack_job.h"
#include "ui/desktop.h"
#include "ui/window.h"
#include "ui/window_template.h"

struct App;

struct PackProgressPage {
  explicit PackProgressPage(ui::Window& window);
  ui::Label 标签_打包广告标题;
  ui::WebBrowser 超文本浏览框_打包广告;
  ui::Hyperlink 超级链接框_浏览器打开广告1;
  ui::Label 标签_打包进度提示;
  ui::Label 标签_打包进度背景;
  ui::Label 标签_打包进度;
  ui::PictureButton 按钮_运行打包文件;
  ui::PictureButton 按钮_暂停打包;
  ui::PictureButton 按钮_打开文件目录;
  ui::PictureButton 按钮_停止打包;
  ui::PictureButton 按钮_返回;
};

// The page's controls, children of the page control pageControl on page index page.
std::vector<ui::ControlSpec> packProgressPageTemplate(std::string_view pageControl, int page);

// Texts of the page besides those a run reports.
namespace progress_text {
inline constexpr std::string_view kPacking = "打包中...";
inline constexpr std::string_view kPaused = "暂停";
inline constexpr std::string_view kConfirmStop = "真的要停止打包吗?";
}  // namespace progress_text

// Full width of the progress bar, which lies 1 pixel inside its 722-pixel background.
inline constexpr int kProgressFullWidth = 720;

// The bar's width for a run that is fraction done: truncated toward zero, within the background.
int progressBarWidth(double fraction);

// The edit boxes a run disables while it works; those not (yet) in the window are left out.
inline constexpr std::string_view kJobEditBoxes[] = {"编辑框_作者", "编辑框_密码", "编辑框_底图路径",
                                                     "编辑框_程序标题", "编辑框_再次输入密码"};

// What the page shows of a run, from the reports of its job (on the job's thread) and of the
// session's stop (on the thread that stopped it).
class PackProgressReport final : public PackJobEvents {
 public:
  explicit PackProgressReport(App& app);

  // The edit boxes are disabled while the steps run.
  void started() override;
  void progress(double fraction) override;
  void caption(std::string_view text) override;
  // The page shows the finished run: the completion buttons, the edit boxes usable again, and
  // packPageActive stays 1 until Return.
  void finished() override;
  void failed(std::string_view message, const Failure& detail) override;
  // Back to the pack page (when the progress page was showing), an empty bar, the edit boxes
  // usable, Pause ready for the next run, packPageActive 0.
  void stopped() override;

 private:
  void setEditBoxesEnabled(bool enabled);

  App& app_;
  std::vector<ui::EditBox> editBoxes_;
};

// The main window's taskbar button shows state with the bar's present width.
void showTaskbarProgress(App& app, ui::TaskbarState state);

// Shows Return, Open folder and Run output in place of Stop and Pause.
void showCompletionButtons(PackProgressPage& page);

// Binds the page's buttons while the main window loads.
void bindPackProgressPage(App& app);
// 按钮_暂停打包: pauses or resumes the run; the button's look and the caption follow.
void togglePause(App& app);
// Gives 按钮_暂停打包 the look for the session's state: 继续 while paused, 暂停 otherwise.
void showPauseLook(App& app);
// 按钮_停止打包: asks first; Yes stops the run.
void confirmStop(App& app);
// 按钮_返回.
void returnToPackPage(App& app);
