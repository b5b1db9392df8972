// The --render command: slides as PNG pictures, for fidelity checks.
#include "show/program/render_command_win32.h"

#include <windows.h>

#include <cmath>
#include <cwchar>

#include "core/text/gbk_text_win32.h"
#include "show/engine.h"
#include "show/program/program_output_win32.h"
#include "show/render/dwrite_measurer_win32.h"
#include "show/render/slide_canvas_win32.h"
#include "show/render/wic_images_win32.h"

namespace show::program {
namespace {

// The parsed command line: the deck and output folder as given, and a width that stays at the
// default unless a valid --width replaces it.
struct RenderRequest {
  std::wstring deck;
  std::wstring folder;
  int width = kDefaultRenderWidth;
};

// Every argument other than "--width" counts as a place, and exactly two places are needed: deck
// first, then folder. "--width" may stand anywhere and takes the next argument, so "a.pptx out
// --width 640" gives width 640.
bool parse(const std::vector<std::wstring>& arguments, RenderRequest& request) {
  std::vector<std::wstring> places;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] != L"--width") {
      places.push_back(arguments[i]);
      continue;
    }
    if (i + 1 >= arguments.size()) return false;
    wchar_t* end = nullptr;
    const long width = std::wcstol(arguments[++i].c_str(), &end, 10);
    // wcstol stops at the first non-digit, so "640px" leaves end on 'p' and fails. An empty value
    // parses as 0 and fails the lower bound.
    if (*end != L'\0' || width < 1 || width > kMaxRenderWidth) return false;
    request.width = static_cast<int>(width);
  }
  if (places.size() != 2) return false;
  request.deck = places[0];
  request.folder = places[1];
  return true;
}

// Falls back to GB18030 when some character has no GBK form.
std::string gbk(const std::wstring& text) {
  std::string out;
  if (!gbk::wideToGbk(text, out)) gbk::wideToGb18030(text, out);
  return out;
}

// Numbers are padded to three digits: 7 gives "folder\007.png". A number past 999, such as 1234,
// gives "folder\1234.png", which still fits the 16-character buffer.
std::wstring pictureName(const std::wstring& folder, std::size_t number) {
  wchar_t name[16];
  std::swprintf(name, 16, L"%03zu.png", number);
  return folder + L"\\" + name;
}

// Draws and writes every shown slide; a slide that fails costs only its own picture.
bool writeSlides(const Presentation& deck, render::RenderFactories& factories, render::SlideCanvas& canvas,
                 const std::wstring& folder) {
  render::DwriteMeasurer measurer(*factories.fonts);
  bool all = true;
  const std::vector<std::size_t>& slides = deck.shownSlides();
  for (std::size_t i = 0; i < slides.size(); ++i) {
    // Pictures are numbered from 1 in shown-slide order, not by the slide's index in the deck.
    const std::wstring name = pictureName(folder, i + 1);
    // Whatever drew before a failure is still worth writing.
    if (Status drawn = canvas.draw(deck.layout(slides[i], measurer, -1)); !drawn) {
      sayError(describe(drawn.failure()) + ": " + gbk(name));
      all = false;
    }
    // Runs even after a failed draw, so every shown slide gets a file attempt.
    if (Status written = render::writePng(factories.wic.get(), canvas.bitmap(), name); !written) {
      sayError(describe(written.failure()) + ": " + gbk(name));
      all = false;
    }
  }
  return all;
}

}  // namespace

int runRender(const std::vector<std::wstring>& arguments) {
  RenderRequest request;
  if (!parse(arguments, request)) {
    sayError("usage: TervaloShow.exe --render DECK.pptx OUTDIR [--width N]");
    return 2;
  }
  // Presentation::open takes a narrow path, so the wide argument goes through the GBK conversion
  // above.
  Outcome<Presentation> deck = Presentation::open(gbk(request.deck));
  if (!deck) {
    Failure failure = deck.failure();
    // The deck's path is added only when the failure did not already name one.
    if (failure.path.empty()) failure.path = gbk(request.deck);
    sayError(describe(failure));
    return 1;
  }
  // An existing folder is accepted; any other failure to create it ends the command with 1.
  if (!CreateDirectoryW(request.folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    sayError(describe(Failure{"cannot make the output folder", gbk(request.folder), static_cast<int>(GetLastError())}));
    return 1;
  }
  render::RenderFactories factories = render::RenderFactories::create();
  // The aspect ratio falls back to 0.75 when the slide width is not positive; then width 1280
  // gives a height of 960. Rounding is clamped to at least 1 pixel.
  const double aspect = deck->slideWidth() > 0 ? deck->slideHeight() / deck->slideWidth() : 0.75;
  const UINT height = static_cast<UINT>(std::max(1.0, std::round(request.width * aspect)));
  Outcome<render::SlideCanvas> canvas = render::SlideCanvas::create(factories, static_cast<UINT>(request.width), height);
  if (!canvas) {
    sayError(describe(canvas.failure()));
    return 1;
  }
  return writeSlides(*deck, factories, *canvas, request.folder) ? 0 : 1;
}

}  // namespace show::program
