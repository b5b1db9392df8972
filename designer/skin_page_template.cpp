// The skin page's controls: places, texts and first states.
#include "designer/skin_page.h"

#include <string>

#include "core/look/player_look.h"
#include "core/pack/pack_options.h"
#include "ui/resources.h"

using ui::Kind;
using ui::rgb;

// Each member is bound to the main window w through UI_BIND under its own name, and the names
// match those skinPageTemplate gives its controls; the last three, 高级选择夹1, 画板1 and 组合框_界面, are not
// made by skinPageTemplate.
SkinPage::SkinPage(ui::Window& w)
    : UI_BIND(w, 标签_窗口预览提示),
      UI_BIND(w, 标签_预览窗口位置),
      UI_BIND(w, 标签_外观设置提示),
      UI_BIND(w, 标签_提示1),
      UI_BIND(w, 标签_提示2),
      UI_BIND(w, 标签_颜色提示),
      UI_BIND(w, 通用对话框_底图),
      UI_BIND(w, 高级选择夹2),
      UI_BIND(w, 标签_程序标题),
      UI_BIND(w, 编辑框_程序标题),
      UI_BIND(w, 标签_标题过长提示),
      UI_BIND(w, 标签_作者),
      UI_BIND(w, 编辑框_作者),
      UI_BIND(w, 标签_作者过长提示),
      UI_BIND(w, 标签_程序皮肤),
      UI_BIND(w, 组合框_选择皮肤),
      UI_BIND(w, 标签_透明度),
      UI_BIND(w, 组合框_透明度),
      UI_BIND(w, 标签_底色),
      UI_BIND(w, 颜色选择器_底色),
      UI_BIND(w, 标签_字体颜色),
      UI_BIND(w, 颜色选择器_字体颜色),
      UI_BIND(w, 标签_边框颜色),
      UI_BIND(w, 颜色选择器_边框颜色),
      UI_BIND(w, 标签_进度条设置),
      UI_BIND(w, 标签_进度条渐变颜色一),
      UI_BIND(w, 颜色选择器_进度条渐变颜色一),
      UI_BIND(w, 标签_进度条渐变颜色二),
      UI_BIND(w, 颜色选择器_进度条渐变颜色二),
      UI_BIND(w, 标签_进度条渐变颜色三),
      UI_BIND(w, 颜色选择器_进度条渐变颜色三),
      UI_BIND(w, 标签_进度条渐变方式),
      UI_BIND(w, 组合框_进度条渐变方式),
      UI_BIND(w, 标签_进度条设置1),
      UI_BIND(w, 标签_进度条背景渐变颜色一),
      UI_BIND(w, 颜色选择器_进度条背景渐变颜色一),
      UI_BIND(w, 标签_进度条背景渐变颜色二),
      UI_BIND(w, 颜色选择器_进度条背景渐变颜色二),
      UI_BIND(w, 标签_进度条背景渐变颜色三),
      UI_BIND(w, 颜色选择器_进度条背景渐变颜色三),
      UI_BIND(w, 标签_进度条渐变方式1),
      UI_BIND(w, 组合框_进度条背景渐变方式),
      UI_BIND(w, 标签_底图),
      UI_BIND(w, 编辑框_底图路径),
      UI_BIND(w, 按钮_浏览底图),
      UI_BIND(w, 图形按钮1),
      UI_BIND(w, 高级选择夹1),
      UI_BIND(w, 画板1),
      UI_BIND(w, 组合框_界面) {}

// Nine pickers: the three colour-page ones first, then the bar colours one to three, then the
// bar-background colours one to three.
std::vector<ui::ColourPicker> SkinPage::pickers() const {
  return {颜色选择器_底色,
          颜色选择器_字体颜色,
          颜色选择器_边框颜色,
          颜色选择器_进度条渐变颜色一,
          颜色选择器_进度条渐变颜色二,
          颜色选择器_进度条渐变颜色三,
          颜色选择器_进度条背景渐变颜色一,
          颜色选择器_进度条背景渐变颜色二,
          颜色选择器_进度条背景渐变颜色三};
}

namespace {

constexpr ui::Colour kHint = rgb(0, 136, 255);
constexpr ui::Colour kEditBack = rgb(255, 255, 255);
constexpr const char* kInnerPages = "高级选择夹2";

// Controls on the inner pages stand on rows of one grid, 25 pixels high; a label's text lines up
// with the text inside the control it names.
constexpr int kRowHeight = 25;
// Tops of the two rows used on the inner pages, 45 pixels apart; the info page puts its boxes at
// 72, on the lower row.
constexpr int kUpperRow = 27;
constexpr int kLowerRow = 72;
constexpr int kLabelGap = 6;      // between a label's text and its control
constexpr int kLabelTextDrop = 4;  // a label's top below its control's

// Pixel width of a one-line text in the 12-pixel face: a GBK character (two bytes) is about 12
// pixels wide, a single-byte one about 6.
int textWidth(std::string_view text) { return static_cast<int>(text.size()) * 6; }

// The box is 4 pixels wider than the measured text, so the text is not clipped at its right edge.
ui::ControlSpec label(std::string_view name, std::string_view text, int left, int top) {
  return ui::control(Kind::kLabel, name).at(left, top, textWidth(text) + 4, 18).text(text);
}

// A label ending just left of the control it names, on the control's row.
ui::ControlSpec labelFor(std::string_view name, std::string_view text, const ui::ControlSpec& control) {
  // Worked example: a control at left 120, top 72, with a 10-byte label text, gives a text width
  // of 60, so the label starts at 120 - 6 - 60 = 54 with its top at 76. The text ends at 114, 6
  // pixels before the control.
  return label(name, text, control.props.left - kLabelGap - textWidth(text), control.props.top + kLabelTextDrop);
}

// A combo box one row high; the items are moved in, with index 0 passed along with them.
ui::ControlSpec listBox(std::string_view name, std::vector<std::string> items, int left, int top, int width) {
  return ui::control(Kind::kComboBox, name).at(left, top, width, kRowHeight).items(std::move(items), 0);
}

ui::ControlSpec picker(std::string_view name, int left, int top, bool transparentOffered) {
  // Pickers are 56 wide and start disabled. Only the bar page passes true, so only its pickers
  // offer transparency.
  ui::ControlSpec spec = ui::control(Kind::kColourPicker, name).at(left, top, 56, kRowHeight).disabled();
  if (transparentOffered) spec.transparentOffered();
  return spec;
}

// N is taken from the array's size, so each fixed entry table is copied whole into owned strings.
template <std::size_t N>
std::vector<std::string> itemsOf(const std::string_view (&entries)[N]) {
  return std::vector<std::string>(std::begin(entries), std::end(entries));
}

// Each button needs three pictures, loaded from the resources stem_normal, stem_hot and
// stem_pressed.
ui::Pictures picturesNamed(std::string_view stem) {
  std::string base(stem);
  return ui::Pictures{ui::resourceBytes(base + "_normal"), ui::resourceBytes(base + "_hot"),
                      ui::resourceBytes(base + "_pressed")};
}

// Adds control and the label before it, both on inner page page.
void addLabelled(std::vector<ui::ControlSpec>& specs, int page, std::string_view labelName, std::string_view text,
                 ui::ControlSpec control) {
  // The label is placed from the control's props before the control is moved into specs. It also
  // comes before the control in the list.
  specs.push_back(labelFor(labelName, text, control).in(kInnerPages, page));
  specs.push_back(std::move(control.in(kInnerPages, page)));
}

void addInfoPage(std::vector<ui::ControlSpec>& s) {
  ui::ControlSpec title = ui::control(Kind::kEditBox, "编辑框_程序标题")
                              .at(120, 72, 200, kRowHeight)
                              .sunken()
                              .back(kEditBack)
                              .text(kTitlePlaceholder);
  ui::ControlSpec author = ui::control(Kind::kEditBox, "编辑框_作者")
                               .at(440, 72, 200, kRowHeight)
                               .sunken()
                               .back(kEditBack)
                               .text(kAuthorPlaceholder);
  // Each warning sits at top 102, 5 pixels below its box (72 + 25). It starts hidden and is drawn
  // in the hint colour.
  addLabelled(s, kInfoPage, "标签_程序标题", "程序标题：", title);
  // The warnings stand under their boxes.
  s.push_back(label("标签_标题过长提示", skin_text::kTitleTooLong, 120, 102).in(kInnerPages, kInfoPage).hidden().textColour(kHint));
  addLabelled(s, kInfoPage, "标签_作者", "作者：", author);
  s.push_back(label("标签_作者过长提示", skin_text::kAuthorTooLong, 440, 102).in(kInnerPages, kInfoPage).hidden().textColour(kHint));
}

void addColourPage(std::vector<ui::ControlSpec>& s) {
  // The custom entry is appended after the presets, so its index equals the number of preset
  // entries.
  std::vector<std::string> skins = itemsOf(kSkinPresetEntries);
  skins.emplace_back(skin_text::kCustomSkin);
  // Three columns: the left one shared with the other pages' first boxes.
  constexpr int kColumns[] = {120, 330, 540};
  addLabelled(s, kColourPage, "标签_程序皮肤", "颜色：", listBox("组合框_选择皮肤", skins, kColumns[0], kUpperRow, 120));
  addLabelled(s, kColourPage, "标签_透明度", "透明度：",
              listBox("组合框_透明度", itemsOf(kOpacityEntries), kColumns[1], kUpperRow, 120));
  addLabelled(s, kColourPage, "标签_底色", "底色：", picker("颜色选择器_底色", kColumns[0], kLowerRow, false));
  addLabelled(s, kColourPage, "标签_字体颜色", "字体颜色：", picker("颜色选择器_字体颜色", kColumns[1], kLowerRow, false));
  addLabelled(s, kColourPage, "标签_边框颜色", "边框颜色：", picker("颜色选择器_边框颜色", kColumns[2], kLowerRow, false));
}

// One row of the bar page: its caption, three gradient colours and the gradient direction.
void addBarRow(std::vector<ui::ControlSpec>& s, int top, std::string_view caption, std::string_view captionName,
               std::string_view stem, std::string_view modeLabelName, std::string_view modeListName) {
  // The caption, then four groups of label and control, 12 pixels apart.
  constexpr int kPickerColumns[] = {188, 334, 480};
  constexpr std::string_view kNumbers[] = {"一", "二", "三"};
  // The caption sits at left 14, dropped by kLabelTextDrop like the other labels, so its text
  // lines up with the row.
  s.push_back(label(captionName, caption, 14, top + kLabelTextDrop).in(kInnerPages, kBarPage));
  // Names are built from stem plus the number. For example, stem 进度条渐变颜色 and 一 give 标签_进度条渐变颜色一
  // and 颜色选择器_进度条渐变颜色一, which are the names SkinPage binds.
  for (int i = 0; i < 3; ++i) {
    std::string number(kNumbers[i]);
    addLabelled(s, kBarPage, "标签_" + std::string(stem) + number, "渐变颜色" + number + "：",
                picker("颜色选择器_" + std::string(stem) + number, kPickerColumns[i], top, true));
  }
  // The direction list is 110 wide at left 614, and its label is placed to its left by labelFor.
  addLabelled(s, kBarPage, modeLabelName, "渐变方式：", listBox(modeListName, itemsOf(kGradientEntries), 614, top, 110));
}

void addPicturePage(std::vector<ui::ControlSpec>& s) {
  // The path box is read-only and 432 wide, so it ends at 552. It starts with the placeholder
  // text.
  ui::ControlSpec path = ui::control(Kind::kEditBox, "编辑框_底图路径")
                             .at(120, 74, 432, kRowHeight)
                             .sunken()
                             .back(kEditBack)
                             .readOnly()
                             .text(skin_text::kPicturePlaceholder);
  addLabelled(s, kPicturePage, "标签_底图", "底图路径：", path);
  // 8 pixels right of the path box's end, at 120 + 432 = 552.
  s.push_back(ui::control(Kind::kPictureButton, "按钮_浏览底图")
                  .in(kInnerPages, kPicturePage)
                  .at(560, 74, 50, kRowHeight)
                  .pictures(picturesNamed("browse_small")));
  // 8 pixels right of the browse button, at 560 + 50 = 610.
  s.push_back(ui::control(Kind::kPictureButton, "图形按钮1")
                  .in(kInnerPages, kPicturePage)
                  .at(618, 74, 70, kRowHeight)
                  .pictures(picturesNamed("clear_picture")));
}

}  // namespace

// Outer controls are parented to pages on page; the inner pages' controls go on kInnerPages. The
// file dialog gets neither a parent nor a place.
std::vector<ui::ControlSpec> skinPageTemplate(std::string_view pages, int page) {
  std::vector<ui::ControlSpec> s;
  s.push_back(ui::control(Kind::kTransparentLabel, "标签_窗口预览提示").in(pages, page).at(352, 8, 60, 20).text("窗口预览").fontHeight(12, true));
  // Hidden and exactly the preview window's 350 x 150 size, it only marks where that window is
  // placed.
  s.push_back(ui::control(Kind::kLabel, "标签_预览窗口位置").in(pages, page).at(207, 48, 350, 150).hidden());
  // The tab order gives the page indices kInfoPage to kPicturePage, 0 to 3, that the add functions
  // use.
  s.push_back(ui::pageControl(kInnerPages, {" 信息设置 ", " 颜色设置 ", " 进度条设置 ", " 底图设置 "})
                  .in(pages, page)
                  .at(30, 208, 750, 160));
  // Over the inner page control's header row, right of its tabs.
  s.push_back(ui::control(Kind::kTransparentLabel, "标签_外观设置提示").in(pages, page).at(352, 208, 60, 20).text("外观设置").fontHeight(12, true));
  s.push_back(ui::control(Kind::kLabel, "标签_提示1")
                  .in(pages, page)
                  .at(30, 380, 600, 18)
                  .text("注:1.需要在程序皮肤选择处选择\"自定义\"才可自定义颜色")
                  .textColour(kHint));
  // "2." stands under "1.".
  s.push_back(ui::control(Kind::kLabel, "标签_提示2")
                  .in(pages, page)
                  .at(30 + textWidth("注:"), 400, 600, 18)
                  .text("2.透明度不会在预览窗口中显示")
                  .textColour(kHint));
  // Starts with no text; only its place and bold 12-pixel face are set here.
  s.push_back(ui::control(Kind::kTransparentLabel, "标签_颜色提示").in(pages, page).at(30, 424, 600, 20).fontHeight(12, true));
  s.push_back(ui::control(Kind::kFileDialog, "通用对话框_底图").filter(skin_text::kPictureFilter));
  addInfoPage(s);
  addColourPage(s);
  // The bar page holds two rows, the bar on the upper row and its background on the lower row,
  // with the same columns.
  addBarRow(s, kUpperRow, "进度条配色", "标签_进度条设置", "进度条渐变颜色", "标签_进度条渐变方式", "组合框_进度条渐变方式");
  addBarRow(s, kLowerRow, "进度条背景配色", "标签_进度条设置1", "进度条背景渐变颜色", "标签_进度条渐变方式1",
            "组合框_进度条背景渐变方式");
  addPicturePage(s);
  return s;
}
