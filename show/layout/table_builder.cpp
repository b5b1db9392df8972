// Tables (a:tbl): the grid, merged cells, fills and borders from the cell or the table style, cell text.
#include <algorithm>
#include <numeric>

#include "show/layout/scene.h"
#include "show/layout/table_style.h"
#include "show/text/text_layout.h"

namespace show {
namespace {

// Caps on the grid size and on every width, height and inset, so a hostile or broken file cannot
// make huge allocations or sums that overflow to infinity.
constexpr std::size_t kMaxTableColumns = 1000;
constexpr std::size_t kMaxRows = 10000;
constexpr double kMaxLength = 1e9;

// row and column are the grid position of the cell's top-left corner, and the spans count grid
// rows and columns; styleParts run from the most general part to the most specific.
struct Cell {
  pugi::xml_node tc;
  std::size_t row = 0, column = 0, rowSpan = 1, columnSpan = 1;
  std::vector<pugi::xml_node> styleParts;
};

struct Grid {
  std::vector<double> columnX, rowY;  // edges: one more than columns / rows
  std::vector<Cell> cells;            // only the cells that start a merge (or stand alone)
};

// Each flag is false when its attribute is absent.
TableFlags flagsOf(const pugi::xml_node& tblPr) {
  return TableFlags{xml::flag(tblPr, "firstRow", false), xml::flag(tblPr, "lastRow", false),
                    xml::flag(tblPr, "firstCol", false), xml::flag(tblPr, "lastCol", false),
                    xml::flag(tblPr, "bandRow", false),  xml::flag(tblPr, "bandCol", false)};
}

// A missing attribute gives 1, and a span is clamped to what is left of the grid; for example
// gridSpan="5" at column 3 of 4 gives limit 1, so the span is 1. A fractional value is truncated
// by the cast.
std::size_t span(const pugi::xml_node& tc, const char* name, std::size_t limit) {
  return static_cast<std::size_t>(std::clamp(xml::number(tc, name, 1), 1.0, static_cast<double>(std::max<std::size_t>(limit, 1))));
}

Grid readGrid(const pugi::xml_node& table, const pugi::xml_node& style, const TableFlags& flags) {
  Grid grid;
  grid.columnX.push_back(0);
  for (pugi::xml_node col : xml::child(table, "tblGrid").children()) {
    // columnX starts with one edge and stops growing once it holds 1001 edges, which is 1000
    // columns.
    if (grid.columnX.size() > kMaxTableColumns) break;
    grid.columnX.push_back(grid.columnX.back() + std::clamp(xml::number(col, "w"), 0.0, kMaxLength));
  }
  // Rows are counted before any are read so that each rowSpan can be limited to the rows that
  // remain.
  std::size_t columns = grid.columnX.size() - 1, rows = 0;
  for (pugi::xml_node tr : table.children()) rows += xml::localName(tr) == "tr" ? 1 : 0;
  rows = std::min(rows, kMaxRows);
  grid.rowY.push_back(0);
  for (pugi::xml_node tr : table.children()) {
    // Once the capped number of rows has been read, further tr elements are ignored.
    if (xml::localName(tr) != "tr" || grid.rowY.size() > rows) continue;
    std::size_t row = grid.rowY.size() - 1, column = 0;
    grid.rowY.push_back(grid.rowY.back() + std::clamp(xml::number(tr, "h"), 0.0, kMaxLength));
    for (pugi::xml_node tc : tr.children()) {
      // The column counter also moves past merged continuation cells, so that the cells after them
      // keep their true grid positions; cells beyond the tblGrid's columns are dropped.
      if (xml::localName(tc) != "tc" || column >= columns) continue;
      // hMerge and vMerge cells lie under an earlier cell's span and get no Cell of their own, so
      // they draw no fill, border or text.
      if (!xml::flag(tc, "hMerge", false) && !xml::flag(tc, "vMerge", false)) {
        Cell cell{tc, row, column, span(tc, "rowSpan", rows - row), span(tc, "gridSpan", columns - column), {}};
        cell.styleParts = cellStyleParts(style, flags, row, column, rows, columns);
        grid.cells.push_back(std::move(cell));
      }
      ++column;
    }
  }
  return grid;
}

// Text styles stack the deck default, then each style part's tcTxStyle from general to specific.
// Insets default to 91440 EMU on the left and right and 45720 EMU on the top and bottom; an anchor
// of "ctr" means middle, "b" means bottom, and anything else means top.
TextBody cellText(Scene& scene, const Cell& cell) {
  TextSources sources;
  sources.styles.push_back({scene.deck.defaultTextStyle});
  for (const pugi::xml_node& part : cell.styleParts) {
    sources.styles.push_back({xml::child(part, "tcTxStyle"), TextSources::Kind::kCellText});
  }
  TextBody body = readTextBody(xml::child(cell.tc, "txBody"), sources, scene.colours, scene.fields);
  pugi::xml_node tcPr = xml::child(cell.tc, "tcPr");
  body.insetLeft = std::clamp(xml::number(tcPr, "marL", 91440), 0.0, kMaxLength);
  body.insetRight = std::clamp(xml::number(tcPr, "marR", 91440), 0.0, kMaxLength);
  body.insetTop = std::clamp(xml::number(tcPr, "marT", 45720), 0.0, kMaxLength);
  body.insetBottom = std::clamp(xml::number(tcPr, "marB", 45720), 0.0, kMaxLength);
  std::string_view anchor = tcPr.attribute("anchor").value();
  body.anchor = anchor == "ctr" ? TextAnchor::kMiddle : anchor == "b" ? TextAnchor::kBottom : TextAnchor::kTop;
  return body;
}

// Rows grow to hold their text, as PowerPoint stores only the least height.
void growRows(Scene& scene, Grid& grid, std::vector<TextBody>& bodies) {
  // bodies[i] belongs to grid.cells[i]. Only cells that span one row can grow it; taller cells
  // that span several rows keep the stored heights.
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    const Cell& cell = grid.cells[i];
    if (cell.rowSpan != 1) continue;
    double width = grid.columnX[cell.column + cell.columnSpan] - grid.columnX[cell.column];
    double need = measureTextHeight(bodies[i], width, scene.measurer);
    double have = grid.rowY[cell.row + 1] - grid.rowY[cell.row];
    if (need <= have) continue;
    // The extra height shifts every later edge. For example, a row stored as 300000 EMU whose text
    // needs 400000 EMU moves rowY[row+1] and every edge after it down by 100000; later cells in
    // the same row then compare against the grown height, so the row ends as tall as its tallest
    // need.
    for (std::size_t r = cell.row + 1; r < grid.rowY.size(); ++r) grid.rowY[r] += need - have;
  }
}

// The cell's own tcPr fill comes first; otherwise the style parts are searched from the most
// specific (last) back to wholeTbl.
std::optional<Brush> cellFill(Scene& scene, const TreeScope& scope, const Cell& cell, const Rect& box) {
  pugi::xml_node fill = findFill(xml::child(cell.tc, "tcPr"));
  for (auto it = cell.styleParts.rbegin(); !fill && it != cell.styleParts.rend(); ++it) {
    fill = findFill(xml::path(*it, "tcStyle/fill"));
  }
  return fill ? brushOf(fill, scene.colours, imagesOf(scene, scope), box) : std::nullopt;
}

// A border: the cell's own line, else the style's outer edge or inside line, the most specific part first.
LineStyle cellBorder(Scene& scene, const Cell& cell, const char* own, const char* outer, const char* inside, bool isOuter) {
  // For each edge the cell's own lnT, lnB, lnL or lnR wins; otherwise each style part, from most
  // specific to most general, gives its outer element (top, bottom, left, right) for a table edge
  // or its insideH or insideV element for an inner one.
  LineStyle line;
  pugi::xml_node ln = xml::child(xml::child(cell.tc, "tcPr"), own);
  for (auto it = cell.styleParts.rbegin(); !ln && it != cell.styleParts.rend(); ++it) {
    ln = xml::child(xml::path(*it, "tcStyle/tcBdr/" + std::string(isOuter ? outer : inside)), "ln");
  }
  applyLine(line, ln, scene.colours);
  return line;
}

Path segment(Point a, Point b) { return Path{{PathVerb::kMove, PathVerb::kLine}, {a, b}}; }

void drawCell(Scene& scene, const TreeScope& scope, const Grid& grid, const Cell& cell, const TextBody& body,
              const Transform& transform) {
  double x0 = grid.columnX[cell.column], x1 = grid.columnX[cell.column + cell.columnSpan];
  double y0 = grid.rowY[cell.row], y1 = grid.rowY[cell.row + cell.rowSpan];
  Rect box{x0, y0, x1 - x0, y1 - y0};
  if (std::optional<Brush> fill = cellFill(scene, scope, cell, box)) {
    Path rect{{PathVerb::kMove, PathVerb::kLine, PathVerb::kLine, PathVerb::kLine, PathVerb::kClose},
              {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    scene.out.push_back(FillPath{std::move(rect), transform, std::move(*fill)});
  }
  bool top = cell.row == 0, left = cell.column == 0;
  // The edge vectors hold one entry more than the rows or columns. For example, with 3 rows rowY
  // has 4 entries, and a cell at row 1 with rowSpan 2 gives 1+2+1 == 4, so it is on the bottom
  // edge.
  bool bottom = cell.row + cell.rowSpan + 1 == grid.rowY.size(), right = cell.column + cell.columnSpan + 1 == grid.columnX.size();
  struct Edge { const char *own, *outer, *inside; bool isOuter; Point a, b; };
  // A border shared by two cells is stroked by both, once as one cell's bottom or right edge and
  // once as the other's top or left edge.
  const Edge edges[] = {{"lnT", "top", "insideH", top, {x0, y0}, {x1, y0}}, {"lnB", "bottom", "insideH", bottom, {x0, y1}, {x1, y1}},
                        {"lnL", "left", "insideV", left, {x0, y0}, {x0, y1}}, {"lnR", "right", "insideV", right, {x1, y0}, {x1, y1}}};
  for (const Edge& e : edges) {
    LineStyle line = cellBorder(scene, cell, e.own, e.outer, e.inside, e.isOuter);
    // An edge is stroked only when the resolved line is visible and has a positive width.
    if (line.visible && line.pen.width > 0) scene.out.push_back(StrokePath{segment(e.a, e.b), transform, line.pen});
  }
  layoutText(body, box, transform, scene.measurer, scene.out);
}

}  // namespace

// Cell text is read before the rows grow because the heights depend on it, and the bodies are
// copied out to scene.texts before that. Cells are placed by the frame's offset and then by
// scope.toSlide.
void drawTable(Scene& scene, const TreeScope& scope, const pugi::xml_node& table, const ShapeFrame& frame) {
  pugi::xml_node tblPr = xml::child(table, "tblPr");
  TableFlags flags = flagsOf(tblPr);
  pugi::xml_node style = findTableStyle(scene.deck, xml::child(tblPr, "tableStyleId").text().get());
  Grid grid = readGrid(table, style, flags);
  // A table with no columns or no rows draws nothing.
  if (grid.columnX.size() < 2 || grid.rowY.size() < 2) return;
  std::vector<TextBody> bodies;
  for (const Cell& cell : grid.cells) bodies.push_back(cellText(scene, cell));
  if (scene.texts) scene.texts->insert(scene.texts->end(), bodies.begin(), bodies.end());
  growRows(scene, grid, bodies);
  Transform transform = then(Transform{1, 0, 0, 1, frame.x, frame.y}, scope.toSlide);
  for (std::size_t i = 0; i < grid.cells.size(); ++i) drawCell(scene, scope, grid, grid.cells[i], bodies[i], transform);
}

}  // namespace show
