// The colour pickers' menu: its entries, the colour each gives, and a popup layout in which every
// entry has a place of its own.
#include "ui/colour_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/headless.h"

namespace {

using ui::ColourMenuEntry;
using ui::ColourMenuLayout;

TEST(ColourMenu, PaletteThenOtherColoursThenTransparentWhereOffered) {
  for (bool transparent : {false, true}) {
    std::vector<ColourMenuEntry> entries = ui::colourMenuEntries(transparent);
    const std::size_t swatches = ui::kPaletteRows * ui::kPaletteColumns;
    ASSERT_EQ(entries.size(), swatches + (transparent ? 2 : 1));
    std::set<ui::Colour> colours;
    for (std::size_t i = 0; i < swatches; ++i) {
      EXPECT_EQ(entries[i].type, ColourMenuEntry::Type::kSwatch);
      colours.insert(entries[i].colour);
    }
    EXPECT_EQ(colours.size(), swatches);  // no colour twice
    EXPECT_TRUE(colours.count(ui::rgb(0, 0, 0)) && colours.count(ui::rgb(255, 255, 255)));
    EXPECT_EQ(entries[swatches].type, ColourMenuEntry::Type::kMoreColours);
    EXPECT_EQ(entries.back().type == ColourMenuEntry::Type::kTransparent, transparent);
  }
}

TEST(ColourMenu, EveryEntryHasItsOwnPlaceInsideThePopup) {
  std::vector<ColourMenuEntry> entries = ui::colourMenuEntries(true);
  const int height = ColourMenuLayout::height(entries);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    ColourMenuLayout::Box b = ColourMenuLayout::boxOf(entries, i);
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.right, ColourMenuLayout::kWidth);
    EXPECT_LE(b.bottom, height);
    // Its centre and its corners lead back to it.
    EXPECT_EQ(ColourMenuLayout::entryAt(entries, (b.left + b.right) / 2, (b.top + b.bottom) / 2), i);
    EXPECT_EQ(ColourMenuLayout::entryAt(entries, b.left, b.top), i);
    EXPECT_EQ(ColourMenuLayout::entryAt(entries, b.right - 1, b.bottom - 1), i);
  }
  EXPECT_EQ(ColourMenuLayout::entryAt(entries, -1, 10), -1);
  EXPECT_EQ(ColourMenuLayout::entryAt(entries, 10, height), -1);
}

struct PickerFixture {
  ui::HeadlessBackend backend;
  ui::ScriptedDesktop desktop;
  ui::Toolkit toolkit{backend, desktop};
  ui::Window& window = toolkit.loadWindow(pickerTemplate(), nullptr, nullptr);
  int changes = 0;

  static ui::WindowTemplate pickerTemplate() {
    ui::WindowTemplate t;
    t.window = ui::control(ui::Kind::kWindow, "窗口").at(0, 0, 300, 200);
    t.add(ui::control(ui::Kind::kColourPicker, "颜色选择器_普通").at(10, 10, 56, 25));
    t.add(ui::control(ui::Kind::kColourPicker, "颜色选择器_透明").at(10, 40, 56, 25).transparentOffered());
    return t;
  }
  PickerFixture() {
    for (const char* name : {"颜色选择器_普通", "颜色选择器_透明"}) {
      window.control<ui::ColourPicker>(name).on(ui::Event::kColourChanged, [this](const ui::EventArgs&) { ++changes; });
    }
  }
  ui::ColourPicker picker(const char* name) { return window.control<ui::ColourPicker>(name); }
};

TEST(ColourMenu, ChoicesSetThePickerAndRaiseColourChangedCancelRaisesNothing) {
  PickerFixture f;
  ui::ColourPicker plain = f.picker("颜色选择器_普通");
  ui::ColourPicker bar = f.picker("颜色选择器_透明");
  plain.setColour(ui::rgb(1, 2, 3));  // from code: nothing raised
  EXPECT_EQ(f.changes, 0);
  ASSERT_TRUE(ui::input::chooseSwatch(plain, ui::rgb(255, 0, 0)));
  EXPECT_EQ(plain.colour(), ui::rgb(255, 0, 0));
  EXPECT_EQ(f.changes, 1);
  // The same colour again is a choice too.
  ASSERT_TRUE(ui::input::chooseSwatch(plain, ui::rgb(255, 0, 0)));
  EXPECT_EQ(f.changes, 2);
  EXPECT_FALSE(ui::input::chooseSwatch(plain, ui::rgb(1, 2, 3)));  // not in the palette
  EXPECT_FALSE(ui::input::chooseTransparent(plain));
  f.desktop.answerColour(std::nullopt);
  ASSERT_TRUE(ui::input::chooseOtherColour(plain));
  EXPECT_EQ(plain.colour(), ui::rgb(255, 0, 0));
  EXPECT_EQ(f.changes, 2);
  f.desktop.answerColour(ui::rgb(10, 20, 30));
  ASSERT_TRUE(ui::input::chooseOtherColour(plain));
  EXPECT_EQ(plain.colour(), ui::rgb(10, 20, 30));
  EXPECT_EQ(f.changes, 3);

  ASSERT_TRUE(ui::input::chooseTransparent(bar));
  EXPECT_EQ(bar.colour(), ui::kTransparentColour);
  EXPECT_EQ(f.changes, 4);
  // After "透明" the system's dialog gives a plain colour again.
  f.desktop.answerColour(ui::rgb(0, 0, 9));
  ASSERT_TRUE(ui::input::chooseOtherColour(bar));
  EXPECT_EQ(bar.colour(), ui::rgb(0, 0, 9));
  // A disabled picker offers nothing.
  bar.setDisabled(true);
  EXPECT_FALSE(ui::input::chooseSwatch(bar, ui::rgb(255, 0, 0)));
  EXPECT_EQ(f.changes, 5);
}

}  // namespace
