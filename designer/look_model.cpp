// The designer's look: every change under the one lock, the preview told afterwards.
#include "designer/look_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Puts value into slot; true when that changed it.
template <class T>
bool assign(T& slot, T value) {
  // Returning false on an equal value lets each setter report no change, so change skips the
  // listener and repeated picker events cause no redraw.
  if (slot == value) return false;
  slot = std::move(value);
  return true;
}

}  // namespace

void LookModel::onChanged(std::function<void()> f) {
  std::lock_guard lock(mutex_);
  // Replaced under the lock so that change always copies a whole listener.
  changed_ = std::move(f);
}

template <class Edit>
void LookModel::change(Edit edit) {
  // The listener is copied under the lock and run after it is released: snapshot and texts lock
  // mutex_ too, and std::mutex would deadlock if the listener ran while it was held.
  std::function<void()> tell;
  {
    std::lock_guard lock(mutex_);
    // An edit that changed nothing returns before the listener is copied, so nothing is told.
    if (!edit(look_, texts_)) return;
    tell = changed_;
  }
  if (tell) tell();
}

void LookModel::setBackColor(Colour colour) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { return assign(look.backColorValue, colour); });
}

void LookModel::setBorderColor(Colour colour) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { return assign(look.borderColorValue, colour); });
}

void LookModel::setTextColor(Colour colour) {
  change([&](PlainPlayerAppearance& look, PreviewTexts& texts) {
    bool changed = assign(look.textColorValue, colour);
    // |= rather than || so the link colour is assigned too: choosing a text colour equal to the
    // current one still turns the links from grey and tells the listener.
    changed |= assign(texts.linkColour, colour);
    return changed;
  });
}

void LookModel::setBarColors(Colour c1, Colour c2, Colour c3) {
  // All three slots are assigned under one lock hold and the listener is told once, not per slot.
  change([&](PlainPlayerAppearance& look, PreviewTexts&) {
    bool changed = assign(look.barColorValues[0], c1);
    changed |= assign(look.barColorValues[1], c2);
    changed |= assign(look.barColorValues[2], c3);
    return changed;
  });
}

void LookModel::setBarBackColor(int index, Colour colour) {
  // Out-of-range indices are dropped before locking, since index is used to subscript the
  // three-element array.
  if (index < 0 || index > 2) return;
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { return assign(look.barBackColorValues[index], colour); });
}

void LookModel::setBarMode(std::int32_t mode) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { return assign(look.barModeValue, mode); });
}

void LookModel::setBarBackMode(std::int32_t mode) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { return assign(look.barBackModeValue, mode); });
}

void LookModel::setBackPicture(ByteSet bytes) {
  // The bytes are moved in, and comparing them with the current picture lets an unchanged picture
  // skip the redraw.
  change([&](PlainPlayerAppearance& look, PreviewTexts&) { return assign(look.backPictureValue, std::move(bytes)); });
}

void LookModel::applySkinPreset(int number) {
  change([&](PlainPlayerAppearance& look, PreviewTexts&) {
    // Only the background and the three bar colours are compared; a preset that differs only
    // elsewhere reports no change and draws nothing.
    Colour before[4] = {look.backColorValue, look.barColorValues[0], look.barColorValues[1], look.barColorValues[2]};
    look.applySkinPreset(number);
    Colour after[4] = {look.backColorValue, look.barColorValues[0], look.barColorValues[1], look.barColorValues[2]};
    return !std::equal(std::begin(before), std::end(before), std::begin(after));
  });
}

void LookModel::setOpacity(std::int32_t opacity) {
  // The global is written under mutex_ so that snapshot reads it at the same moment as the
  // colours; no listener runs.
  std::lock_guard lock(mutex_);
  opacity_ = opacity;
}

void LookModel::setTitleText(std::string text) {
  change([&](PlainPlayerAppearance&, PreviewTexts& texts) { return assign(texts.title, std::move(text)); });
}

void LookModel::setAuthorText(std::string text) {
  change([&](PlainPlayerAppearance&, PreviewTexts& texts) { return assign(texts.author, std::move(text)); });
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
  // look_'s own opacity field is ignored; the value comes from the global.
  look.opacityValue = opacity_;
  return look;
}
