// The text a drop of files hands to the window's handler.
#include "ui/dropped_files.h"

namespace ui {

std::string droppedFilesText(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return paths.front();
  std::string text;
  for (const std::string& path : paths) text.append(path).append("\r\n");
  return text;
}

}  // namespace ui
