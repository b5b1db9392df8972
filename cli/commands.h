// tervalo-pack's subcommands: each takes its arguments (GBK texts) and returns the exit status.
#pragma once

#include <string>
#include <vector>

#include "core/base/failure.h"

using Arguments = std::vector<std::string>;

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int runSeal(const Arguments& args);
int runUnseal(const Arguments& args);
int runZip(const Arguments& args);
int runPack(const Arguments& args);
int runInspect(const Arguments& args);
int runExtract(const Arguments& args);

// The value of --threads: a number of workers from 1 to the builder's most.
bool parseThreads(const std::string& text, unsigned& out);

// Prints one line (GBK text, shown as UTF-8) to standard error.
void printError(const std::string& line);
void printOut(const std::string& line);

// A path as the command holds it (absolute, or a temporary name in its place) and as the user typed it.
struct TypedPath {
  std::string held;
  std::string typed;
};

// "tervalo-pack COMMAND: what failed: path (the system's words)" on standard error. A path that
// lies at or below one of typed is shown from what the user typed.
void printFailure(const std::string& command, const Failure& failure, const std::vector<TypedPath>& typed = {});
