// The messages the player shows when its play folder cannot be made or filled.
#pragma once

#include <string>

#include "core/packfile/unpack.h"

// The text for the user about an extraction into playFolder: damage asks for a new download, a
// full disk says so and names the temporary folder (the play folder's own is gone by the time the
// user looks), any other write failure names the path and the system's reason. Empty when there is
// nothing to say (success, or the user stopped it).
std::string extractionMessage(const ExtractResult& result, const std::string& playFolder);

// The text for a play folder that could not be made in tempFolder (a path ending in a backslash):
// a full disk as during the extraction, anything else with the path and the system's reason.
std::string playFolderMessage(const Failure& failure, const std::string& tempFolder);
