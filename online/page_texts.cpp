// The fixed pages' texts, line by line.
#include "online/page_texts.h"

#include <initializer_list>

namespace page_text {
namespace {

// CR LF goes between lines only, never after the last one. An empty entry gives a blank line, and
// an empty list gives an empty string.
std::string joinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

// The empty entries put a blank line between the version sections.
std::string changeLog() {
  return joinLines({
      "1.7更新介绍",
      "增加起始播放幻灯片设置",
      "增加更新介绍",
      "优化界面，将标题和作者移动到界面设置中",
      "在分类部分移动鼠标时，分类随鼠标反向移动",
      "修复多个BUG",
      "",
      "1.6更新介绍",
      "支持无模块打包（无模块打包在播放时需要安装对应版本的office）",
      "可以选择隐藏播放器界面",
      "修复部分BUG",
      "",
      "1.5更新介绍",
      "软件名称更改为“Tervalo”",
      "全新界面",
      "支持PPTX文件打包",
      "自定义生成文件的皮肤颜色、透明度",
      "缩小生成的文件体积",
      "优化内存使用",
  });
}

// Adjacent string literals are joined by the compiler, so each two-literal entry is one line of
// the page.
std::string help() {
  return joinLines({
      "Tervalo基本使用帮助:",
      "1.将PPT文件及PPT需要的所有文件(如PPT中的图片、音乐等)放到一个文件夹内",
      "2.点击\"浏览\"按钮选择PPT文件或将PPT文件拖入本程序窗口内",
      "3.选择输出文件的保存位置",
      "4.按需要进行设置",
      "5.点击\"开始打包\"按钮开始打包",
      "",
      "其他功能:",
      "1.预览窗口:预览窗口用于查看生成文件的界面，选择皮肤、底图等操作更加轻松",
      "2.设置密码:选中设置密码选项后才能输入密码，2次输入的密码必须相同",
      "3.设置底图:选择一个支持的图片(如jpg、bmp等格式)，预览窗口将变成选择的底图",
      "4.皮肤设置:界面必须选择标准界面才能设置皮肤，皮肤设置可以设置标题、作者颜色等",
      "",
      "打包模块帮助:",
      "PPT打包模块(bf3.sj)默认已经整合到本程序内,如果提示没有本模块,请到官网下载,下载后请以\"bf3.sj\"命名模块文件,"
      "然后将模块文件和本程序放到同目录",
      "PPTX打包模块(bf10.sj)由于体积过大,所以没有整合到程序内,如果需要请到官网下载,下载后请以\"bf10.sj\"命名模块文件,"
      "然后将模块文件和本程序放到同目录",
      "",
      "为了达到最佳的视觉效果，请安装“微软雅黑”字体，并启用ClearType",
  });
}

// A single paragraph with no line breaks, so it does not go through joinLines.
std::string sponsorship() {
  return "虽然本软件的使用是免费的，但本软件的开发过程并不是免费的，为了本工作室的软件能一直免费并继续更新，"
         "希望您能通过赞助Korvel软件工作室的方式来支持本工作室和本软件的发展。";
}

std::string about() {
  return joinLines({
      "主程序版本:1.7",
      "生成文件版本:1.6",
      "",
      "任何人都可以完整地转载和传播本软件，但不得对本软件做任何修改。",
      "",
      "本软件由Korvel软件工作室制作，Korvel软件工作室保留本软件的一切权利。",
  });
}

// The address is written into the caption as given, inside the full-width parentheses.
std::string forumCaption(std::string_view forumAddress) {
  return "遇到问题？需要帮助？那就快点此进入Korvel工作室论坛（" + std::string(forumAddress) + "）吧！";
}

std::string sponsorCaption(std::string_view donationAddress) {
  return "赞助请点击此处（" + std::string(donationAddress) + "）";
}

std::string studioCaption(std::string_view siteAddress) {
  return "点此访问Korvel软件工作室（" + std::string(siteAddress) + "）";
}

}  // namespace page_text
