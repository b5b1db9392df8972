// The message the player shows for a failed extraction.
#pragma once

#include <string>

#include "core/packfile/unpack.h"

// The text for the user: damage asks for a new download, a full disk says so, any other write
// failure names the path and the system's reason. Empty when there is nothing to say (success,
// or the user stopped it).
std::string extractionMessage(const ExtractResult& result);
