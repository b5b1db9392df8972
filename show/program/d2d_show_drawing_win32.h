// The show's drawing through the Direct2D painter: each slide drawn onto a canvas of the size the
// screen shows it, then handed to the window as a bitmap.
#pragma once

#include <memory>
#include <optional>

#include "show/program/show_drawing_win32.h"
#include "show/render/d2d_painter_win32.h"
#include "show/render/dwrite_measurer_win32.h"
#include "show/render/slide_canvas_win32.h"

namespace show::program {

class D2dShowDrawing final : public ShowDrawing {
 public:
  // Needs COM started on the calling thread; null when Direct2D, DirectWrite or WIC cannot start.
  static std::unique_ptr<D2dShowDrawing> create();

  TextMeasurer& measurer() override { return *measurer_; }
  UniqueBitmap paint(const DisplayList& list, int width, int height) override;

 private:
  explicit D2dShowDrawing(render::RenderFactories factories);

  render::RenderFactories factories_;
  std::unique_ptr<render::DwriteMeasurer> measurer_;
  std::optional<render::SlideCanvas> canvas_;
  int width_ = 0, height_ = 0;
};

// TervaloShow.exe DECK [START]: COM, the drawing and the show. The program's exit status.
int runShowProgram(const std::vector<std::wstring>& arguments);

}  // namespace show::program
