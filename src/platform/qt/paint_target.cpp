#include "platform/qt/paint_target.h"

namespace platform::qt {
namespace {
QPainter* g_current = nullptr;
}

PaintTarget::PaintTarget(QPainter& painter) : previous_(g_current) {
  g_current = &painter;
}
PaintTarget::~PaintTarget() {
  g_current = previous_;
}
QPainter* PaintTarget::Current() {
  return g_current;
}

}  // namespace platform::qt
