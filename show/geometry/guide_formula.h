// DrawingML shape guides: the built-in guides of a shape's size and the formula interpreter.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace show {

// Guide values by name. Angles are in 60000ths of a degree, as the format writes them.
class GuideTable {
 public:
  // The built-in guides (w, h, l, t, r, b, hc, vc, wd2..., hd2..., ss, ls, ssd2..., cd2...).
  GuideTable(double width, double height);

  void set(std::string_view name, double value);

  // A guide's value, or the number the token spells, or 0 for anything else.
  double value(std::string_view token) const;

  // One formula ("*/ w adj 100000"); an unknown operator gives 0, missing arguments are 0, and
  // a result that is not finite (a division by zero, a root of a negative) is 0 as well.
  double evaluate(std::string_view formula) const;

  std::size_t size() const { return values_.size(); }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, double, NameHash, std::equal_to<>> values_;
};

}  // namespace show
