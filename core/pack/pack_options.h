// The inputs of one pack run, each value read at the moment a step asks for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/look/player_look.h"

// Texts that stand in the edit boxes until the user chooses or types a value. They live in the core
// because the edit box holds them as its value: the request and the title rules below must tell a
// placeholder from a typed value.
inline constexpr std::string_view kSourcePlaceholder =
    "请单击右面的浏览按钮选择PPT文件或将PPT文件直接拖到本程序窗口中";
inline constexpr std::string_view kOutputPlaceholder = "请单击右面的浏览按钮选择生成的文件输出路径";
inline constexpr std::string_view kTitlePlaceholder = "请输入PPT的标题";
inline constexpr std::string_view kAuthorPlaceholder = "请输入PPT的作者";
inline constexpr std::string_view kDefaultPlayerTitle = "Tervalo播放器";

// playerPassword's marker for a player without a password.
inline constexpr std::string_view kNoPasswordMarker = "|";

// ModuleKind: which playback module goes along (0 until a source is chosen).
inline constexpr int kModuleKindPpt = 3;
inline constexpr int kModuleKindPptx = 10;

// The program backs these with its controls and globals; the command-line tool and tests with plain values.
class PackOptions {
 public:
  virtual ~PackOptions() = default;
  virtual std::string sourcePath() const = 0;
  virtual std::string sourceFolder() const = 0;
  virtual int moduleKind() const = 0;
  virtual std::string outputPath() const = 0;
  virtual bool usePassword() const = 0;
  virtual std::string password() const = 0;
  virtual std::string passwordAgain() const = 0;
  virtual bool packWholeFolder() const = 0;
  virtual bool useModule() const = 0;
  virtual int interfaceMode() const = 0;  // 0 standard, 1 hidden
  virtual std::string startSlide() const = 0;
  virtual std::string title() const = 0;
  virtual std::string author() const = 0;
};

// The title the player shows: the typed title, or the default when it is empty or its placeholder.
std::string effectiveTitle(std::string_view title);

// The author field: the typed author, or nothing when it is empty or its placeholder.
std::string effectiveAuthor(std::string_view author);

// Plain values, starting as the program's controls start.
struct PlainPackOptions final : PackOptions {
  std::string sourcePathValue{kSourcePlaceholder};
  std::string sourceFolderValue;
  int moduleKindValue = 0;
  std::string outputPathValue{kOutputPlaceholder};
  bool usePasswordValue = false;
  std::string passwordValue;
  std::string passwordAgainValue;
  bool packWholeFolderValue = true;
  bool useModuleValue = true;
  int interfaceModeValue = 0;
  std::string startSlideValue = "1";
  std::string titleValue{kTitlePlaceholder};
  std::string authorValue{kAuthorPlaceholder};

  std::string sourcePath() const override { return sourcePathValue; }
  std::string sourceFolder() const override { return sourceFolderValue; }
  int moduleKind() const override { return moduleKindValue; }
  std::string outputPath() const override { return outputPathValue; }
  bool usePassword() const override { return usePasswordValue; }
  std::string password() const override { return passwordValue; }
  std::string passwordAgain() const override { return passwordAgainValue; }
  bool packWholeFolder() const override { return packWholeFolderValue; }
  bool useModule() const override { return useModuleValue; }
  int interfaceMode() const override { return interfaceModeValue; }
  std::string startSlide() const override { return startSlideValue; }
  std::string title() const override { return titleValue; }
  std::string author() const override { return authorValue; }
};
