#pragma once
// Signed distance functions of the shapes the pictures are made of.

#include <vector>

#include "resources/pictures/canvas.h"

namespace pictures {

Distance Circle(Point centre, float radius);
// An axis-aligned ellipse (distance approximated; exact enough for edges).
Distance Ellipse(Point centre, float rx, float ry);
Distance Box(float left, float top, float right, float bottom, float cornerRadius = 0);
// A stroke of the given width along the segment, with round ends.
Distance Segment(Point a, Point b, float width);
// A stroke along the points, with round joints.
Distance Polyline(std::vector<Point> points, float width);
// A closed polygon (any winding, may be concave).
Distance Polygon(std::vector<Point> points);
// A circular arc stroke from angle `from` to `to` (radians, y down, clockwise).
Distance Arc(Point centre, float radius, float from, float to, float width);

Distance Union(Distance a, Distance b);
Distance Intersect(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);
// The shape's outline as a band of the given width.
Distance Outline(Distance shape, float width);
// The shape moved by (dx, dy).
Distance Moved(Distance shape, float dx, float dy);

// A vertical gradient between two colours from y0 to y1.
Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom);
// A radial gradient from the centre colour to the edge colour at radius.
Paint RadialGradient(Point centre, float radius, Colour inner, Colour outer);

}  // namespace pictures
