// DrawingML shape guides: the built-in guides of a shape's size and the formula interpreter.
#pragma once

#include <array>
#include <cstddef>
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

  static constexpr std::size_t kBuiltInCount = 43;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Every shape has the built-ins, so they sit in a fixed table (names shared, values by size);
  // the map holds only the guides a definition sets, which win over built-ins of the same name.
  std::array<double, kBuiltInCount> builtIn_{};
  std::unordered_map<std::string, double, NameHash, std::equal_to<>> own_;
  bool numberLikeName_ = false;  // a set guide's name reads as a number: numbers must look names up
};

}  // namespace show
