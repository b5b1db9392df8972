// pack's command line: the options and look it asks for, read before anything is done.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/pack/pack_options.h"

struct PackArguments {
  PlainPackOptions options;
  PlainPlayerAppearance look;
  std::string programDir;
  bool overwrite = false;
  unsigned threads = 0;  // 0 for one worker per core
  std::vector<std::string> positional;  // SOURCE and OUTPUT as typed
  // Set when the command line ends the command (help, a usage problem, an unreadable picture):
  // the exit status, with whatever there was to say already printed.
  std::optional<int> exitStatus;
};

PackArguments parsePackArguments(const Arguments& args);

// Prints the usage, after the problem when there is one; returns the usage exit status.
int packUsage(const std::string& problem);
