// Messages for the ways an extraction ends.
#include "player/player_messages.h"

#include "core/os/system_error.h"
#include "player/player_texts.h"

std::string extractionMessage(const ExtractResult& result) {
  switch (result.problem) {
    case ExtractProblem::kNone:
    case ExtractProblem::kStopped:
      return std::string();
    case ExtractProblem::kDamaged:
      return std::string(player_text::kDamaged);
    case ExtractProblem::kDiskFull:
      return std::string(player_text::kDiskFull);
    case ExtractProblem::kCannotWrite:
      break;
  }
  std::string text = std::string(player_text::kCannotWrite) + "\n" + os::displayPath(result.failure.path);
  std::string reason = os::systemErrorText(result.failure.systemError);
  if (!reason.empty()) text += "\n" + reason;
  return text;
}
