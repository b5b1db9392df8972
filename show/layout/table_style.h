// Table styles: the parts of a table style (wholeTbl, band1H, firstRow...) that a cell takes.
#pragma once

#include <string>
#include <vector>

#include "show/model/deck.h"

namespace show {

struct TableFlags {
  bool firstRow = false, lastRow = false, firstCol = false, lastCol = false, bandRow = false, bandCol = false;
};

// The a:tblStyle for an id, from the deck's tableStyles part or the built-in ones we know.
pugi::xml_node findTableStyle(const Deck& deck, const std::string& styleId);

// The style's parts that apply to a cell, the most general first.
std::vector<pugi::xml_node> cellStyleParts(const pugi::xml_node& style, const TableFlags& flags, std::size_t row,
                                           std::size_t column, std::size_t rows, std::size_t columns);

}  // namespace show
