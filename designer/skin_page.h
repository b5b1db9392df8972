// The skin page (page 1 of the main page control): the appearance settings and the anchor the
// preview window covers, with the main window's controls its handlers use.
#pragma once

#include <string_view>
#include <vector>

#include "ui/window.h"
#include "ui/window_template.h"

struct SkinPage {
  explicit SkinPage(ui::Window& main);
  ui::TransparentLabel 标签_窗口预览提示;
  ui::Label 标签_预览窗口位置;
  ui::TransparentLabel 标签_外观设置提示;
  ui::Label 标签_提示1;
  ui::Label 标签_提示2;
  ui::TransparentLabel 标签_颜色提示;
  ui::FileDialog 通用对话框_底图;
  ui::PageControl 高级选择夹2;
  // " 信息设置 "
  ui::Label 标签_程序标题;
  ui::EditBox 编辑框_程序标题;
  ui::Label 标签_标题过长提示;
  ui::Label 标签_作者;
  ui::EditBox 编辑框_作者;
  ui::Label 标签_作者过长提示;
  // " 颜色设置 "
  ui::Label 标签_程序皮肤;
  ui::ComboBox 组合框_选择皮肤;
  ui::Label 标签_透明度;
  ui::ComboBox 组合框_透明度;
  ui::Label 标签_底色;
  ui::ColourPicker 颜色选择器_底色;
  ui::Label 标签_字体颜色;
  ui::ColourPicker 颜色选择器_字体颜色;
  ui::Label 标签_边框颜色;
  ui::ColourPicker 颜色选择器_边框颜色;
  // " 进度条设置 "
  ui::Label 标签_进度条设置;
  ui::Label 标签_进度条渐变颜色一;
  ui::ColourPicker 颜色选择器_进度条渐变颜色一;
  ui::Label 标签_进度条渐变颜色二;
  ui::ColourPicker 颜色选择器_进度条渐变颜色二;
  ui::Label 标签_进度条渐变颜色三;
  ui::ColourPicker 颜色选择器_进度条渐变颜色三;
  ui::Label 标签_进度条渐变方式;
  ui::ComboBox 组合框_进度条渐变方式;
  ui::Label 标签_进度条设置1;
  ui::Label 标签_进度条背景渐变颜色一;
  ui::ColourPicker 颜色选择器_进度条背景渐变颜色一;
  ui::Label 标签_进度条背景渐变颜色二;
  ui::ColourPicker 颜色选择器_进度条背景渐变颜色二;
  ui::Label 标签_进度条背景渐变颜色三;
  ui::ColourPicker 颜色选择器_进度条背景渐变颜色三;
  ui::Label 标签_进度条渐变方式1;
  ui::ComboBox 组合框_进度条背景渐变方式;
  // " 底图设置 "
  ui::Label 标签_底图;
  ui::EditBox 编辑框_底图路径;
  ui::PictureButton 按钮_浏览底图;
  ui::PictureButton 图形按钮1;
  // The main window's own: the page control, the canvas that measures texts, the pack page's
  // interface-mode list.
  ui::PageControl 高级选择夹1;
  ui::Canvas 画板1;
  ui::ComboBox 组合框_界面;

  // The colour-page pickers, the bar pickers, then the bar-background pickers.
  std::vector<ui::ColourPicker> pickers() const;
};

namespace skin_text {
inline constexpr std::string_view kCustomSkin = "自定义";
inline constexpr std::string_view kPicturePlaceholder = "请点击右面的浏览按钮选择底图";
inline constexpr std::string_view kPictureFilter = "支持的图片|*.jpg;*.bmp;*.ico;*.gif";
inline constexpr std::string_view kTitleTooLong = "注意：过长的标题可能显示不全";
inline constexpr std::string_view kAuthorTooLong = "注意：过长的名子可能显示不全";
}  // namespace skin_text

// The inner pages of 高级选择夹2.
inline constexpr int kInfoPage = 0;
inline constexpr int kColourPage = 1;
inline constexpr int kBarPage = 2;
inline constexpr int kPicturePage = 3;

// The skin page's controls, children of the page control pageControl on page index page.
std::vector<ui::ControlSpec> skinPageTemplate(std::string_view pageControl, int page);
