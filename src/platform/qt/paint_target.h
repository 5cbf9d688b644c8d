#pragma once
// The painter of the main window's paint in progress, on which the
// presenter draws what the program blits.

#include <QPainter>

namespace platform::qt {

class PaintTarget {
 public:
  explicit PaintTarget(QPainter& painter);
  ~PaintTarget();
  PaintTarget(const PaintTarget&) = delete;
  PaintTarget& operator=(const PaintTarget&) = delete;
  // nullptr outside a paint.
  static QPainter* Current();

 private:
  QPainter* previous_;
};

}  // namespace platform::qt
