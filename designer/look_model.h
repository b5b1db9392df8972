// The player's look as the designer holds it: one value behind one lock, which the preview draws
// and a pack run reads, with the two lines of text the preview shows beside it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "core/look/player_look.h"
#include "core/pack/pack_options.h"

// The "_" and "×" of the preview start in this grey.
inline constexpr Colour kPreviewLinkColour = 0x00808080;

// What the preview shows beside the look: the title and author lines, which only preview (a pack
// run takes title and author from the skin page's edit boxes), and the colour of its two links.
struct PreviewTexts {
  std::string title{kDefaultPlayerTitle};
  std::string author = "作者";
  // Grey until a text colour is chosen, that colour from then on. The settings carry no colour for
  // them, so the player draws them in the text colour throughout.
  Colour linkColour = kPreviewLinkColour;
  bool operator==(const PreviewTexts&) const = default;
};

class LookModel final : public PlayerAppearance {
 public:
  // playerOpacity is the program's global; the model writes and reads it under its own lock, so
  // that a snapshot holds the opacity of the same moment as the colours.
  explicit LookModel(std::atomic<int>& playerOpacity) : opacity_(playerOpacity) {}
  LookModel(const LookModel&) = delete;
  LookModel& operator=(const LookModel&) = delete;

  // Runs after every change that the preview shows, on the changing thread, outside the lock.
  void onChanged(std::function<void()> f);

  void setBackColor(Colour colour);
  void setBorderColor(Colour colour);
  // The text colour, which the preview's two links take too.
  void setTextColor(Colour colour);
  void setBarColors(Colour c1, Colour c2, Colour c3);
  void setBarBackColor(int index, Colour colour);  // index 0 to 2
  void setBarMode(std::int32_t mode);
  void setBarBackMode(std::int32_t mode);
  void setBackPicture(ByteSet bytes);
  // Presets 1 to 6: background and bar colours; other numbers change nothing.
  void applySkinPreset(int number);
  // Not shown by the preview.
  void setOpacity(std::int32_t opacity);
  void setTitleText(std::string text);
  void setAuthorText(std::string text);

  PreviewTexts texts() const;

  Colour backColor() const override { return read(&PlainPlayerAppearance::backColorValue); }
  Colour borderColor() const override { return read(&PlainPlayerAppearance::borderColorValue); }
  Colour textColor() const override { return read(&PlainPlayerAppearance::textColorValue); }
  std::int32_t opacity() const override;
  ByteSet backPicture() const override { return read(&PlainPlayerAppearance::backPictureValue); }
  std::int32_t barMode() const override { return read(&PlainPlayerAppearance::barModeValue); }
  Colour barColor1() const override { return snapshot().barColorValues[0]; }
  Colour barColor2() const override { return snapshot().barColorValues[1]; }
  Colour barColor3() const override { return snapshot().barColorValues[2]; }
  std::int32_t barBackMode() const override { return read(&PlainPlayerAppearance::barBackModeValue); }
  Colour barBackColor1() const override { return snapshot().barBackColorValues[0]; }
  Colour barBackColor2() const override { return snapshot().barBackColorValues[1]; }
  Colour barBackColor3() const override { return snapshot().barBackColorValues[2]; }
  PlainPlayerAppearance snapshot() const override;

 private:
  template <class T>
  T read(T PlainPlayerAppearance::*field) const {
    std::lock_guard lock(mutex_);
    return look_.*field;
  }
  // Applies edit under the lock, then tells the listener when edit says it changed something.
  template <class Edit>
  void change(Edit edit);

  mutable std::mutex mutex_;
  PlainPlayerAppearance look_;  // its opacity is the global's
  PreviewTexts texts_;
  std::atomic<int>& opacity_;
  std::function<void()> changed_;
};
