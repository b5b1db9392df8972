// Reading paragraphs, runs, breaks and fields of a text body.
#include "show/model/text_reader.h"

#include <algorithm>
#include <cmath>

#include "show/model/text_style.h"
#include "show/model/utf16.h"

namespace show {
namespace {

// These caps bound the work done on very large bodies. Paragraphs beyond the first kMaxParagraphs,
// and runs beyond kMaxRunsPerParagraph in a paragraph, are silently dropped.
constexpr std::size_t kMaxParagraphs = 10000;
constexpr std::size_t kMaxRunsPerParagraph = 10000;

// Applies each source in the order given, each over the last, so later sources win. Font
// references and table cell text styles change only the run defaults. List styles also change
// paragraph properties at the given level.
ParagraphStyle styleForLevel(const TextSources& sources, int level, const ColourContext& context) {
  ParagraphStyle style;
  for (const TextSources::Style& source : sources.styles) {
    if (source.kind == TextSources::Kind::kFontRef) applyFontReference(style.run, source.node, context);
    else if (source.kind == TextSources::Kind::kCellText) applyCellTextStyle(style.run, source.node, context);
    else applyListStyle(style, source.node, level, context);
  }
  return style;
}

// a:br becomes a newline. a:fld uses fieldText, but when that gives empty text (for example, a
// field type it does not handle) it falls back to the field's own a:t, as a:r does. A missing a:t
// yields empty text.
std::u16string runText(const pugi::xml_node& run, const FieldValues& fields) {
  std::string_view kind = xml::localName(run);
  if (kind == "br") return u"\n";
  if (kind == "fld") {
    std::u16string text = fieldText(run.attribute("type").value(), fields);
    if (!text.empty()) return text;
  }
  return utf16Of(xml::child(run, "t").text().get());
}

// When the bullet follows the text, any explicit colour or font collected from the sources is
// cleared, so the run's own values are used instead.
void finishBullet(TextParagraph& p, const ParagraphStyle& style, const Theme& theme) {
  if (style.bulletColourFollowsText) p.bullet.colour.reset();
  if (style.bulletFontFollowsText) p.bullet.font.clear();
  (void)theme;
}

// Applies, in order: the inherited sources at this level, the body's own lstStyle, then the
// paragraph's pPr. Each layer overrides the one before it.
TextParagraph readParagraph(const pugi::xml_node& para, const TextSources& sources, const pugi::xml_node& ownList,
                            const ColourContext& context, const FieldValues& fields) {
  pugi::xml_node pPr = xml::child(para, "pPr");
  // A missing lvl gives 0, and values outside 0 to 8 are clamped. For example, lvl="12" gives 8.
  int level = static_cast<int>(std::clamp(xml::number(pPr, "lvl", 0), 0.0, 8.0));
  ParagraphStyle style = styleForLevel(sources, level, context);
  applyListStyle(style, ownList, level, context);
  applyParagraphProperties(style, pPr, context);
  TextParagraph out = style.paragraph;
  out.level = level;
  const Theme& theme = *context.theme;
  for (pugi::xml_node run : para.children()) {
    std::string_view kind = xml::localName(run);
    // Children such as pPr and endParaRPr are skipped, so only a:r, a:br and a:fld produce runs.
    if (kind != "r" && kind != "br" && kind != "fld") continue;
    if (out.runs.size() >= kMaxRunsPerParagraph) break;
    // Each run starts from a fresh copy of the paragraph default, so one run's rPr never leaks
    // into the next.
    RunStyle runStyle = style.run;
    pugi::xml_node rPr = xml::child(run, "rPr");
    applyRunProperties(runStyle, rPr, context);
    out.runs.push_back(resolvedRun(runStyle, theme, runText(run, fields)));
    if (pugi::xml_node link = xml::child(rPr, "hlinkClick")) {
      out.runs.back().linkAction = link.attribute("action").value();
      // The attribute is looked up by the literal name "r:id", so only that prefix is recognised.
      out.runs.back().linkId = link.attribute("r:id").value();
    }
  }
  // The end size is the paragraph default with endParaRPr applied over it. It is read even when
  // the paragraph has no runs.
  RunStyle end = style.run;
  applyRunProperties(end, xml::child(para, "endParaRPr"), context);
  out.endSize = end.size;
  finishBullet(out, style, theme);
  return out;
}

// "just" and "dist" are drawn as middle. An unknown or absent value keeps the fallback, so an
// earlier bodyPr's anchor survives.
TextAnchor anchorOf(std::string_view value, TextAnchor fallback) {
  if (value == "t") return TextAnchor::kTop;
  if (value == "ctr" || value == "just" || value == "dist") return TextAnchor::kMiddle;
  if (value == "b") return TextAnchor::kBottom;
  return fallback;
}

// Several vertical modes are folded into four kinds. An unknown or absent value keeps the
// fallback.
TextVertical verticalOf(std::string_view value, TextVertical fallback) {
  if (value == "horz") return TextVertical::kHorizontal;
  if (value == "vert" || value == "wordArtVertRtl") return TextVertical::kVertical;
  if (value == "vert270") return TextVertical::kVertical270;
  if (value == "eaVert" || value == "mongolianVert" || value == "wordArtVert") return TextVertical::kEastAsianVertical;
  return fallback;
}

// When several autofit elements are present, later checks win: normAutofit over spAutoFit over
// noAutofit. For example, fontScale="62500" gives 0.625 and lnSpcReduction="20000" gives 0.2,
// clamped to [0.01, 1] and [0, 0.9].
void applyAutofit(TextBody& body, const pugi::xml_node& bodyPr) {
  if (xml::child(bodyPr, "noAutofit")) body.autofit = TextAutofit::kNone;
  if (xml::child(bodyPr, "spAutoFit")) body.autofit = TextAutofit::kShape;
  if (pugi::xml_node norm = xml::child(bodyPr, "normAutofit")) {
    body.autofit = TextAutofit::kNormal;
    body.fontScale = std::clamp(xml::number(norm, "fontScale", 100000) / 100000, 0.01, 1.0);
    body.lineSpacingReduction = std::clamp(xml::number(norm, "lnSpcReduction", 0) / 100000, 0.0, 0.9);
  }
}

}  // namespace

// Only attributes present in bodyPr change body, and an empty node changes nothing, so calling
// this once per source layers the sources.
void applyBodyProperties(TextBody& body, const pugi::xml_node& bodyPr) {
  if (!bodyPr) return;
  auto inset = [&](const char* name, double& out) {
    if (std::optional<double> v = xml::optionalNumber(bodyPr, name)) out = std::clamp(*v, 0.0, 51206400.0);
  };
  inset("lIns", body.insetLeft);
  inset("tIns", body.insetTop);
  inset("rIns", body.insetRight);
  inset("bIns", body.insetBottom);
  body.anchor = anchorOf(bodyPr.attribute("anchor").value(), body.anchor);
  body.anchorCenter = xml::flag(bodyPr, "anchorCtr", body.anchorCenter);
  if (bodyPr.attribute("wrap")) body.wrap = std::string_view(bodyPr.attribute("wrap").value()) != "none";
  body.vertical = verticalOf(bodyPr.attribute("vert").value(), body.vertical);
  // rot is divided by 60000 and wrapped with fmod, which keeps the sign. For example, 5400000
  // gives 90 and -27000000 gives -90.
  if (std::optional<double> rot = xml::optionalNumber(bodyPr, "rot")) body.rotation = std::fmod(*rot / 60000, 360.0);
  body.upright = xml::flag(bodyPr, "upright", body.upright);
  // numCol is clamped to 1 to 16 and truncated, so "2.7" gives 2.
  if (std::optional<double> cols = xml::optionalNumber(bodyPr, "numCol")) body.columns = static_cast<int>(std::clamp(*cols, 1.0, 16.0));
  if (std::optional<double> gap = xml::optionalNumber(bodyPr, "spcCol")) body.columnSpacing = std::clamp(*gap, 0.0, 51206400.0);
  applyAutofit(body, bodyPr);
}

// The inherited bodyPr elements are applied first, then the body's own bodyPr. Only a:p children
// become paragraphs.
TextBody readTextBody(const pugi::xml_node& txBody, const TextSources& sources, const ColourContext& context,
                      const FieldValues& fields) {
  TextBody body;
  for (const pugi::xml_node& bodyPr : sources.bodyProperties) applyBodyProperties(body, bodyPr);
  applyBodyProperties(body, xml::child(txBody, "bodyPr"));
  pugi::xml_node ownList = xml::child(txBody, "lstStyle");
  for (pugi::xml_node para : txBody.children()) {
    if (xml::localName(para) != "p") continue;
    if (body.paragraphs.size() >= kMaxParagraphs) break;
    body.paragraphs.push_back(readParagraph(para, sources, ownList, context, fields));
  }
  return body;
}

}  // namespace show
