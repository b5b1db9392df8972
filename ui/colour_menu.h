// What a colour picker offers when it is clicked: a palette, "其它颜色..." (the system's colour
// dialog) and, on pickers that allow it, "透明"; and how a choice becomes the picker's colour.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

class Desktop;

// The palette: kPaletteColumns hues across, shades from light to dark down, greys in the last row.
inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = 5;
inline constexpr Colour kPalette[kPaletteRows][kPaletteColumns] = {
    {rgb(255, 204, 204), rgb(255, 229, 204), rgb(255, 255, 204), rgb(204, 255, 204), rgb(204, 255, 255),
     rgb(204, 229, 255), rgb(229, 204, 255), rgb(255, 204, 255)},
    {rgb(255, 0, 0), rgb(255, 128, 0), rgb(255, 255, 0), rgb(0, 192, 0), rgb(0, 192, 192), rgb(0, 128, 255),
     rgb(128, 0, 255), rgb(255, 0, 255)},
    {rgb(192, 0, 0), rgb(192, 96, 0), rgb(160, 160, 0), rgb(0, 128, 0), rgb(0, 128, 128), rgb(0, 0, 255),
     rgb(96, 0, 192), rgb(192, 0, 192)},
    {rgb(128, 0, 0), rgb(128, 64, 0), rgb(96, 96, 0), rgb(0, 64, 0), rgb(0, 64, 64), rgb(0, 0, 128),
     rgb(64, 0, 128), rgb(128, 0, 128)},
    {rgb(0, 0, 0), rgb(64, 64, 64), rgb(96, 96, 96), rgb(128, 128, 128), rgb(160, 160, 160), rgb(192, 192, 192),
     rgb(224, 224, 224), rgb(255, 255, 255)},
};

inline constexpr std::string_view kMoreColoursText = "其它颜色...";
inline constexpr std::string_view kTransparentText = "透明";

struct ColourMenuEntry {
  enum class Type { kSwatch, kMoreColours, kTransparent };
  Type type = Type::kSwatch;
  Colour colour = 0;  // swatches only
  int row = 0;        // swatches: place in the palette
  int column = 0;
};

// The entries of picker's menu: the palette row by row, then "其它颜色...", then "透明" when the
// picker offers it.
std::vector<ColourMenuEntry> colourMenuEntries(bool offersTransparent);

// The colour an entry gives: a swatch its own, "透明" kTransparentColour, "其它颜色..." what the
// system's colour dialog (opened on current) answers; nothing when the dialog is cancelled.
std::optional<Colour> colourOfEntry(const ColourMenuEntry& entry, Colour current, Desktop& desktop);

// The user chose entry in picker's menu: the picker takes the colour and raises colour-changed,
// also when the colour is the one it had. A cancelled dialog changes and raises nothing.
void chooseColourEntry(ColourPicker picker, const ColourMenuEntry& entry);

// Places in the menu's popup, in pixels from its top left corner: swatches on a grid, the text
// entries as full-width rows below it, after a gap that holds a separating line.
struct ColourMenuLayout {
  static constexpr int kMargin = 4;
  static constexpr int kCell = 20;  // swatch cell, the swatch drawn 2 pixels inside
  static constexpr int kTextRow = 22;
  static constexpr int kWidth = 2 * kMargin + kPaletteColumns * kCell;

  struct Box {
    int left, top, right, bottom;
  };
  static constexpr Box swatchBox(int row, int column) {
    return Box{kMargin + column * kCell, kMargin + row * kCell, kMargin + (column + 1) * kCell,
               kMargin + (row + 1) * kCell};
  }
  // The text entries' rows, counted from 0.
  static constexpr Box textRowBox(int textIndex) {
    int top = 2 * kMargin + kPaletteRows * kCell + 1 + textIndex * kTextRow;
    return Box{kMargin, top, kWidth - kMargin, top + kTextRow};
  }
  // Where entry i of entries lies.
  static Box boxOf(const std::vector<ColourMenuEntry>& entries, int i);
  static int height(const std::vector<ColourMenuEntry>& entries);
  // The entry under x, y, or -1.
  static int entryAt(const std::vector<ColourMenuEntry>& entries, int x, int y);
};

}  // namespace ui
