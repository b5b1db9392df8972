// What the player says to the user.
#pragma once

#include <string_view>

namespace player_text {

inline constexpr std::string_view kDamaged = "文件已损坏，请重新下载";
inline constexpr std::string_view kPasswordPrompt = "请输入播放密码";
inline constexpr std::string_view kWrongPassword = "密码错误，请重新输入";
inline constexpr std::string_view kOk = "确定";
inline constexpr std::string_view kCancel = "取消";
inline constexpr std::string_view kPreparing = "正在准备播放...";
inline constexpr std::string_view kReady = "准备完毕，请单击“播放”开始放映";
inline constexpr std::string_view kNoProgram = "未找到可以播放PPT的程序，请安装Office或WPS";
// The full disk's message names the temporary folder, then asks to make room.
inline constexpr std::string_view kDiskFull = "空间不足，无法把演示文稿解压到临时文件夹：";
inline constexpr std::string_view kDiskFullAdvice = "请清理该文件夹所在的磁盘后重试。";
inline constexpr std::string_view kCannotWrite = "无法在临时文件夹中解压演示文稿：";
inline constexpr std::string_view kNoTempFolder = "无法在临时文件夹中建立播放文件夹：";

}  // namespace player_text
