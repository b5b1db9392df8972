// Text measured with DirectWrite: metrics, advances and line breaks.
#include "show/render/dwrite_measurer_win32.h"

#include <cstdint>
#include <string>

#include "show/text/line_rules.h"

namespace show::render {
namespace {

// Hands the text to the analyzer and keeps the break points it reports. The analyzer holds no
// reference past the call, so counting is nominal.
class BreakAnalysis final : public IDWriteTextAnalysisSource, public IDWriteTextAnalysisSink {
 public:
  // points_ has one zeroed entry per UTF-16 unit, for SetLineBreakpoints to fill by position.
  explicit BreakAnalysis(std::u16string_view text)
      : text_(text.begin(), text.end()), points_(text.size()) {}

  const std::vector<DWRITE_LINE_BREAKPOINT>& points() const { return points_; }

  // One object serves as both the source and the sink, so each of those interfaces is cast from
  // this.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDWriteTextAnalysisSource)) {
      *object = static_cast<IDWriteTextAnalysisSource*>(this);
      return S_OK;
    }
    if (riid == __uuidof(IDWriteTextAnalysisSink)) {
      *object = static_cast<IDWriteTextAnalysisSink*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Counting is fixed at 1 and Release never deletes; the object lives on breaksAfter's stack for
  // the one analysis call.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // The source.
  HRESULT STDMETHODCALLTYPE GetTextAtPosition(UINT32 position, const WCHAR** text, UINT32* length) override {
    *text = position < text_.size() ? text_.data() + position : nullptr;
    *length = position < text_.size() ? static_cast<UINT32>(text_.size() - position) : 0;
    return S_OK;
  }
  // The text before position is the whole prefix from the start; at position 0 there is none, so
  // the pointer is null.
  HRESULT STDMETHODCALLTYPE GetTextBeforePosition(UINT32 position, const WCHAR** text, UINT32* length) override {
    *text = position > 0 && position <= text_.size() ? text_.data() : nullptr;
    *length = position <= text_.size() ? position : 0;
    return S_OK;
  }
  DWRITE_READING_DIRECTION STDMETHODCALLTYPE GetParagraphReadingDirection() override {
    return DWRITE_READING_DIRECTION_LEFT_TO_RIGHT;
  }
  // The rest of the text from position is reported as one run in the zh-cn locale, so Chinese
  // break rules apply throughout.
  HRESULT STDMETHODCALLTYPE GetLocaleName(UINT32 position, UINT32* length, const WCHAR** locale) override {
    *length = static_cast<UINT32>(text_.size()) - std::min<UINT32>(position, static_cast<UINT32>(text_.size()));
    *locale = L"zh-cn";
    return S_OK;
  }
  // No number substitution, as one run covering the rest of the text.
  HRESULT STDMETHODCALLTYPE GetNumberSubstitution(UINT32 position, UINT32* length,
                                                  IDWriteNumberSubstitution** substitution) override {
    *length = static_cast<UINT32>(text_.size()) - std::min<UINT32>(position, static_cast<UINT32>(text_.size()));
    *substitution = nullptr;
    return S_OK;
  }

  // The sink: only line breaks are asked for.
  HRESULT STDMETHODCALLTYPE SetScriptAnalysis(UINT32, UINT32, const DWRITE_SCRIPT_ANALYSIS*) override { return S_OK; }
  // Copies each reported break point into place by its position; any beyond the text are dropped.
  HRESULT STDMETHODCALLTYPE SetLineBreakpoints(UINT32 position, UINT32 length,
                                               const DWRITE_LINE_BREAKPOINT* points) override {
    for (UINT32 i = 0; i < length && position + i < points_.size(); ++i) points_[position + i] = points[i];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBidiLevel(UINT32, UINT32, UINT8, UINT8) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetNumberSubstitution(UINT32, UINT32, IDWriteNumberSubstitution*) override {
    return S_OK;
  }

 private:
  std::wstring text_;
  std::vector<DWRITE_LINE_BREAKPOINT> points_;
};

// The line gap from the font's 'hhea' table (see headerLineGap), in design units. Wine reports
// the header's own gap as the line gap, Windows a GDI-style one; reading the table gives the
// same answer on both. Without the table, the reported gap stands.
double headerGap(IDWriteFontFace* face, const DWRITE_FONT_METRICS& design) {
  constexpr UINT32 kHheaTag = DWRITE_MAKE_OPENTYPE_TAG('h', 'h', 'e', 'a');
  // Ten bytes reach the end of lineGap, the last field read, which sits at offsets 8 and 9.
  constexpr UINT32 kHheaMinSize = 10;  // version, ascender, descender, lineGap
  const void* data = nullptr;
  UINT32 size = 0;
  void* context = nullptr;
  BOOL exists = FALSE;
  if (FAILED(face->TryGetFontTable(kHheaTag, &data, &size, &context, &exists)) || !exists) return design.lineGap;
  double gap = design.lineGap;
  if (size >= kHheaMinSize) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // OpenType tables are big-endian: the high byte comes first, and the pair is read as a signed
    // 16-bit value.
    auto int16At = [bytes](std::size_t at) { return static_cast<std::int16_t>(bytes[at] << 8 | bytes[at + 1]); };
    gap = headerLineGap(int16At(4), int16At(6), int16At(8), design.ascent, design.descent);
  }
  // Reached only when the table was obtained, so each successful TryGetFontTable is released
  // exactly once.
  face->ReleaseFontTable(context);
  return gap;
}

// Both "may break" and "must break" let a line end there; anything else does not.
bool allowsBreak(UINT8 condition) {
  return condition == DWRITE_BREAK_CONDITION_CAN_BREAK || condition == DWRITE_BREAK_CONDITION_MUST_BREAK;
}

}  // namespace

// The analyzer's creation is not checked here; breaksAfter treats a null analyzer as no breaks
// anywhere.
DwriteMeasurer::DwriteMeasurer(DwriteFonts& fonts) : fonts_(fonts) {
  fonts_.factory()->CreateTextAnalyzer(analyzer_.put());
}

DwriteMeasurer::~DwriteMeasurer() = default;

// Metrics are per em and so hold at any size, which is why the cache key leaves size out. For
// example, an ascent of 1854 in a 2048-unit em gives 0.905. The defaults are remembered too when
// no face is found.
FontMetrics DwriteMeasurer::metrics(const FontFace& font) {
  auto key = std::make_tuple(font.family, font.bold, font.italic);
  auto found = metrics_.find(key);
  if (found != metrics_.end()) return found->second;
  FontMetrics result;  // the defaults stand when the face cannot be found
  if (IDWriteFontFace* face = fonts_.fontFace(font)) {
    DWRITE_FONT_METRICS design{};
    face->GetMetrics(&design);
    if (design.designUnitsPerEm > 0) {
      const double em = design.designUnitsPerEm;
      result = FontMetrics{design.ascent / em, design.descent / em, headerGap(face, design) / em};
    }
  }
  metrics_.emplace(key, result);
  return result;
}

// One entry per UTF-16 unit. Each cluster's width goes on its first unit and the others stay 0, so
// a surrogate pair or a two-unit ligature gets its whole width on its first unit. The large layout
// box keeps the layout from constraining the text.
std::vector<double> DwriteMeasurer::advances(const FontFace& font, std::u16string_view text) {
  std::vector<double> result(text.size(), 0.0);
  IDWriteTextFormat* format = fonts_.format(font);
  if (text.empty() || !format) return result;
  const std::wstring wideText(text.begin(), text.end());
  ComPtr<IDWriteTextLayout> layout;
  if (FAILED(fonts_.factory()->CreateTextLayout(wideText.data(), static_cast<UINT32>(wideText.size()), format,
                                                1e6f, 1e6f, layout.put()))) {
    return result;
  }
  UINT32 count = 0;
  // The first call, with no buffer, only reports how many clusters there are; the second fills
  // them.
  layout->GetClusterMetrics(nullptr, 0, &count);
  std::vector<DWRITE_CLUSTER_METRICS> clusters(count);
  if (FAILED(layout->GetClusterMetrics(clusters.data(), count, &count))) return result;
  std::size_t unit = 0;
  for (const DWRITE_CLUSTER_METRICS& cluster : clusters) {
    if (unit >= result.size()) break;
    result[unit] = cluster.width;
    unit += cluster.length;
  }
  return result;
}

// A break may follow unit i if unit i allows a break after itself or unit i+1 allows one before
// itself. The last unit has no next unit, so only its own after-condition counts.
std::vector<bool> DwriteMeasurer::breaksAfter(std::u16string_view text) {
  std::vector<bool> result(text.size(), false);
  if (text.empty() || !analyzer_) return result;
  BreakAnalysis analysis(text);
  if (FAILED(analyzer_->AnalyzeLineBreakpoints(&analysis, 0, static_cast<UINT32>(text.size()), &analysis))) {
    return result;
  }
  const auto& points = analysis.points();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool nextAllows = i + 1 < text.size() && allowsBreak(points[i + 1].breakConditionBefore);
    result[i] = nextAllows || allowsBreak(points[i].breakConditionAfter);
  }
  return result;
}

}  // namespace show::render
