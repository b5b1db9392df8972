// The designer's handlers: the preview's place and look, the skin page's settings, the skin
// category's opening and leaving, and the interface-mode list.
#include "designer/designer.h"

#include "core/look/player_layout.h"
#include "core/os/os.h"
#include "core/pack/pack_options.h"

namespace {

// The skin category's item in the category bar carries this tag.
constexpr int kSkinCategoryTag = 1;

// A file that cannot be read, or is larger than a background picture may be, gives no picture.
ByteSet readPicture(const std::string& path) {
  // valueOr turns any failed read into an empty ByteSet, the same value clearPicture sets, so an
  // unreadable path and no path leave the look alike and the preview draws no picture.
  return os::readWholeFile(path, kBackPictureReadLimit).valueOr(ByteSet());
}

}  // namespace

// The constructor does not load the preview; bindHandlers runs in the body, after page_ and look_
// exist, because its lambdas capture this and reach both.
Designer::Designer(ui::Toolkit& toolkit, ui::Window& main, std::atomic<int>& playerOpacity)
    : toolkit_(toolkit), main_(main), page_(main), look_(playerOpacity) {
  bindHandlers();
}

void Designer::bindHandlers() {
  SkinPage& p = page_;
  // Wraps a handler that takes no arguments into the toolkit's event callback and drops the
  // EventArgs; f is copied into the callback, so the temporary lambdas passed below may go out of
  // scope.
  auto on = [](ui::Control control, ui::Event event, auto f) {
    control.on(event, [f](const ui::EventArgs&) { f(); });
  };
  using ui::Event;
  // Bound before any preview exists; followMainWindow returns at once while preview_ is null.
  on(main_.self(), Event::kPositionChanged, [this] { followMainWindow(); });
  on(p.组合框_选择皮肤, Event::kItemSelected, [this] { chooseSkin(); });
  on(p.组合框_透明度, Event::kItemSelected, [this] { chooseOpacity(); });
  on(p.颜色选择器_底色, Event::kColourChanged, [this] { look_.setBackColor(page_.颜色选择器_底色.colour()); });
  on(p.颜色选择器_字体颜色, Event::kColourChanged, [this] { look_.setTextColor(page_.颜色选择器_字体颜色.colour()); });
  on(p.颜色选择器_边框颜色, Event::kColourChanged, [this] { look_.setBorderColor(page_.颜色选择器_边框颜色.colour()); });
  // Any one of the three bar pickers sends all three colours, because setBarColors takes the full
  // triple; unchanged pickers compare equal and only the changed slot counts.
  for (ui::ColourPicker bar : {p.颜色选择器_进度条渐变颜色一, p.颜色选择器_进度条渐变颜色二, p.颜色选择器_进度条渐变颜色三}) {
    on(bar, Event::kColourChanged, [this] { setBarColorsFromPickers(); });
  }
  const ui::ColourPicker backs[] = {p.颜色选择器_进度条背景渐变颜色一, p.颜色选择器_进度条背景渐变颜色二,
                                    p.颜色选择器_进度条背景渐变颜色三};
  // Each background picker keeps its own index and its own copy of the control, so a change sets
  // only that slot; i stays 0 to 2, the range setBarBackColor accepts.
  for (int i = 0; i < 3; ++i) {
    ui::ColourPicker back = backs[i];
    on(back, Event::kColourChanged, [this, i, back] { look_.setBarBackColor(i, back.colour()); });
  }
  on(p.组合框_进度条渐变方式, Event::kItemSelected, [this] { chooseBarMode(); });
  on(p.组合框_进度条背景渐变方式, Event::kItemSelected, [this] { chooseBarBackMode(); });
  p.按钮_浏览底图.onClicked([this] { browsePicture(); });
  // Typing a path and browsePicture's setText both arrive here, so every new path reloads the
  // picture.
  on(p.编辑框_底图路径, Event::kTextChanged, [this] { loadPicture(); });
  p.图形按钮1.onClicked([this] { clearPicture(); });
  // Focus and text handlers come in pairs per box: focus swaps the placeholder out and back, text
  // changes measure the line and pass it to the look.
  on(p.编辑框_程序标题, Event::kGotFocus, [this] { titleGotFocus(); });
  on(p.编辑框_程序标题, Event::kLostFocus, [this] { titleLostFocus(); });
  on(p.编辑框_程序标题, Event::kTextChanged, [this] { titleChanged(); });
  on(p.编辑框_作者, Event::kGotFocus, [this] { authorGotFocus(); });
  on(p.编辑框_作者, Event::kLostFocus, [this] { authorLostFocus(); });
  on(p.编辑框_作者, Event::kTextChanged, [this] { authorChanged(); });
  on(p.组合框_界面, Event::kItemSelected, [this] { chooseInterfaceMode(); });
}

void Designer::loadPreview() {
  // onPreviewCreated uses preview_ without a null check, so preview_ must be set in this callback
  // before the created event fires.
  toolkit_.loadWindow(previewWindowTemplate(), &main_, [this](ui::Window& window) {
    preview_ = std::make_unique<PreviewWindow>(window);
    window.self().on(ui::Event::kCreated, [this](const ui::EventArgs&) { onPreviewCreated(); });
    // "_" and "×" light up under the mouse as the player's do; nothing else answers it.
    preview_->绘图框_预览.onMouseAt([this](int x, int y) { showHot(player_layout::partAt(x, y)); });
    // Leaving the box resets the lit part, so no link stays lit after the mouse has gone.
    preview_->绘图框_预览.onMouseLeft([this] { showHot(player_layout::Part::kBackground); });
  });
}

void Designer::showHot(player_layout::Part part) {
  // Every part other than the two links collapses to kBackground, so moving from the title to the
  // bar changes nothing and redraws nothing; moving onto kClose makes setHot return true and
  // redraws once.
  bool link = part == player_layout::Part::kMinimise || part == player_layout::Part::kClose;
  if (preview_ && preview_->painter.setHot(link ? part : player_layout::Part::kBackground)) {
    preview_->绘图框_预览.redraw();
  }
}

PreviewPlaceInputs Designer::placeInputs() {
  ui::WindowControl main = main_.self();
  // All values are screen or client coordinates read at call time; the preview's place is derived
  // from them in previewPlaceAtCreation and previewPlaceAfterMove.
  return PreviewPlaceInputs{main.left(), main.top(), page_.标签_预览窗口位置.left(), page_.标签_预览窗口位置.top(),
                            page_.高级选择夹1.top()};
}

void Designer::onPreviewCreated() {
  // The place at creation is 2 pixels further right than previewPlaceAfterMove gives for the same
  // inputs, so the first move of the main window shifts the preview 2 pixels left relative to the
  // label.
  ScreenPlace place = previewPlaceAtCreation(placeInputs());
  preview_->window.self().setLeft(place.left);
  preview_->window.self().setTop(place.top);
  // From here on every change of the look is drawn at once.
  look_.onChanged([this] { draw(); });
  // Drawn explicitly because the listener runs only on a change: if preset 1 matches the current
  // colours, applySkinPreset reports nothing and would not draw.
  draw();
  // Applied after the listener is set, so a change it makes draws through the listener.
  look_.applySkinPreset(1);
}

void Designer::draw() {
  // Does nothing until loadPreview has run; the look and the texts are read under two separate
  // holds of the lock.
  if (preview_) drawPreview(*preview_, look_.snapshot(), look_.texts());
}

void Designer::followMainWindow() {
  if (!preview_) return;
  ScreenPlace place = previewPlaceAfterMove(placeInputs());
  preview_->window.self().setLeft(place.left);
  preview_->window.self().setTop(place.top);
}

void Designer::showSkinPage() {
  if (preview_) preview_->window.self().setVisible(true);
  PlainPlayerAppearance look = look_.snapshot();
  SkinPage& p = page_;
  // If setting a picker raises its colour-changed event, the setter finds the same value and tells
  // nobody, so loading the pickers causes no redraw.
  p.颜色选择器_底色.setColour(look.backColorValue);
  p.颜色选择器_进度条渐变颜色一.setColour(look.barColorValues[0]);
  p.颜色选择器_进度条渐变颜色二.setColour(look.barColorValues[1]);
  p.颜色选择器_进度条渐变颜色三.setColour(look.barColorValues[2]);
  p.颜色选择器_进度条背景渐变颜色一.setColour(look.barBackColorValues[0]);
  p.颜色选择器_进度条背景渐变颜色二.setColour(look.barBackColorValues[1]);
  p.颜色选择器_进度条背景渐变颜色三.setColour(look.barBackColorValues[2]);
  // The author line is recomputed from the box each time the page opens.
  look_.setAuthorText(effectiveAuthor(p.编辑框_作者.text()));
}

void Designer::leaveSkinPage() {
  if (preview_) preview_->window.self().setVisible(false);
}

void Designer::chooseSkin() {
  SkinPage& p = page_;
  int index = p.组合框_选择皮肤.currentIndex();
  // The custom entry is found by its text, not by its position; every other entry's index maps to
  // a preset number.
  bool custom = p.组合框_选择皮肤.itemText(index) == skin_text::kCustomSkin;
  if (!custom) {
    // List index 0 applies preset 1, index 2 preset 3; numbers outside 1 to 6 change nothing in
    // LookModel.
    look_.applySkinPreset(index + 1);
  } else {
    // The pickers start from what the preview shows; the bar-background ones were set on opening.
    PlainPlayerAppearance look = look_.snapshot();
    p.颜色选择器_底色.setColour(look.backColorValue);
    p.颜色选择器_进度条渐变颜色一.setColour(look.barColorValues[0]);
    p.颜色选择器_进度条渐变颜色二.setColour(look.barColorValues[1]);
    p.颜色选择器_进度条渐变颜色三.setColour(look.barColorValues[2]);
    p.颜色选择器_边框颜色.setColour(look.borderColorValue);
    p.颜色选择器_字体颜色.setColour(look.textColorValue);
  }
  // Pickers are editable only for the custom entry; choosing a preset disables them all again.
  for (ui::ColourPicker picker : p.pickers()) picker.setDisabled(!custom);
  os::trimWorkingSet();
}

void Designer::setBarColorsFromPickers() {
  SkinPage& p = page_;
  look_.setBarColors(p.颜色选择器_进度条渐变颜色一.colour(), p.颜色选择器_进度条渐变颜色二.colour(),
                     p.颜色选择器_进度条渐变颜色三.colour());
}

void Designer::chooseOpacity() {
  ui::ComboBox list = page_.组合框_透明度;
  int index = list.currentIndex();
  // setOpacity tells no listener, so the preview is not redrawn for an opacity change.
  look_.setOpacity(opacityOfEntry(index, list.itemText(index)));
}

void Designer::chooseBarMode() { look_.setBarMode(gradientModeOfEntry(page_.组合框_进度条渐变方式.currentIndex())); }

void Designer::chooseBarBackMode() {
  look_.setBarBackMode(gradientModeOfEntry(page_.组合框_进度条背景渐变方式.currentIndex()));
}

void Designer::browsePicture() {
  SkinPage& p = page_;
  // A cancelled dialog or an empty chosen path leaves the current picture alone.
  if (!toolkit_.runFileDialog(p.通用对话框_底图)) return;
  std::string path = p.通用对话框_底图.chosenPath();
  if (path.empty()) return;
  // The same path again reads the file again: setting an unchanged text raises nothing.
  if (p.编辑框_底图路径.text() == path) {
    loadPicture();
    return;
  }
  // Raises kTextChanged, which reaches loadPicture.
  p.编辑框_底图路径.setText(path);
}

void Designer::loadPicture() {
  std::string path = page_.编辑框_底图路径.text();
  // The placeholder counts as no path, so clearPicture's own setText reloads as empty instead of
  // trying to read a file by that name.
  if (path.empty() || path == skin_text::kPicturePlaceholder) {
    look_.setBackPicture({});
    return;
  }
  look_.setBackPicture(readPicture(path));
}

void Designer::clearPicture() {
  // The picture is cleared before the text is reset; the text change then sets the same empty
  // bytes, which assign finds equal, so the preview draws once.
  look_.setBackPicture({});
  page_.编辑框_底图路径.setText(skin_text::kPicturePlaceholder);
}

namespace {

// The placeholder leaves a box on focus and comes back when the box is left empty.
void clearPlaceholder(ui::EditBox box, std::string_view placeholder) {
  // Clears only an exact match, so text the user typed stays in place when the box takes focus.
  if (box.text() == placeholder) box.setText("");
}

void restorePlaceholder(ui::EditBox box, std::string_view placeholder) {
  // Only an empty box gets the placeholder back; any other text is kept.
  if (box.text().empty()) box.setText(placeholder);
}

}  // namespace

void Designer::titleGotFocus() { clearPlaceholder(page_.编辑框_程序标题, kTitlePlaceholder); }
void Designer::titleLostFocus() { restorePlaceholder(page_.编辑框_程序标题, kTitlePlaceholder); }
void Designer::authorGotFocus() { clearPlaceholder(page_.编辑框_作者, kAuthorPlaceholder); }
void Designer::authorLostFocus() { restorePlaceholder(page_.编辑框_作者, kAuthorPlaceholder); }

void Designer::titleChanged() {
  SkinPage& p = page_;
  std::string text = p.编辑框_程序标题.text();
  // Measured as the player draws it; the warning shows from the line's own width on.
  PreviewLine line = previewTitleLine();
  p.画板1.setFont(line.font);
  // The warning shows from the box's own width on: for a 200-pixel box a 200-pixel line already
  // shows it; the font comes from the layout, so the measure matches what the player draws.
  p.标签_标题过长提示.setVisible(toolkit_.textWidth(p.画板1, text) >= line.width);
  look_.setTitleText(effectiveTitle(text));
}

void Designer::authorChanged() {
  SkinPage& p = page_;
  std::string text = p.编辑框_作者.text();
  PreviewLine line = previewAuthorLine();
  p.画板1.setFont(line.font);
  // Same measure as the title, with the author line's font and width.
  p.标签_作者过长提示.setVisible(toolkit_.textWidth(p.画板1, text) >= line.width);
  look_.setAuthorText(effectiveAuthor(text));
}

void Designer::chooseInterfaceMode() {
  std::optional<ui::Control> item = main_.findByTag(kSkinCategoryTag);
  // Without a category item carrying the tag nothing changes.
  if (!item) return;
  // Only the first mode (index 0) leaves the skin category enabled; every other index disables it.
  item->setDisabled(page_.组合框_界面.currentIndex() != 0);
}
