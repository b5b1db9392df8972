// Display-list paths and transforms as Direct2D geometries and matrices.
#include "show/render/d2d_geometry_win32.h"

#include <algorithm>
#include <cmath>

#include "show/layout/transform.h"

namespace show::render {
namespace {

D2D1_POINT_2F point(const Point& p) { return D2D1::Point2F(static_cast<float>(p.x), static_cast<float>(p.y)); }


// Writes the path's figures into sink; answers whether any figure was begun.
bool writeFigures(ID2D1GeometrySink* sink, const Path& path) {
  // open: a figure has begun and not yet ended. any: at least one figure was begun, which
  // makePathGeometry needs for a non-null result.
  bool open = false, any = false;
  std::size_t at = 0;
  for (PathVerb verb : path.verbs) {
    const std::size_t need = verb == PathVerb::kCubic ? 3 : verb == PathVerb::kClose ? 0 : 1;
    if (at + need > path.points.size()) break;  // a malformed path ends where its points do
    if (verb == PathVerb::kMove) {
      // A move while a figure is open ends that figure unclosed before starting the next.
      if (open) sink->EndFigure(D2D1_FIGURE_END_OPEN);
      sink->BeginFigure(point(path.points[at]), D2D1_FIGURE_BEGIN_FILLED);
      open = any = true;
    } else if (verb == PathVerb::kClose) {
      if (open) sink->EndFigure(D2D1_FIGURE_END_CLOSED);
      open = false;
    } else if (!open) {
      // A line or curve with no figure to join starts nowhere: skip it.
    } else if (verb == PathVerb::kLine) {
      sink->AddLine(point(path.points[at]));
    } else {
      sink->AddBezier(D2D1::BezierSegment(point(path.points[at]), point(path.points[at + 1]), point(path.points[at + 2])));
    }
    // A skipped line or curve still consumes its points, so the verbs after it stay aligned with
    // theirs.
    at += need;
  }
  // A last figure with no close ends open.
  if (open) sink->EndFigure(D2D1_FIGURE_END_OPEN);
  return any;
}

}  // namespace

// a, b, c, d, e, f fill _11, _12, _21, _22, _31, _32, Direct2D's row-vector layout, so e and f are
// the translation.
D2D1_MATRIX_3X2_F toMatrix(const Transform& t) {
  return D2D1::Matrix3x2F(static_cast<float>(t.a), static_cast<float>(t.b), static_cast<float>(t.c),
                          static_cast<float>(t.d), static_cast<float>(t.e), static_cast<float>(t.f));
}

// A row-vector product: a point goes through first, then second. Example: first scales by 2 and
// second moves x by 10, so (1, 1) becomes (2, 2) and then (12, 2); here m._11 = 2 and m._31 = 10.
D2D1_MATRIX_3X2_F combine(const D2D1_MATRIX_3X2_F& first, const D2D1_MATRIX_3X2_F& second) {
  D2D1_MATRIX_3X2_F m;
  m._11 = first._11 * second._11 + first._12 * second._21;
  m._12 = first._11 * second._12 + first._12 * second._22;
  m._21 = first._21 * second._11 + first._22 * second._21;
  m._22 = first._21 * second._12 + first._22 * second._22;
  m._31 = first._31 * second._11 + first._32 * second._21 + second._31;
  m._32 = first._31 * second._12 + first._32 * second._22 + second._32;
  return m;
}

ComPtr<ID2D1PathGeometry> makePathGeometry(ID2D1Factory* factory, const Path& path) {
  ComPtr<ID2D1PathGeometry> geometry;
  ComPtr<ID2D1GeometrySink> sink;
  if (FAILED(factory->CreatePathGeometry(geometry.put())) || FAILED(geometry->Open(sink.put()))) return {};
  // Sub-paths that overlap cut holes, as a frame or a donut drawn as two outlines wants.
  sink->SetFillMode(D2D1_FILL_MODE_ALTERNATE);
  const bool any = writeFigures(sink.get(), path);
  // A path with no figure gives null even though the geometry was created.
  if (FAILED(sink->Close()) || !any) return {};
  return geometry;
}

ComPtr<ID2D1Geometry> makeSlideGeometry(ID2D1Factory* factory, const Path& path, const Transform& transform) {
  ComPtr<ID2D1PathGeometry> own = makePathGeometry(factory, path);
  if (!own) return {};
  ComPtr<ID2D1TransformedGeometry> moved;
  const D2D1_MATRIX_3X2_F matrix = toMatrix(transform);
  if (FAILED(factory->CreateTransformedGeometry(own.get(), &matrix, moved.put()))) return {};
  return ComPtr<ID2D1Geometry>(moved.release());
}

bool axisAlignedBox(const Path& path, const Transform& transform, D2D1_RECT_F* box) {
  // A rectangle is a move, three or four lines and perhaps a close.
  if (path.points.size() < 4 || path.points.size() > 5 || path.verbs.empty() || path.verbs[0] != PathVerb::kMove) {
    return false;
  }
  for (std::size_t i = 1; i < path.verbs.size(); ++i) {
    // After the move, only lines may follow, with a close allowed solely as the last verb.
    if (path.verbs[i] != PathVerb::kLine && !(path.verbs[i] == PathVerb::kClose && i + 1 == path.verbs.size())) {
      return false;
    }
  }
  Point corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = apply(transform, path.points[i]);
  if (path.points.size() == 5) {
    const Point last = apply(transform, path.points[4]);
    // A fifth point must return to the first corner within half a unit on each axis.
    if (std::abs(last.x - corners[0].x) > 0.5 || std::abs(last.y - corners[0].y) > 0.5) return false;
  }
  // Each side runs along one axis.
  for (int i = 0; i < 4; ++i) {
    const Point& p = corners[i];
    const Point& q = corners[(i + 1) % 4];
    // A side fails when it moves more than half a unit along both axes. Example: a square turned
    // 45 degrees fails on its first side.
    if (std::abs(p.x - q.x) > 0.5 && std::abs(p.y - q.y) > 0.5) return false;
  }
  // The box is the moved corners' extent, so corners in any order or winding give the same
  // rectangle.
  double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const Point& p : corners) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  *box = D2D1::RectF(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                     static_cast<float>(bottom));
  return true;
}

}  // namespace show::render
