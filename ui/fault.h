// Faults of the program itself, such as a template that lacks a control the code names: the
// program says what is wrong and stops, in every build.
#pragma once

#include <string>

namespace ui {

// Writes message where a person sees it (standard error, or a message box where the program has
// no console) and ends the process.
[[noreturn]] void stopOnFault(const std::string& message);

}  // namespace ui
