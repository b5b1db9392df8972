// The colour pickers' menu: its entries, the colour each gives, and where each lies in the popup.
#include "ui/colour_menu.h"

#include "ui/desktop.h"
#include "ui/toolkit.h"

namespace ui {

// The 5×8 palette fills indices 0 to 39 row by row. "其它颜色..." is at 40, and "透明" is at 41 when
// offered. boxOf relies on this order to count the text rows.
std::vector<ColourMenuEntry> colourMenuEntries(bool offersTransparent) {
  std::vector<ColourMenuEntry> entries;
  for (int row = 0; row < kPaletteRows; ++row) {
    for (int column = 0; column < kPaletteColumns; ++column) {
      entries.push_back(ColourMenuEntry{ColourMenuEntry::Type::kSwatch, kPalette[row][column], row, column});
    }
  }
  entries.push_back(ColourMenuEntry{ColourMenuEntry::Type::kMoreColours});
  if (offersTransparent) entries.push_back(ColourMenuEntry{ColourMenuEntry::Type::kTransparent});
  return entries;
}

std::optional<Colour> colourOfEntry(const ColourMenuEntry& entry, Colour current, Desktop& desktop) {
  switch (entry.type) {
    case ColourMenuEntry::Type::kSwatch:
      return entry.colour;
    case ColourMenuEntry::Type::kTransparent:
      return kTransparentColour;
    case ColourMenuEntry::Type::kMoreColours: {
      // The dialog knows no transparency; it opens on black then.
      Colour chosen = 0;
      // current is read before the dialog opens, so the dialog shows the picker's present colour.
      if (!desktop.chooseColour(current == kTransparentColour ? 0 : current, chosen)) return std::nullopt;
      // Only the low 24 bits of the dialog's answer are kept.
      return chosen & 0x00FFFFFF;
    }
  }
  // This is reached only for a type value outside the three named ones.
  return std::nullopt;
}

void chooseColourEntry(ColourPicker picker, const ColourMenuEntry& entry) {
  Toolkit& toolkit = picker.window().toolkit();
  std::optional<Colour> colour = colourOfEntry(entry, picker.colour(), toolkit.desktop());
  if (!colour) return;
  picker.setColour(*colour);
  toolkit.raise(picker, Event::kColourChanged);
}

// Entries that are not swatches are numbered in order. For the full menu, entry 40 gets text row
// 0, which is top 4·2+5·20+1 = 109 and bottom 131. Entry 41 gets row 1, from 131 to 153.
ColourMenuLayout::Box ColourMenuLayout::boxOf(const std::vector<ColourMenuEntry>& entries, int i) {
  const ColourMenuEntry& e = entries[static_cast<std::size_t>(i)];
  if (e.type == ColourMenuEntry::Type::kSwatch) return swatchBox(e.row, e.column);
  int textIndex = 0;
  for (int j = 0; j < i; ++j) {
    if (entries[static_cast<std::size_t>(j)].type != ColourMenuEntry::Type::kSwatch) ++textIndex;
  }
  return textRowBox(textIndex);
}

// This is the bottom of the last entry plus the margin: 153+4 = 157 with "透明" and 131+4 = 135
// without it. The entries must not be empty.
int ColourMenuLayout::height(const std::vector<ColourMenuEntry>& entries) {
  return boxOf(entries, static_cast<int>(entries.size()) - 1).bottom + kMargin;
}

int ColourMenuLayout::entryAt(const std::vector<ColourMenuEntry>& entries, int x, int y) {
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    Box b = boxOf(entries, i);
    // Boxes are half-open, so a shared edge belongs to the lower or right entry. Points in the gap
    // at y 104 to 108, or in the margins, match nothing.
    if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return i;
  }
  return -1;
}

}  // namespace ui
