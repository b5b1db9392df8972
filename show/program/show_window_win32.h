// The full-screen slide show: TervaloShow.exe DECK [START].
#pragma once

#include <string>
#include <vector>

#include "show/program/show_drawing_win32.h"
#include "show/slideshow/show_source.h"

namespace show::program {

// Exit statuses the player reads: the show ran, or the deck could not be opened (the player then
// plays the file another way), or the command line was not DECK [START].
inline constexpr int kShowRan = 0;
inline constexpr int kShowCannotOpen = 1;
inline constexpr int kShowUsage = 2;

// Plays the deck full screen from its start slide (from 1, among the shown slides) until the
// viewer ends it. A deck that cannot be opened is said on standard error.
int runShow(const std::string& deckPath, int startSlide, ShowDrawing& drawing);

// The same over a deck already open.
int runShowOnDeck(const ShowDeck& deck, int startSlide, ShowDrawing& drawing);

// The same from the program's arguments (without the program's name).
int runShowCommand(const std::vector<std::wstring>& arguments, ShowDrawing& drawing);

}  // namespace show::program
