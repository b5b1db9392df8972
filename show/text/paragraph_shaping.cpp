// Measuring a paragraph: faces per character, sizes after autofit, advances, bullets.
#include "show/text/paragraph_shaping.h"

#include "show/text/auto_number.h"
#include "show/text/line_rules.h"
#include "show/text/script_font.h"

namespace show {
namespace {

FontFace drawnFont(const TextRun& run, const std::u16string& family, double scale) {
  // Shifted runs draw smaller, while lineSize below keeps the unshifted scaled size, so the line's
  // height and the rise do not shrink with the shift.
  const double size = run.size * scale * (run.baseline != 0 ? kShiftedSizeShare : 1);
  return {family, size, run.bold, run.italic};
}

void addRun(ShapedParagraph& shaped, const TextRun& run, double scale, TextMeasurer& measurer) {
  // Face pieces index within the run; base moves them into the paragraph's joined text.
  const std::size_t base = shaped.text.size();
  shaped.text += run.text;
  for (const FacePiece& face : splitByFace(run)) {
    ShapedPiece piece;
    // The piece points into paragraph.runs, so the shaped paragraph must not outlive the
    // paragraph.
    piece.run = &run;
    piece.begin = base + face.begin;
    piece.end = base + face.end;
    piece.font = drawnFont(run, face.family, scale);
    piece.lineSize = run.size * scale;
    piece.rise = run.baseline * piece.lineSize * kEmuPerPoint;
    piece.metrics = measurer.metrics(piece.font);
    const std::u16string_view slice =
        std::u16string_view(run.text).substr(face.begin, face.end - face.begin);
    const std::vector<double> points = measurer.advances(piece.font, slice);
    for (std::size_t i = 0; i < slice.size(); ++i) {
      // Units the measurer gave no advance for get 0, which also makes them join the previous unit
      // when breaking lines.
      const double advance = i < points.size() ? points[i] : 0;
      // Character spacing goes after each character, not inside a surrogate pair.
      const bool lowSurrogate = slice[i] >= 0xDC00 && slice[i] <= 0xDFFF;
      shaped.advances.push_back((advance + (lowSurrogate ? 0 : run.spacing)) * kEmuPerPoint);
    }
    shaped.pieces.push_back(std::move(piece));
  }
}

std::optional<ShapedBullet> shapeBullet(const TextParagraph& paragraph, int number, double scale,
                                        TextMeasurer& measurer) {
  const Bullet& bullet = paragraph.bullet;
  // Paragraphs with no bullet kind or no text get no bullet, and an empty scheme or character text
  // also yields none below.
  if (bullet.kind == Bullet::Kind::kNone || paragraphIsEmpty(paragraph)) return std::nullopt;
  ShapedBullet out;
  out.text = bullet.kind == Bullet::Kind::kNumber ? autoNumberText(bullet.scheme, number)
                                                  : bullet.character;
  if (out.text.empty()) return std::nullopt;
  const TextRun& first = paragraph.runs.front();
  TextRun face = first;  // the first run's faces pick the bullet's face by script
  face.text = out.text;
  const std::vector<FacePiece> pieces = splitByFace(face);
  // Family order: the bullet's own font, else the face the first run's script rules give the
  // bullet text, else the first run's latin face.
  const std::u16string family = !bullet.font.empty() ? bullet.font
                                : pieces.empty()     ? first.latin
                                                     : pieces.front().family;
  // Exact points or a share of the first run's size, then the autofit scale: 0.8 of 20 pt at scale
  // 0.9 gives 14.4 pt.
  const double size = (bullet.sizePoints ? *bullet.sizePoints : bullet.sizeScale * first.size) * scale;
  out.font = {family, size, first.bold, first.italic};
  out.colour = bullet.colour ? *bullet.colour : first.colour;
  // One call for the bullet and the space that may follow it.
  const std::vector<double> points = measurer.advances(out.font, out.text + u' ');
  for (std::size_t i = 0; i < points.size(); ++i) {
    (i < out.text.size() ? out.width : out.gap) += points[i] * kEmuPerPoint;
  }
  return out;
}

}  // namespace

TextScale textScale(const TextBody& body) {
  // Only normal autofit scales; a non-positive font scale counts as 1.
  if (body.autofit != TextAutofit::kNormal) return {};
  return {body.fontScale > 0 ? body.fontScale : 1, body.lineSpacingReduction};
}

ShapedParagraph shapeParagraph(const TextParagraph& paragraph, int number, const TextScale& scale,
                               TextMeasurer& measurer) {
  ShapedParagraph shaped;
  shaped.paragraph = &paragraph;
  for (const TextRun& run : paragraph.runs) addRun(shaped, run, scale.font, measurer);
  shaped.breaksAfter = measurer.breaksAfter(shaped.text);
  // Padding with false or truncating keeps breaksAfter indexed like text, as breakLines expects.
  shaped.breaksAfter.resize(shaped.text.size(), false);
  shaped.bullet = shapeBullet(paragraph, number, scale.font, measurer);
  // The end mark takes the last run's latin face, upright and regular, at the paragraph's scaled
  // end size; it sizes lines that touch no run.
  const std::u16string family = paragraph.runs.empty() ? std::u16string() : paragraph.runs.back().latin;
  shaped.endFont = {family, paragraph.endSize * scale.font, false, false};
  shaped.endMetrics = measurer.metrics(shaped.endFont);
  // The spacing shares use the first run's scaled size, or the end size when there are no runs.
  shaped.firstSize = paragraph.runs.empty() ? shaped.endFont.size : paragraph.runs.front().size * scale.font;
  return shaped;
}

}  // namespace show
