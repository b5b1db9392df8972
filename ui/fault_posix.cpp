// Faults on Linux: the message on standard error, then abort.
#include <cstdio>
#include <cstdlib>

#include "core/os/os.h"
#include "ui/fault.h"

namespace ui {

void stopOnFault(const std::string& message) {
  os::printText(true, "Tervalo: " + message + "\n");
  std::fflush(stderr);
  std::abort();
}

}  // namespace ui
