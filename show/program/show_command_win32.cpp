// TervaloShow.exe DECK [START]: the command line read, the deck opened, the show run.
#include <windows.h>

#include <optional>

#include "core/text/gbk_text.h"
#include "core/text/gbk_text_win32.h"
#include "show/program/program_output_win32.h"
#include "show/program/show_window_win32.h"
#include "show/slideshow/presentation_source.h"
#include "show/slideshow/show_arguments.h"

namespace show::program {

// On an open failure, the message is prefixed with the program's name and the run ends with
// kShowCannotOpen. Otherwise the presentation is wrapped as a PresentationSource and the window's
// exit code is returned.
int runShow(const std::string& deckPath, int startSlide, ShowDrawing& drawing) {
  Outcome<Presentation> presentation = Presentation::open(deckPath);
  if (!presentation) {
    sayError("TervaloShow: " + describe(presentation.failure()));
    return kShowCannotOpen;
  }
  PresentationSource deck(*presentation);
  return runShowOnDeck(deck, startSlide, drawing);
}

// Every argument must convert to GBK before parsing. A single one that cannot convert ends the run
// with kShowUsage, just as a line the parser rejects does.
int runShowCommand(const std::vector<std::wstring>& arguments, ShowDrawing& drawing) {
  std::vector<std::string> args;
  for (const std::wstring& a : arguments) {
    std::string text;
    // The comma operator writes the message first and then returns the code.
    if (!gbk::wideToGbk(a, text)) return sayError("TervaloShow: an argument cannot be held in GBK"), kShowUsage;
    args.push_back(std::move(text));
  }
  std::optional<ShowArguments> parsed = parseShowArguments(args);
  if (!parsed) return sayError("usage: TervaloShow.exe DECK.pptx [START]"), kShowUsage;
  return runShow(parsed->deck, parsed->startSlide, drawing);
}

}  // namespace show::program
