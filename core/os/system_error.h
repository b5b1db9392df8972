// The system's error codes as failures and as text.
#pragma once

#include <string>

#include "core/base/failure.h"

namespace os {

// errno on Linux, GetLastError() on Windows, read at once after the failing call.
int lastSystemError();

// The system's own words for an error code; empty for 0.
std::string systemErrorText(int code);

// A failure with the last system error taken now.
Failure systemFailure(std::string what, std::string path);

// A failure for memory that ran out, with the system's own code for it.
Failure outOfMemory(std::string what, std::string path);

// The failure came from a name that was already taken (an exclusive creation, a new folder).
bool isNameTaken(const Failure& failure);

// The failure came from a full disk (or a full quota).
bool isDiskFull(const Failure& failure);

// A path as the user sees it here: on Linux with slashes, on Windows as it is.
std::string displayPath(const std::string& path);

// "what: path (system text)", the parts that are present.
std::string describeFailure(const Failure& failure);

}  // namespace os
