// Number texts for the standard's auto-numbering schemes, and counting across paragraphs.
#include "show/text/auto_number.h"

#include <array>
#include <utility>

namespace show {
namespace {

enum class Digits : std::uint8_t {
  kArabic, kArabicWide, kRomanUpper, kRomanLower, kAlphaUpper, kAlphaLower,
  kCircled, kCircledBlack, kChinese
};

struct Scheme {
  std::string_view name;
  Digits digits;
  std::u16string_view before;
  std::u16string_view after;
};

// Entry 0 doubles as the scheme used for any unknown name, so it must stay first.
constexpr Scheme kSchemes[] = {
    {"arabicPeriod", Digits::kArabic, u"", u"."},
    {"arabicParenR", Digits::kArabic, u"", u")"},
    {"arabicParenBoth", Digits::kArabic, u"(", u")"},
    {"arabicPlain", Digits::kArabic, u"", u""},
    {"arabicDbPeriod", Digits::kArabicWide, u"", u"．"},
    {"arabicDbPlain", Digits::kArabicWide, u"", u""},
    {"romanUcPeriod", Digits::kRomanUpper, u"", u"."},
    {"romanLcPeriod", Digits::kRomanLower, u"", u"."},
    {"romanUcParenR", Digits::kRomanUpper, u"", u")"},
    {"romanLcParenR", Digits::kRomanLower, u"", u")"},
    {"romanUcParenBoth", Digits::kRomanUpper, u"(", u")"},
    {"romanLcParenBoth", Digits::kRomanLower, u"(", u")"},
    {"alphaUcPeriod", Digits::kAlphaUpper, u"", u"."},
    {"alphaLcPeriod", Digits::kAlphaLower, u"", u"."},
    {"alphaUcParenR", Digits::kAlphaUpper, u"", u")"},
    {"alphaLcParenR", Digits::kAlphaLower, u"", u")"},
    {"alphaUcParenBoth", Digits::kAlphaUpper, u"(", u")"},
    {"alphaLcParenBoth", Digits::kAlphaLower, u"(", u")"},
    {"circleNumDbPlain", Digits::kCircled, u"", u""},
    {"circleNumWdWhitePlain", Digits::kCircled, u"", u""},
    {"circleNumWdBlackPlain", Digits::kCircledBlack, u"", u""},
    {"ea1ChsPeriod", Digits::kChinese, u"", u"、"},
    {"ea1ChsPlain", Digits::kChinese, u"", u""},
    {"ea1ChtPeriod", Digits::kChinese, u"", u"、"},
    {"ea1ChtPlain", Digits::kChinese, u"", u""},
    {"ea1JpnChsDbPeriod", Digits::kChinese, u"", u"．"},
};

std::u16string arabic(int n, char16_t zero) {
  std::u16string out;
  // Builds the digits from the lowest up, counting from the given zero character, so u'０' yields
  // full-width digits; 0 gives a single zero.
  for (; n > 0; n /= 10) out.insert(out.begin(), static_cast<char16_t>(zero + n % 10));
  return out.empty() ? std::u16string(1, zero) : out;
}

std::u16string roman(int n, bool upper) {
  constexpr std::pair<int, std::u16string_view> kParts[] = {
      {1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"}, {90, u"xc"}, {50, u"l"},
      {40, u"xl"},  {10, u"x"},   {9, u"ix"},  {5, u"v"},    {4, u"iv"},  {1, u"i"}};
  std::u16string out;
  // Greedy from the largest part down: 1994 takes m, cm, xc, iv to give mcmxciv; every part is
  // lowercase ASCII, so upper case is one shift per letter.
  for (const auto& [value, letters] : kParts) {
    for (; n >= value; n -= value) out += letters;
  }
  if (upper) {
    for (char16_t& c : out) c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

// 27 is "aa", 28 "bb": the letter repeats once per pass through the alphabet.
std::u16string alpha(int n, bool upper) {
  // For 28: (28 - 1) % 26 is 1, the letter b, repeated (28 - 1) / 26 + 1 = 2 times, giving bb.
  const char16_t letter = static_cast<char16_t>((upper ? u'A' : u'a') + (n - 1) % 26);
  return std::u16string(static_cast<std::size_t>((n - 1) / 26 + 1), letter);
}

std::u16string circled(int n, bool black) {
  if (black) {
    if (n <= 10) return std::u16string(1, static_cast<char16_t>(0x2776 + n - 1));  // ❶ to ❿
    if (n <= 20) return std::u16string(1, static_cast<char16_t>(0x24EB + n - 11));  // ⓫ to ⓴
    // Past the circled characters, numbers fall back to plain digits.
    return arabic(n, u'0');
  }
  if (n <= 20) return std::u16string(1, static_cast<char16_t>(0x2460 + n - 1));  // ① to ⑳
  if (n <= 35) return std::u16string(1, static_cast<char16_t>(0x3251 + n - 21));  // ㉑ to ㉟
  if (n <= 50) return std::u16string(1, static_cast<char16_t>(0x32B1 + n - 36));  // ㊱ to ㊿
  return arabic(n, u'0');
}

// Chinese numerals up to 9999: 十一, 二十, 一百零五, 一千零一十. Simplified and traditional
// schemes share these characters.
std::u16string chinese(int n) {
  constexpr std::u16string_view kDigits = u"零一二三四五六七八九";
  constexpr std::u16string_view units[] = {u"", u"十", u"百", u"千"};
  // Past 9999 the numeral has no unit character here, so plain digits are used.
  if (n >= 10000) return arabic(n, u'0');
  // Ten to nineteen drop the leading 一: 12 is 十二, not 一十二.
  if (n >= 10 && n < 20) return n == 10 ? u"十" : u"十" + std::u16string(1, kDigits[n % 10]);
  std::u16string out;
  bool pendingZero = false;
  // Walks thousands down to ones; a zero after a written digit only marks a pending 零, written
  // once before the next nonzero digit, so 1010 gives 一千零一十 and 200 gives 二百.
  for (int unit = 3, scale = 1000; unit >= 0; --unit, scale /= 10) {
    const int digit = n / scale % 10;
    if (digit == 0) {
      pendingZero = !out.empty();
      continue;
    }
    if (pendingZero) out += kDigits[0];
    pendingZero = false;
    out += kDigits[static_cast<std::size_t>(digit)];
    out += units[unit];
  }
  return out;
}

std::u16string digitsOf(Digits digits, int n) {
  switch (digits) {
    case Digits::kArabic: return arabic(n, u'0');
    case Digits::kArabicWide: return arabic(n, u'０');
    // Roman numerals stop at 3999; larger numbers use plain digits.
    case Digits::kRomanUpper: return n <= 3999 ? roman(n, true) : arabic(n, u'0');
    case Digits::kRomanLower: return n <= 3999 ? roman(n, false) : arabic(n, u'0');
    case Digits::kAlphaUpper: return alpha(n, true);
    case Digits::kAlphaLower: return alpha(n, false);
    case Digits::kCircled: return circled(n, false);
    case Digits::kCircledBlack: return circled(n, true);
    case Digits::kChinese: return chinese(n);
  }
  return arabic(n, u'0');
}

}  // namespace

std::u16string autoNumberText(std::string_view scheme, int n) {
  // Numbers below 1 are raised to 1, so every digit form gets a positive number.
  if (n < 1) n = 1;
  const Scheme* found = &kSchemes[0];
  for (const Scheme& s : kSchemes) {
    if (s.name == scheme) found = &s;
  }
  std::u16string out(found->before);
  out += digitsOf(found->digits, n);
  out += found->after;
  return out;
}

bool paragraphIsEmpty(const TextParagraph& paragraph) {
  for (const TextRun& run : paragraph.runs) {
    if (!run.text.empty()) return false;
  }
  return true;
}

std::vector<int> paragraphNumbers(const std::vector<TextParagraph>& paragraphs) {
  constexpr int kLevels = 9;
  struct Counter {
    const Bullet* bullet = nullptr;  // the numbering running at this level, if any
    int next = 0;
  };
  std::array<Counter, kLevels> counters{};
  std::vector<int> numbers(paragraphs.size(), 0);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const TextParagraph& p = paragraphs[i];
    // Empty paragraphs get 0 and neither continue nor break any numbering.
    if (paragraphIsEmpty(p)) continue;
    const int level = p.level < 0 ? 0 : (p.level >= kLevels ? kLevels - 1 : p.level);
    // A paragraph at one level resets every deeper level, so a sub-list restarts under each parent
    // item.
    for (int deeper = level + 1; deeper < kLevels; ++deeper) counters[deeper] = {};
    Counter& c = counters[level];
    // A paragraph at this level that is not numbered ends the run; the next numbered one starts
    // again at its startAt.
    if (p.bullet.kind != Bullet::Kind::kNumber) {
      c = {};
      continue;
    }
    // A run continues only with the same scheme and start value; the stored pointer refers into
    // paragraphs and lives only within this call.
    const bool continues = c.bullet != nullptr && c.bullet->scheme == p.bullet.scheme &&
                           c.bullet->startAt == p.bullet.startAt;
    if (!continues) c = {&p.bullet, p.bullet.startAt};
    // Three numbered level-0 paragraphs starting at 1 get 1, 2, 3; with a bulleted one before the
    // third they get 1, 2, 0, 1.
    numbers[i] = c.next++;
  }
  return numbers;
}

}  // namespace show
