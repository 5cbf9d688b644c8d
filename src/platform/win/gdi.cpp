#include "platform/win/gdi.h"

#include <map>

#include "platform/win/model.h"
#include "platform/win/model_internal.h"
#include "platform/win/resources.h"

namespace platform {
namespace {

struct GdiState {
  std::map<const GdiObject*, std::unique_ptr<GdiObject>> objects;
  std::map<const DeviceContext*, std::unique_ptr<DeviceContext>> contexts;
  std::map<std::string, std::unique_ptr<Icon>> icons;  // icons are shared, never freed
};

GdiState& Gdi() {
  static GdiState state;
  return state;
}

GdiObject* StockObject(int id) {
  static std::map<int, std::unique_ptr<GdiObject>> stock;
  auto& slot = stock[id];
  if (!slot) {
    slot = std::make_unique<GdiObject>();
    slot->stock = true;
    slot->stockId = id;
    slot->kind = (id == SYSTEM_FONT || id == SYSTEM_FIXED_FONT) ? GdiObject::Kind::Font
                                                                : GdiObject::Kind::Other;
  }
  return slot.get();
}

GdiObject* NewObject(GdiObject::Kind kind) {
  auto object = std::make_unique<GdiObject>();
  object->kind = kind;
  GdiObject* raw = object.get();
  Gdi().objects[raw] = std::move(object);
  return raw;
}

DeviceContext* LiveContext(HDC dc) {
  auto& contexts = Gdi().contexts;
  auto it = contexts.find(dc);
  return it == contexts.end() ? nullptr : it->second.get();
}

bool LiveObject(HGDIOBJ object) {
  return object != nullptr && (object->stock || Gdi().objects.count(object) != 0);
}

}  // namespace

DeviceContext* NewDeviceContext(DeviceContext::Kind kind) {
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = kind;
  DeviceContext* raw = dc.get();
  Gdi().contexts[raw] = std::move(dc);
  return raw;
}

DeviceContext* FindDeviceContext(HDC dc) {
  return LiveContext(dc);
}

void FreeDeviceContext(HDC dc) {
  auto& contexts = Gdi().contexts;
  auto it = contexts.find(dc);
  if (it == contexts.end()) return;
  DeviceContext& context = *it->second;
  if (context.driver && context.docStarted) context.driver->AbortDoc();
  contexts.erase(it);
}

HDC WindowDC(Window& window) {
  DeviceContext* dc = NewDeviceContext(DeviceContext::Kind::Window);
  dc->window = &window;
  return dc;
}

void ReleaseWindowDC(HDC dc) {
  FreeDeviceContext(dc);
}

int LiveGdiObjects() {
  return static_cast<int>(Gdi().objects.size());
}
int LiveDeviceContexts() {
  return static_cast<int>(Gdi().contexts.size());
}

void ResetGdi() {
  Gdi().contexts.clear();
  Gdi().objects.clear();
}

}  // namespace platform

using platform::DeviceContext;
using platform::GdiObject;

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const platform::Picture* picture = ProgramResources().FindBitmap(name);
  if (picture == nullptr) return nullptr;
  GdiObject* bitmap = platform::NewObject(GdiObject::Kind::Bitmap);
  bitmap->name = picture->name;
  bitmap->width = picture->width;
  bitmap->height = picture->height;
  return bitmap;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  std::string key = name;
  int width = 32, height = 32;
  if (instance != 0) {
    const platform::Picture* picture = ProgramResources().FindIcon(name);
    if (picture == nullptr) return nullptr;
    key = picture->name;
    width = picture->width;
    height = picture->height;
  }
  auto& slot = platform::Gdi().icons[(instance != 0 ? "program:" : "system:") + key];
  if (!slot) {
    slot = std::make_unique<platform::Icon>();
    slot->name = key;
    slot->width = width;
    slot->height = height;
  }
  return slot.get();
}

HDC CreateCompatibleDC(HDC) {
  return platform::NewDeviceContext(DeviceContext::Kind::Memory);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = platform::LiveContext(dc);
  if (context == nullptr || !platform::LiveObject(object)) return nullptr;
  HGDIOBJ previous = nullptr;
  if (object->kind == GdiObject::Kind::Bitmap) {
    previous = context->bitmap;
    context->bitmap = object;
  } else if (object->kind == GdiObject::Kind::Font) {
    previous = context->font ? context->font : platform::StockObject(SYSTEM_FONT);
    context->font = object;
  }
  return previous;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD) {
  DeviceContext* to = platform::LiveContext(dest);
  DeviceContext* from = platform::LiveContext(source);
  if (to == nullptr || from == nullptr) return FALSE;
  if (from->bitmap == nullptr || !platform::LiveObject(from->bitmap)) return FALSE;
  if (to->kind == DeviceContext::Kind::Window && platform::IsLive(to->window)) {
    platform::Drawing drawing{from->bitmap->name, x, y, width, height, sourceX, sourceY};
    if (auto* presenter = platform::CurrentPresenter()) presenter->Drawn(*to->window, drawing);
  }
  return TRUE;
}

BOOL DeleteDC(HDC dc) {
  if (platform::LiveContext(dc) == nullptr) return FALSE;
  platform::FreeDeviceContext(dc);
  return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (object == nullptr || object->stock) return FALSE;
  auto& objects = platform::Gdi().objects;
  auto it = objects.find(object);
  if (it == objects.end()) return FALSE;
  // Contexts that still hold it let go, so a stale pointer is never drawn.
  for (auto& [key, context] : platform::Gdi().contexts) {
    if (context->bitmap == object) context->bitmap = nullptr;
    if (context->font == object) context->font = nullptr;
  }
  objects.erase(it);
  return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  GdiObject* brush = platform::NewObject(GdiObject::Kind::Brush);
  brush->colour = colour;
  return brush;
}

HGDIOBJ GetStockObject(int object) {
  return platform::StockObject(object);
}
