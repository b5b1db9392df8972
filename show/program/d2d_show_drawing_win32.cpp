// The show's drawing through the Direct2D painter.
#include "show/program/d2d_show_drawing_win32.h"

#include <objbase.h>

#include "show/program/show_window_win32.h"

namespace show::program {

std::unique_ptr<D2dShowDrawing> D2dShowDrawing::create() {
  render::RenderFactories factories = render::RenderFactories::create();
  if (!factories.valid()) return nullptr;
  return std::unique_ptr<D2dShowDrawing>(new D2dShowDrawing(std::move(factories)));
}

D2dShowDrawing::D2dShowDrawing(render::RenderFactories factories)
    : factories_(std::move(factories)), measurer_(std::make_unique<render::DwriteMeasurer>(*factories_.fonts)) {}

UniqueBitmap D2dShowDrawing::paint(const DisplayList& list, int width, int height) {
  if (width <= 0 || height <= 0) return UniqueBitmap();
  if (!canvas_ || width != width_ || height != height_) {
    canvas_.reset();
    Outcome<render::SlideCanvas> made = render::SlideCanvas::create(factories_, static_cast<UINT>(width), static_cast<UINT>(height));
    if (!made) return UniqueBitmap();
    canvas_.emplace(std::move(*made));
    width_ = width, height_ = height;
  }
  // Items that failed alone are already skipped; a drawing that failed as a whole still shows
  // what it holds rather than nothing.
  (void)canvas_->draw(list);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as WIC's rows come
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return UniqueBitmap();
  const UINT stride = static_cast<UINT>(width) * 4;
  if (FAILED(canvas_->bitmap()->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height), static_cast<BYTE*>(bits)))) {
    return UniqueBitmap();
  }
  return bitmap;
}

int runShowProgram(const std::vector<std::wstring>& arguments) {
  // WIC is a COM server; Direct2D and DirectWrite share the thread's apartment.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return kShowCannotOpen;
  int status = kShowCannotOpen;
  if (std::unique_ptr<D2dShowDrawing> drawing = D2dShowDrawing::create()) status = runShowCommand(arguments, *drawing);
  CoUninitialize();
  return status;
}

}  // namespace show::program
