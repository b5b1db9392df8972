// The guide formula interpreter: one small function per operator of the format, looked up by name.
#include "show/geometry/guide_formula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace show {
namespace {

// Formulas measure angles in 60000ths of a degree.
constexpr double kAngleUnitsPerRadian = 60000.0 * 180.0 / std::numbers::pi;

double toRadians(double angle) { return angle / kAngleUnitsPerRadian; }

double divide(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

using Operator = double (*)(double x, double y, double z);

struct OperatorEntry {
  std::string_view name;
  Operator apply;
};

// The operators of the format, with x, y, z their first, second and third arguments.
constexpr std::array<OperatorEntry, 17> kOperators{{
    {"*/", [](double x, double y, double z) { return divide(x * y, z); }},
    {"+-", [](double x, double y, double z) { return x + y - z; }},
    {"+/", [](double x, double y, double z) { return divide(x + y, z); }},
    {"?:", [](double x, double y, double z) { return x > 0 ? y : z; }},
    {"abs", [](double x, double, double) { return std::fabs(x); }},
    {"at2", [](double x, double y, double) { return std::atan2(y, x) * kAngleUnitsPerRadian; }},
    {"cat2", [](double x, double y, double z) { return x * std::cos(std::atan2(z, y)); }},
    {"cos", [](double x, double y, double) { return x * std::cos(toRadians(y)); }},
    {"max", [](double x, double y, double) { return std::max(x, y); }},
    {"min", [](double x, double y, double) { return std::min(x, y); }},
    {"mod", [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }},
    {"pin", [](double x, double y, double z) { return y < x ? x : (y > z ? z : y); }},
    {"sat2", [](double x, double y, double z) { return x * std::sin(std::atan2(z, y)); }},
    {"sin", [](double x, double y, double) { return x * std::sin(toRadians(y)); }},
    {"sqrt", [](double x, double, double) { return x < 0 ? 0 : std::sqrt(x); }},
    {"tan", [](double x, double y, double) { return x * std::tan(toRadians(y)); }},
    {"val", [](double x, double, double) { return x; }},
}};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The next blank-separated token of text from `at`, moving `at` past it; empty at the end.
std::string_view nextToken(std::string_view text, std::size_t& at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  std::size_t begin = at;
  while (at < text.size() && !isBlank(text[at])) ++at;
  return text.substr(begin, at - begin);
}

// The built-in guides' names, sorted for a binary search, and how each follows from the size.
struct BuiltInGuide {
  std::string_view name;
  double widthShare, heightShare, shortShare, longShare, constant;
};
constexpr std::array<BuiltInGuide, GuideTable::kBuiltInCount> kBuiltIns{{
    {"3cd4", 0, 0, 0, 0, 16200000}, {"3cd8", 0, 0, 0, 0, 8100000}, {"5cd8", 0, 0, 0, 0, 13500000},
    {"7cd8", 0, 0, 0, 0, 18900000}, {"b", 0, 1, 0, 0, 0},          {"cd2", 0, 0, 0, 0, 10800000},
    {"cd4", 0, 0, 0, 0, 5400000},   {"cd8", 0, 0, 0, 0, 2700000},  {"h", 0, 1, 0, 0, 0},
    {"hc", 0.5, 0, 0, 0, 0},        {"hd10", 0, 0.1, 0, 0, 0},     {"hd12", 0, 1.0 / 12, 0, 0, 0},
    {"hd16", 0, 1.0 / 16, 0, 0, 0}, {"hd2", 0, 0.5, 0, 0, 0},      {"hd3", 0, 1.0 / 3, 0, 0, 0},
    {"hd32", 0, 1.0 / 32, 0, 0, 0}, {"hd4", 0, 0.25, 0, 0, 0},     {"hd5", 0, 0.2, 0, 0, 0},
    {"hd6", 0, 1.0 / 6, 0, 0, 0},   {"hd8", 0, 0.125, 0, 0, 0},    {"l", 0, 0, 0, 0, 0},
    {"ls", 0, 0, 0, 1, 0},          {"r", 1, 0, 0, 0, 0},          {"ss", 0, 0, 1, 0, 0},
    {"ssd16", 0, 0, 1.0 / 16, 0, 0}, {"ssd2", 0, 0, 0.5, 0, 0},    {"ssd32", 0, 0, 1.0 / 32, 0, 0},
    {"ssd4", 0, 0, 0.25, 0, 0},     {"ssd6", 0, 0, 1.0 / 6, 0, 0}, {"ssd8", 0, 0, 0.125, 0, 0},
    {"t", 0, 0, 0, 0, 0},           {"vc", 0, 0.5, 0, 0, 0},       {"w", 1, 0, 0, 0, 0},
    {"wd10", 0.1, 0, 0, 0, 0},      {"wd12", 1.0 / 12, 0, 0, 0, 0}, {"wd16", 1.0 / 16, 0, 0, 0, 0},
    {"wd2", 0.5, 0, 0, 0, 0},       {"wd3", 1.0 / 3, 0, 0, 0, 0},  {"wd32", 1.0 / 32, 0, 0, 0, 0},
    {"wd4", 0.25, 0, 0, 0, 0},      {"wd5", 0.2, 0, 0, 0, 0},      {"wd6", 1.0 / 6, 0, 0, 0, 0},
    {"wd8", 0.125, 0, 0, 0, 0},
}};

static_assert(std::is_sorted(kBuiltIns.begin(), kBuiltIns.end(),
                             [](const BuiltInGuide& a, const BuiltInGuide& b) { return a.name < b.name; }));

// The index of a built-in guide's name, or kBuiltInCount.
std::size_t builtInIndex(std::string_view name) {
  auto found = std::lower_bound(kBuiltIns.begin(), kBuiltIns.end(), name,
                                [](const BuiltInGuide& g, std::string_view n) { return g.name < n; });
  return found != kBuiltIns.end() && found->name == name ? static_cast<std::size_t>(found - kBuiltIns.begin())
                                                         : kBuiltIns.size();
}

// Whether the whole token reads as a number; its value in `value`.
bool readsAsNumber(std::string_view token, double& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size();
}

}  // namespace

GuideTable::GuideTable(double width, double height) {
  if (!std::isfinite(width)) width = 0;
  if (!std::isfinite(height)) height = 0;
  const double shortSide = std::min(width, height), longSide = std::max(width, height);
  for (std::size_t i = 0; i < kBuiltIns.size(); ++i) {
    const BuiltInGuide& g = kBuiltIns[i];
    builtIn_[i] = g.widthShare * width + g.heightShare * height + g.shortShare * shortSide + g.longShare * longSide + g.constant;
  }
}

void GuideTable::set(std::string_view name, double value) {
  if (!std::isfinite(value)) value = 0;
  auto found = own_.find(name);
  if (found != own_.end()) {
    found->second = value;
    return;
  }
  double number = 0;
  if (readsAsNumber(name, number)) numberLikeName_ = true;
  own_.emplace(std::string(name), value);
}

double GuideTable::value(std::string_view token) const {
  // A name wins over a number: "3cd4" is a guide. Most tokens of a custom path are plain
  // numbers, which skip the look-ups unless a guide was given a name that reads as one.
  double number = 0;
  const bool isNumber = readsAsNumber(token, number);
  if (isNumber && !numberLikeName_) return std::isfinite(number) ? number : 0;
  if (!own_.empty()) {
    auto found = own_.find(token);
    if (found != own_.end()) return found->second;
  }
  std::size_t index = builtInIndex(token);
  if (index < builtIn_.size()) return builtIn_[index];
  return isNumber && std::isfinite(number) ? number : 0;
}

double GuideTable::evaluate(std::string_view formula) const {
  std::size_t at = 0;
  std::string_view name = nextToken(formula, at);
  std::array<double, 3> args{};
  for (double& arg : args) arg = value(nextToken(formula, at));
  for (const OperatorEntry& op : kOperators) {
    if (op.name != name) continue;
    double result = op.apply(args[0], args[1], args[2]);
    return std::isfinite(result) ? result : 0;
  }
  return 0;
}

}  // namespace show
