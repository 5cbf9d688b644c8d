/*
 * Builds shapes as closures that own their parameters and turn a point into a signed distance,
 * which Canvas::Fill reads as coverage. The combining functions wrap other closures and work on
 * their results, so shapes can be nested, and every wrapped part is evaluated again for each
 * pixel. The gradients are closures too, but return a colour.
 */
#include "resources/pictures/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pictures {
namespace {

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

float SegmentDistance(Point p, Point a, Point b) {
  float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float len2 = bx * bx + by * by;
  // t is the nearest position along the segment, held between its ends, which makes strokes
  // round-ended. A zero-length segment keeps t at 0 and yields a round dot, which the stroke font
  // uses for its full stop.
  float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(px - bx * t, py - by * t);
}

}  // namespace

Distance Circle(Point centre, float radius) {
  return [=](Point p) { return Length(p.x - centre.x, p.y - centre.y) - radius; };
}

Distance Ellipse(Point centre, float rx, float ry) {
  return [=](Point p) {
    float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
    float k = Length(nx, ny);
    // The centre has no gradient direction and would divide by zero below. Elsewhere the result is
    // exact on the axes: with rx = 7, a point 3.5 to the right gives -3.5.
    if (k == 0) return -std::min(rx, ry);
    // First-order distance: the level value over the length of its gradient.
    return (k - 1.0f) / Length(nx / (k * rx), ny / (k * ry));
  };
}

Distance Box(float left, float top, float right, float bottom, float cornerRadius) {
  float cx = (left + right) / 2, cy = (top + bottom) / 2;
  // The box is shrunk by the corner radius here and grown back by it at the end, which rounds the
  // corners. The radius must not exceed half the shorter side.
  float hx = (right - left) / 2 - cornerRadius, hy = (bottom - top) / 2 - cornerRadius;
  return [=](Point p) {
    float qx = std::abs(p.x - cx) - hx, qy = std::abs(p.y - cy) - hy;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - cornerRadius;
  };
}

Distance Segment(Point a, Point b, float width) {
  return [=](Point p) { return SegmentDistance(p, a, b) - width / 2; };
}

Distance Polyline(std::vector<Point> points, float width) {
  return [pts = std::move(points), width](Point p) {
    // With fewer than two points this large value remains, so nothing is painted.
    float best = 1e9f;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
    }
    return best - width / 2;
  };
}

Distance Polygon(std::vector<Point> points) {
  return [pts = std::move(points)](Point p) {
    float best = 1e9f;
    bool inside = false;
    // Starting j at the last point includes the closing edge, so callers need not repeat the first
    // point.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Point& a = pts[i];
      const Point& b = pts[j];
      best = std::min(best, SegmentDistance(p, a, b));
      // Each edge crossed by a ray to the right flips the state, so an odd count means inside. The
      // uneven comparison counts a shared corner once and skips level edges, which also keeps the
      // divisor from being zero.
      if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) {
        inside = !inside;
      }
    }
    return inside ? -best : best;
  };
}

Distance Arc(Point centre, float radius, float from, float to, float width) {
  return [=](Point p) {
    float angle = std::atan2(p.y - centre.y, p.x - centre.x);
    float span = to - from;
    float rel = angle - from;
    const float turn = 2 * std::numbers::pi_v<float>;
    // Brings the angle into 0 to one turn after from. For an arc from 3.6 to 5.8, straight up is
    // -1.57, giving -5.17 and then 1.11, which is within the span of 2.2.
    rel -= std::floor(rel / turn) * turn;
    if (rel <= span) {
      return std::abs(Length(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
    }
    // Beyond the span the nearer end point counts, which gives the arc round ends.
    Point a{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    Point b{centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)};
    return std::min(Length(p.x - a.x, p.y - a.y), Length(p.x - b.x, p.y - b.y)) - width / 2;
  };
}

Distance Union(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](Point p) { return std::min(a(p), b(p)); };
}

// The larger distance is negative only where both shapes are. Near corners it can understate the
// true distance, but the sign holds.
Distance Intersect(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), b(p)); };
}

Distance Subtract(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), -b(p)); };
}

Distance Outline(Distance shape, float width) {
  // The band is centred on the edge, so half its width lies inside the shape and half outside.
  return [s = std::move(shape), width](Point p) { return std::abs(s(p)) - width / 2; };
}

Distance Moved(Distance shape, float dx, float dy) {
  // Moving the point back by the offset has the same effect as moving the shape forward.
  return [s = std::move(shape), dx, dy](Point p) { return s({p.x - dx, p.y - dy}); };
}

Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom) {
  // The two heights must differ, as their difference is the divisor. Points above y0 or below y1
  // are clamped in Mix.
  return [=](Point p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

Paint RadialGradient(Point centre, float radius, Colour inner, Colour outer) {
  return
      [=](Point p) { return Mix(inner, outer, Length(p.x - centre.x, p.y - centre.y) / radius); };
}

}  // namespace pictures
