// The automation interface of a presentation program, reached by its programmatic name.
#pragma once

#include <memory>
#include <string_view>

#include "player/show_sequence.h"

namespace player {

// The program registered under progId, started or reached through COM (initialised by the
// caller on this thread); null when none is registered or it cannot be started.
std::unique_ptr<ShowProgram> connectShowProgram(std::string_view progId);

}  // namespace player
