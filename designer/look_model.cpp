// The designer's look: every change under the one lock, the preview told afterwards.
#include "designer/look_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool sameLook(const PlainPlayerAppearance& a, const PlainPlayerAppearance& b) {
  return a.backColorValue == b.backColorValue && a.borderColorValue == b.borderColorValue &&
         a.textColorValue == b.textColorValue && a.backPictureValue == b.backPictureValue &&
         a.barModeValue == b.barModeValue && a.barBackModeValue == b.barBackModeValue &&
         std::equal(std::begin(a.barColorValues), std::end(a.barColorValues), std::begin(b.barColorValues)) &&
         std::equal(std::begin(a.barBackColorValues), std::end(a.barBackColorValues),
                    std::begin(b.barBackColorValues));
}

}  // namespace

void LookModel::onChanged(std::function<void()> f) {
  std::lock_guard lock(mutex_);
  changed_ = std::move(f);
}

template <class Edit>
void LookModel::change(Edit edit) {
  std::function<void()> tell;
  {
    std::lock_guard lock(mutex_);
    PlainPlayerAppearance before = look_;
    PreviewTexts textsBefore = texts_;
    edit(look_, texts_);
    if (sameLook(before, look_) && textsBefore == texts_) return;
    tell = changed_;
  }
  if (tell) tell();
}

void LookModel::setBackColor(Colour colour) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.backColorValue = colour; });
}

void LookModel::setBorderColor(Colour colour) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.borderColorValue = colour; });
}

void LookModel::setTextColor(Colour colour) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.textColorValue = colour; });
}

void LookModel::setBarColors(Colour c1, Colour c2, Colour c3) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) {
    look.barColorValues[0] = c1;
    look.barColorValues[1] = c2;
    look.barColorValues[2] = c3;
  });
}

void LookModel::setBarBackColor(int index, Colour colour) {
  if (index < 0 || index > 2) return;
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.barBackColorValues[index] = colour; });
}

void LookModel::setBarMode(std::int32_t mode) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.barModeValue = mode; });
}

void LookModel::setBarBackMode(std::int32_t mode) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.barBackModeValue = mode; });
}

void LookModel::setBackPicture(ByteSet bytes) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.backPictureValue = std::move(bytes); });
}

void LookModel::applySkinPreset(int number) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { look.applySkinPreset(number); });
}

void LookModel::setOpacity(std::int32_t opacity) {
  std::lock_guard lock(mutex_);
  opacity_ = opacity;
}

void LookModel::setTitleText(std::string text) {
  change([&](PlainPlayerAppearance&, PreviewTexts& texts) { texts.title = std::move(text); });
}

void LookModel::setAuthorText(std::string text) {
  change([&](PlainPlayerAppearance&, PreviewTexts& texts) { texts.author = std::move(text); });
}

PreviewTexts LookModel::texts() const {
  std::lock_guard lock(mutex_);
  return texts_;
}

std::int32_t LookModel::opacity() const {
  std::lock_guard lock(mutex_);
  return opacity_;
}

PlainPlayerAppearance LookModel::snapshot() const {
  std::lock_guard lock(mutex_);
  PlainPlayerAppearance look = look_;
  look.opacityValue = opacity_;
  return look;
}
