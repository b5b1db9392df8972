// The preview off Windows: there is no screen to draw on, and the headless toolkit draws nothing.
#include "designer/preview_painter.h"

struct PreviewPainter::Native {};

PreviewPainter::PreviewPainter() : native_(std::make_unique<Native>()) {}
PreviewPainter::~PreviewPainter() = default;

void PreviewPainter::show(const PlainPlayerAppearance& look, const PreviewTexts& texts) {
  look_ = look;
  texts_ = texts;
}

void PreviewPainter::paint(std::uintptr_t, int, int) const {}
