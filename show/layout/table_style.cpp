// Finding a table style and the parts of it that style one cell.
#include "show/layout/table_style.h"

namespace show {
namespace {

// The default style of new tables ("Medium Style 2 - Accent 1"), in the tableStyles part's own form.
constexpr const char* kMediumStyle2Accent1 = R"(<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
<a:tblStyle styleId="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}" styleName="Medium Style 2 - Accent 1">
<a:wholeTbl><a:tcTxStyle><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef><a:schemeClr val="dk1"/></a:tcTxStyle>
<a:tcStyle><a:tcBdr>
<a:left><a:ln w="12700" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:left>
<a:right><a:ln w="12700" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:right>
<a:top><a:ln w="12700" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:top>
<a:bottom><a:ln w="12700" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:bottom>
<a:insideH><a:ln w="12700" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:insideH>
<a:insideV><a:ln w="12700" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:insideV>
</a:tcBdr><a:fill><a:solidFill><a:schemeClr val="accent1"><a:tint val="20000"/></a:schemeClr></a:solidFill></a:fill></a:tcStyle></a:wholeTbl>
<a:band1H><a:tcStyle><a:tcBdr/><a:fill><a:solidFill><a:schemeClr val="accent1"><a:tint val="40000"/></a:schemeClr></a:solidFill></a:fill></a:tcStyle></a:band1H>
<a:band2H><a:tcStyle><a:tcBdr/></a:tcStyle></a:band2H>
<a:band1V><a:tcStyle><a:tcBdr/><a:fill><a:solidFill><a:schemeClr val="accent1"><a:tint val="40000"/></a:schemeClr></a:solidFill></a:fill></a:tcStyle></a:band1V>
<a:band2V><a:tcStyle><a:tcBdr/></a:tcStyle></a:band2V>
<a:lastCol><a:tcTxStyle b="on"><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef><a:schemeClr val="lt1"/></a:tcTxStyle>
<a:tcStyle><a:tcBdr/><a:fill><a:solidFill><a:schemeClr val="accent1"/></a:solidFill></a:fill></a:tcStyle></a:lastCol>
<a:firstCol><a:tcTxStyle b="on"><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef><a:schemeClr val="lt1"/></a:tcTxStyle>
<a:tcStyle><a:tcBdr/><a:fill><a:solidFill><a:schemeClr val="accent1"/></a:solidFill></a:fill></a:tcStyle></a:firstCol>
<a:lastRow><a:tcTxStyle b="on"><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef><a:schemeClr val="lt1"/></a:tcTxStyle>
<a:tcStyle><a:tcBdr><a:top><a:ln w="38100" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:top></a:tcBdr>
<a:fill><a:solidFill><a:schemeClr val="accent1"/></a:solidFill></a:fill></a:tcStyle></a:lastRow>
<a:firstRow><a:tcTxStyle b="on"><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef><a:schemeClr val="lt1"/></a:tcTxStyle>
<a:tcStyle><a:tcBdr><a:bottom><a:ln w="38100" cmpd="sng"><a:solidFill><a:schemeClr val="lt1"/></a:solidFill></a:ln></a:bottom></a:tcBdr>
<a:fill><a:solidFill><a:schemeClr val="accent1"/></a:solidFill></a:fill></a:tcStyle></a:firstRow>
</a:tblStyle></a:tblStyleLst>)";

// The built-in list is parsed once, on the first call; the document is allocated and never freed,
// so it stays valid until the very end of the program. The initialisation of a function-local
// static is thread-safe in C++11 and later.
const pugi::xml_document& builtInStyles() {
  static const pugi::xml_document* doc = [] {
    auto* d = new pugi::xml_document;
    d->load_string(kMediumStyle2Accent1);
    return d;
  }();
  return *doc;
}

// Searches the direct children of the list for an exact styleId match and returns an empty node
// when none matches.
pugi::xml_node styleIn(const pugi::xml_node& list, const std::string& id) {
  for (pugi::xml_node style : list.children()) {
    if (style.attribute("styleId").value() == id) return style;
  }
  return {};
}

}  // namespace

// The deck's own tableStyles part is searched first, so a style it defines overrides a built-in
// style with the same id.
pugi::xml_node findTableStyle(const Deck& deck, const std::string& styleId) {
  if (deck.tableStyles) {
    if (pugi::xml_node own = styleIn(deck.tableStyles->root(), styleId)) return own;
  }
  return styleIn(builtInStyles().document_element(), styleId);
}

std::vector<pugi::xml_node> cellStyleParts(const pugi::xml_node& style, const TableFlags& flags, std::size_t row,
                                           std::size_t column, std::size_t rows, std::size_t columns) {
  std::vector<pugi::xml_node> parts;
  // A part that the style does not define is skipped, so parts holds only nodes that exist.
  auto add = [&](const char* name) {
    if (pugi::xml_node part = xml::child(style, name)) parts.push_back(part);
  };
  add("wholeTbl");
  // With a header row or column, banding counts from the first body row or column: row 1 gives
  // bodyRow 0 and band1H, and row 2 gives band2H. At row 0 the unsigned subtraction wraps to an
  // odd value, which picks band2H, but firstRow is added later and takes precedence.
  std::size_t bodyRow = row - (flags.firstRow ? 1 : 0), bodyColumn = column - (flags.firstCol ? 1 : 0);
  if (flags.bandCol) add(bodyColumn % 2 == 0 ? "band1V" : "band2V");
  if (flags.bandRow) add(bodyRow % 2 == 0 ? "band1H" : "band2H");
  // Parts added later are more specific, and readers search from the back. Because firstRow and
  // lastRow come after the column parts, a corner cell takes the row part's fill and borders ahead
  // of firstCol or lastCol.
  if (flags.lastCol && column + 1 == columns) add("lastCol");
  if (flags.firstCol && column == 0) add("firstCol");
  if (flags.lastRow && row + 1 == rows) add("lastRow");
  if (flags.firstRow && row == 0) add("firstRow");
  return parts;
}

}  // namespace show
