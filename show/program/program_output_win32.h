// What the show program says on its standard error: to the terminal it was started from, even
// as a GUI program.
#pragma once

#include <string>

#include "core/base/failure.h"

namespace show::program {

// Writes one line (GBK text, as the program holds it).
void sayError(const std::string& line);
// "what: path", with the system's reason when it gave one.
std::string describe(const Failure& failure);

}  // namespace show::program
