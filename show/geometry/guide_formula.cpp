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

double parseNumber(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return 0;
  return std::isfinite(value) ? value : 0;
}

}  // namespace

GuideTable::GuideTable(double width, double height) {
  double shortSide = std::min(width, height);
  set("w", width);
  set("h", height);
  set("l", 0);
  set("t", 0);
  set("r", width);
  set("b", height);
  set("hc", width / 2);
  set("vc", height / 2);
  set("ss", shortSide);
  set("ls", std::max(width, height));
  for (int d : {2, 3, 4, 5, 6, 8, 10, 12, 16, 32}) {
    set("wd" + std::to_string(d), width / d);
    set("hd" + std::to_string(d), height / d);
  }
  for (int d : {2, 4, 6, 8, 16, 32}) set("ssd" + std::to_string(d), shortSide / d);
  // Fractions of a full turn, 21600000 in the format's angle units.
  set("cd2", 10800000);
  set("cd4", 5400000);
  set("cd8", 2700000);
  set("3cd4", 16200000);
  set("3cd8", 8100000);
  set("5cd8", 13500000);
  set("7cd8", 18900000);
}

void GuideTable::set(std::string_view name, double value) {
  if (!std::isfinite(value)) value = 0;
  auto found = values_.find(name);
  if (found != values_.end()) {
    found->second = value;
    return;
  }
  values_.emplace(std::string(name), value);
}

double GuideTable::value(std::string_view token) const {
  // A name wins over a number: "3cd4" is a guide.
  auto found = values_.find(token);
  if (found != values_.end()) return found->second;
  return parseNumber(token);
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
