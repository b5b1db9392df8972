// The text of slide-number and date fields, in the short forms a Chinese desktop shows.
#include <string>

#include "show/model/text_reader.h"
#include "show/model/utf16.h"

namespace show {
namespace {

// Year, month, day and week-day signs of a Chinese date (as UTF-16 escapes, the sources stay ASCII).
constexpr char16_t kYear[] = u"\u5E74";
constexpr char16_t kMonth[] = u"\u6708";
constexpr char16_t kDay[] = u"\u65E5";
constexpr char16_t kWeek[] = u"\u661F\u671F";
constexpr char16_t kWeekdays[] = u"\u65E5\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D";

std::u16string digits(int value, int width = 1) {
  std::string text = std::to_string(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return utf16Of(text);
}

std::u16string slashDate(const FieldValues& v) { return digits(v.year) + u"/" + digits(v.month) + u"/" + digits(v.day); }

std::u16string chineseDate(const FieldValues& v) {
  return digits(v.year) + kYear + digits(v.month) + kMonth + digits(v.day) + kDay;
}

}  // namespace

std::u16string fieldText(std::string_view type, const FieldValues& v) {
  if (type == "slidenum") return digits(v.slideNumber);
  if (type.substr(0, 8) != "datetime") return {};
  std::string_view which = type.substr(8);
  if (which == "2") return chineseDate(v) + kWeek + kWeekdays[((v.weekday % 7) + 7) % 7];
  if (which == "3" || which == "4") return chineseDate(v);
  if (which == "10") return digits(v.hour) + u":" + digits(v.minute, 2);
  if (which == "11") return digits(v.hour) + u":" + digits(v.minute, 2) + u":" + digits(v.second, 2);
  if (which == "12" || which == "13") {
    std::u16string clock = digits(v.hour % 12 == 0 ? 12 : v.hour % 12) + u":" + digits(v.minute, 2);
    if (which == "13") clock += u":" + digits(v.second, 2);
    return clock + (v.hour < 12 ? u" AM" : u" PM");
  }
  return slashDate(v);
}

}  // namespace show
