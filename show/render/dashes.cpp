// Dashed lines cut into their dashes.
#include "show/render/dashes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "show/layout/transform.h"

namespace show::render {
namespace {

// More dashes than this on one line are too fine to see apart; the line is drawn whole.
constexpr double kMaxDashes = 100000;
// Bounds how many chords one cubic is cut into, whatever its size: a control polygon 10000 long
// with a chord of 1 would ask for 10000 chords but gets 256.
constexpr int kMaxChordsPerCurve = 256;

double distance(const Point& p, const Point& q) { return std::hypot(q.x - p.x, q.y - p.y); }
Point lerp(const Point& p, const Point& q, double t) { return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; }

// The cubic Bézier in Bernstein form: t = 0 gives p0, t = 1 gives p3, and the two middle points
// only pull the curve.
Point cubicAt(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
  const double u = 1 - t;
  return {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
          u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
}

// The path's sub-paths as polylines in target coordinates; a closed one ends where it began.
std::vector<std::vector<Point>> flatten(const Path& path, const Transform& transform, double chord) {
  std::vector<std::vector<Point>> lines;
  std::size_t at = 0;
  for (PathVerb verb : path.verbs) {
    // How many points each verb takes from path.points: a cubic takes two controls and its end, a
    // close takes none, and a move or line takes one.
    const std::size_t need = verb == PathVerb::kCubic ? 3 : verb == PathVerb::kClose ? 0 : 1;
    // A point list shorter than the verbs need ends flattening there, keeping the polylines made
    // so far.
    if (at + need > path.points.size()) break;
    if (verb == PathVerb::kMove) {
      lines.push_back({apply(transform, path.points[at])});
    } else if (lines.empty()) {
      // Nothing to join: skipped, as the painter's geometry skips it.
    } else if (verb == PathVerb::kClose) {
      // A close joins back to the sub-path's first point, so the closing side is dashed too.
      lines.back().push_back(lines.back().front());
      // A new polyline starts at that first point, so a line or curve after a close without a move
      // goes on from the sub-path's start.
      lines.push_back({lines.back().front()});
    } else if (verb == PathVerb::kLine) {
      lines.back().push_back(apply(transform, path.points[at]));
    } else {
      // The curve starts where the polyline now ends, already in target coordinates, as are its
      // controls.
      const Point p0 = lines.back().back(), p1 = apply(transform, path.points[at]),
                  p2 = apply(transform, path.points[at + 1]), p3 = apply(transform, path.points[at + 2]);
      // The control polygon is never shorter than the curve, so chords come out at most about
      // `chord` long.
      const double hull = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
      // For example, a hull of 25 with a chord of 10 gives ceil(2.5) = 3 chords, at t = 1/3, 2/3
      // and 1.
      const int chords = std::clamp(static_cast<int>(std::ceil(hull / chord)), 1, kMaxChordsPerCurve);
      // i starts at 1 because p0 is already the polyline's last point.
      for (int i = 1; i <= chords; ++i) lines.back().push_back(cubicAt(p0, p1, p2, p3, double(i) / chords));
    }
    at += need;
  }
  return lines;
}

void moveTo(Path& out, const Point& p) {
  out.verbs.push_back(PathVerb::kMove);
  out.points.push_back(p);
}
void lineTo(Path& out, const Point& p) {
  out.verbs.push_back(PathVerb::kLine);
  out.points.push_back(p);
}

// Cuts one polyline into dashes; `left` is what remains of the current pattern entry and `on` says
// whether that entry draws. The caller passes at least two points and a non-empty pattern, which
// starts afresh on each call.
void dashLine(const std::vector<Point>& line, const std::vector<double>& pattern, Path& out) {
  std::size_t index = 0;
  double left = pattern[0];
  bool on = true;
  moveTo(out, line[0]);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Point& a = line[i - 1];
    const Point& b = line[i];
    const double length = distance(a, b);
    double done = 0;
    // For example, a segment 10 long with pattern {3, 2} cuts at 3 (dash ends), 5 (gap ends) and 8
    // (dash ends), then stops with 2 left and 2 to go. The strict test leaves that cut for the
    // next segment, where it falls at a.
    while (length - done > left) {
      done += left;
      const Point cut = lerp(a, b, done / length);
      on ? lineTo(out, cut) : moveTo(out, cut);
      on = !on;
      index = (index + 1) % pattern.size();
      left = pattern[index];
    }
    // The unused part of the entry carries into the next segment, so the pattern runs on across
    // corners. The loop leaves length - done ≤ left, so left never drops below zero.
    left -= length - done;
    // A dash still drawing goes to the corner, so it bends with the line instead of cutting
    // across.
    if (on) lineTo(out, b);
  }
}

// Curves stay curves here: only the points are moved, the verbs are copied unchanged.
Path movedWhole(const Path& path, const Transform& transform) {
  Path out = path;
  for (Point& p : out.points) p = apply(transform, p);
  return out;
}

}  // namespace

Path dashPath(const Path& path, const Transform& transform, std::vector<double> pattern, double chord) {
  // On and off must alternate, so an odd pattern is doubled: {4} becomes {4, 4}, and {1, 2, 3}
  // becomes {1, 2, 3, 1, 2, 3}, whose second half swaps which lengths draw.
  if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
  const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
  const bool valid = !pattern.empty() && chord > 0 &&
                     std::all_of(pattern.begin(), pattern.end(), [](double d) { return d >= 0 && std::isfinite(d); });
  if (!valid || !(period > 0)) return movedWhole(path, transform);
  const std::vector<std::vector<Point>> lines = flatten(path, transform, chord);
  double total = 0;
  for (const auto& line : lines) {
    for (std::size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
  }
  // Estimated dash count: total length / period gives whole cycles, and each cycle has
  // pattern.size() entries; 1000 long with period 10 and two entries gives 200.
  if (total / period * pattern.size() > kMaxDashes) return movedWhole(path, transform);
  Path out;
  for (const auto& line : lines) {
    // A lone point, such as a move with nothing after it or the start left after a final close,
    // has nothing to dash.
    if (line.size() > 1) dashLine(line, pattern, out);
  }
  return out;
}

}  // namespace show::render
