// Applying a:pPr / a:rPr and their list-style levels, one source over the other.
#include "show/model/text_style.h"

#include <algorithm>
#include <string>

#include "show/model/letter_case.h"
#include "show/model/utf16.h"
#include "show/units.h"

namespace show {
namespace {

// Sizes, spacing and point spacing are written in hundredths of a point. For example, sz="2400"
// gives 24.
constexpr double kPointHundredths = 100.0;

// justLow and thaiDist fold into justify and distributed. An unknown or absent value keeps the
// fallback.
TextAlign alignOf(std::string_view value, TextAlign fallback) {
  if (value == "l") return TextAlign::kLeft;
  if (value == "ctr") return TextAlign::kCenter;
  if (value == "r") return TextAlign::kRight;
  if (value == "just" || value == "justLow") return TextAlign::kJustify;
  if (value == "dist" || value == "thaiDist") return TextAlign::kDistributed;
  return fallback;
}

// A spacing element (a:lnSpc, a:spcBef, a:spcAft): a share or points, one of the two.
void readSpacing(const pugi::xml_node& node, double& share, std::optional<double>& points, bool& isShare) {
  // spcPct sets the share and clears points. spcPts sets points but leaves the share untouched.
  // With neither child, all three outputs stay unchanged. For example, spcPts val="600" gives 6
  // points.
  if (pugi::xml_node pct = xml::child(node, "spcPct")) {
    share = xml::number(pct, "val", kShare) / kShare;
    points.reset();
    isShare = true;
  } else if (pugi::xml_node pts = xml::child(node, "spcPts")) {
    points = xml::number(pts, "val") / kPointHundredths;
    isShare = false;
  }
}

// Line spacing is written straight into the paragraph. Space before and after are read into locals
// first and then copied into their share or points fields.
void applySpacing(TextParagraph& p, const pugi::xml_node& pPr) {
  bool isShare = false;
  if (pugi::xml_node line = xml::child(pPr, "lnSpc")) readSpacing(line, p.lineSpacingShare, p.lineSpacingPoints, isShare);
  for (const char* name : {"spcBef", "spcAft"}) {
    pugi::xml_node node = xml::child(pPr, name);
    if (!node) continue;
    // The fourth character separates "spcBef" from "spcAft".
    bool before = name[3] == 'B';
    double share = 0;
    std::optional<double> points;
    readSpacing(node, share, points, isShare);
    std::optional<double>& shareOut = before ? p.spaceBeforeShare : p.spaceAfterShare;
    double& pointsOut = before ? p.spaceBeforePoints : p.spaceAfterPoints;
    // The share form sets only the share. The points form clears the share so the points value
    // applies, and a missing value becomes 0.
    if (isShare) {
      shareOut = share;
    } else {
      shareOut.reset();
      pointsOut = points.value_or(0);
    }
  }
}

void applyBulletKind(Bullet& bullet, const pugi::xml_node& pPr) {
  // The three kinds are checked in a fixed order, so when several are present the last one wins:
  // buAutoNum over buChar over buNone. startAt is clamped to 1 to 32767.
  if (xml::child(pPr, "buNone")) bullet.kind = Bullet::Kind::kNone;
  if (pugi::xml_node ch = xml::child(pPr, "buChar")) {
    bullet.kind = Bullet::Kind::kCharacter;
    bullet.character = utf16Of(ch.attribute("char").value());
  }
  if (pugi::xml_node num = xml::child(pPr, "buAutoNum")) {
    bullet.kind = Bullet::Kind::kNumber;
    bullet.scheme = num.attribute("type").value();
    bullet.startAt = static_cast<int>(std::clamp(xml::number(num, "startAt", 1), 1.0, 32767.0));
  }
}

void applyBullet(ParagraphStyle& style, const pugi::xml_node& pPr, const ColourContext& context) {
  Bullet& bullet = style.paragraph.bullet;
  applyBulletKind(bullet, pPr);
  // The *Tx forms turn following the text on and clear any explicit value. An explicit buFont or
  // buClr turns it off. Theme references such as "+mj-lt" in buFont are resolved only when the
  // context has a theme.
  if (xml::child(pPr, "buFontTx")) style.bulletFontFollowsText = true, bullet.font.clear();
  if (pugi::xml_node font = xml::child(pPr, "buFont")) {
    style.bulletFontFollowsText = false;
    std::string face = font.attribute("typeface").value();
    bullet.font = utf16Of(context.theme ? resolveThemeFont(*context.theme, face) : face);
  }
  if (xml::child(pPr, "buClrTx")) style.bulletColourFollowsText = true, bullet.colour.reset();
  if (pugi::xml_node colour = xml::child(pPr, "buClr")) {
    style.bulletColourFollowsText = false;
    bullet.colour = readColour(colour, context);
  }
  // buSzTx resets the scale to 1. buSzPct sets a scale clamped to 0.25 to 4. buSzPts sets points
  // but leaves the scale as it was, and a missing val gives 18 points.
  if (xml::child(pPr, "buSzTx")) bullet.sizeScale = 1, bullet.sizePoints.reset();
  if (pugi::xml_node pct = xml::child(pPr, "buSzPct")) {
    bullet.sizeScale = std::clamp(xml::number(pct, "val", kShare) / kShare, 0.25, 4.0);
    bullet.sizePoints.reset();
  }
  if (pugi::xml_node pts = xml::child(pPr, "buSzPts")) bullet.sizePoints = xml::number(pts, "val", 1800) / kPointHundredths;
}

std::optional<Argb> fillColour(const pugi::xml_node& props, const ColourContext& context) {
  // A solid fill gives its colour. noFill gives 0, which is fully transparent. A gradient gives
  // its first stop's colour. With none of these the result is nullopt, and the run keeps its
  // current colour.
  if (pugi::xml_node solid = xml::child(props, "solidFill")) return readColour(solid, context);
  if (xml::child(props, "noFill")) return Argb{0};
  // Gradient text: its first stop's colour stands for it.
  if (pugi::xml_node grad = xml::child(props, "gradFill")) return readColour(xml::path(grad, "gsLst/gs"), context);
  return std::nullopt;
}

}  // namespace

void applyRunProperties(RunStyle& style, const pugi::xml_node& rPr, const ColourContext& context) {
  if (!rPr) return;
  // Each attribute changes style only when present, so inherited values survive. The size is
  // clamped to 0.5 to 4000 points.
  if (std::optional<double> sz = xml::optionalNumber(rPr, "sz")) style.size = std::clamp(*sz / kPointHundredths, 0.5, 4000.0);
  style.bold = xml::flag(rPr, "b", style.bold);
  style.italic = xml::flag(rPr, "i", style.italic);
  // Any u value other than "none" turns underline on, and any strike value other than "noStrike"
  // turns strike on.
  if (rPr.attribute("u")) style.underline = std::string_view(rPr.attribute("u").value()) != "none";
  if (rPr.attribute("strike")) style.strike = std::string_view(rPr.attribute("strike").value()) != "noStrike";
  if (std::optional<double> b = xml::optionalNumber(rPr, "baseline")) style.baseline = std::clamp(*b / kShare, -1.0, 1.0);
  if (std::optional<double> spc = xml::optionalNumber(rPr, "spc")) style.spacing = std::clamp(*spc / kPointHundredths, -400.0, 400.0);
  // Only cap="all" sets capitals. Any other cap value, such as "small", clears them.
  if (rPr.attribute("cap")) style.allCaps = std::string_view(rPr.attribute("cap").value()) == "all";
  if (rPr.attribute("lang")) style.lang = rPr.attribute("lang").value();
  if (std::optional<Argb> colour = fillColour(rPr, context)) style.colour = *colour;
  // A highlight whose colour cannot be read becomes 0.
  if (pugi::xml_node highlight = xml::child(rPr, "highlight")) style.highlight = readColour(highlight, context).value_or(0);
  if (pugi::xml_node latin = xml::child(rPr, "latin")) style.latin = latin.attribute("typeface").value();
  if (pugi::xml_node ea = xml::child(rPr, "ea")) style.eastAsian = ea.attribute("typeface").value();
  if (pugi::xml_node cs = xml::child(rPr, "cs")) style.complex = cs.attribute("typeface").value();
}

// Applies pPr attributes first, then spacing, then the bullet, then defRPr onto the paragraph's
// default run.
void applyParagraphProperties(ParagraphStyle& style, const pugi::xml_node& pPr, const ColourContext& context) {
  if (!pPr) return;
  TextParagraph& p = style.paragraph;
  p.align = alignOf(pPr.attribute("algn").value(), p.align);
  if (std::optional<double> marL = xml::optionalNumber(pPr, "marL")) p.marginLeft = std::clamp(*marL, 0.0, 51206400.0);
  if (std::optional<double> indent = xml::optionalNumber(pPr, "indent")) p.indent = std::clamp(*indent, -51206400.0, 51206400.0);
  p.rightToLeft = xml::flag(pPr, "rtl", p.rightToLeft);
  applySpacing(p, pPr);
  applyBullet(style, pPr, context);
  applyRunProperties(style.run, xml::child(pPr, "defRPr"), context);
}

void applyFontReference(RunStyle& style, const pugi::xml_node& fontRef, const ColourContext& context) {
  if (!fontRef) return;
  std::string_view idx = fontRef.attribute("idx").value();
  // With idx "major" or "minor", all three faces become theme references such as "+mj-ea", which
  // resolvedRun later looks up. Any other idx leaves the faces as they are, but the colour is
  // still read.
  if (idx == "major" || idx == "minor") {
    std::string prefix = idx == "major" ? "+mj-" : "+mn-";
    style.latin = prefix + "lt";
    style.eastAsian = prefix + "ea";
    style.complex = prefix + "cs";
  }
  if (std::optional<Argb> colour = readColour(fontRef, context)) style.colour = *colour;
}

void applyCellTextStyle(RunStyle& style, const pugi::xml_node& tcTxStyle, const ColourContext& context) {
  if (!tcTxStyle) return;
  // Only the value "on" gives true, and any other value present gives false.
  if (tcTxStyle.attribute("b")) style.bold = std::string_view(tcTxStyle.attribute("b").value()) == "on";
  if (tcTxStyle.attribute("i")) style.italic = std::string_view(tcTxStyle.attribute("i").value()) == "on";
  pugi::xml_node fontRef = xml::child(tcTxStyle, "fontRef");
  applyFontReference(style, fontRef, context);
  // Applies the fontRef colour first, then each other readable colour child in order. The last one
  // wins.
  for (pugi::xml_node c : tcTxStyle.children()) {
    if (c == fontRef) continue;
    if (std::optional<Argb> colour = readColourElement(c, context)) style.colour = *colour;
  }
}

void applyListStyle(ParagraphStyle& style, const pugi::xml_node& listStyle, int level, const ColourContext& context) {
  if (!listStyle) return;
  applyParagraphProperties(style, xml::child(listStyle, "defPPr"), context);
  // Level 0 reads "lvl1pPr" and level 8 reads "lvl9pPr". defPPr is applied first so the level's
  // own entry overrides it.
  std::string name = "lvl" + std::to_string(std::clamp(level, 0, 8) + 1) + "pPr";
  applyParagraphProperties(style, xml::child(listStyle, name), context);
}

TextRun resolvedRun(const RunStyle& style, const Theme& theme, std::u16string text) {
  // The first five characters of lang choose the script for the East-Asian face. "zh-TW" and
  // "zh-HK" give Hant, "ja-JP" gives Jpan, "ko-KR" gives Hang, and anything else, an empty lang
  // included, gives Hans.
  std::string lang = style.lang.substr(0, 5);
  std::string script = lang == "zh-TW" || lang == "zh-HK" ? "Hant" : lang == "ja-JP" ? "Jpan" : lang == "ko-KR" ? "Hang" : "Hans";
  TextRun run;
  run.text = style.allCaps ? upperCased(std::move(text)) : std::move(text);
  // An empty face falls back to the minor theme reference for its slot before it is resolved.
  run.latin = utf16Of(resolveThemeFont(theme, style.latin.empty() ? "+mn-lt" : style.latin));
  run.eastAsian = utf16Of(resolveThemeFont(theme, style.eastAsian.empty() ? "+mn-ea" : style.eastAsian, script));
  run.complex = utf16Of(resolveThemeFont(theme, style.complex.empty() ? "+mn-cs" : style.complex));
  run.size = style.size;
  run.bold = style.bold;
  run.italic = style.italic;
  run.underline = style.underline;
  run.strike = style.strike;
  run.baseline = style.baseline;
  run.colour = style.colour;
  run.highlight = style.highlight;
  run.spacing = style.spacing;
  return run;
}

}  // namespace show
