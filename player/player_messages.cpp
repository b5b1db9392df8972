// Messages for the ways making the play folder and extracting into it end.
#include "player/player_messages.h"

#include "core/os/folder_tree.h"
#include "core/os/system_error.h"
#include "core/text/gbk_text.h"
#include "player/player_texts.h"

namespace {

// The full disk's message, naming the folder whose disk is full.
std::string diskFullMessage(const std::string& folder) {
  return std::string(player_text::kDiskFull) + "\n" + os::displayPath(folder) + "\n" +
         std::string(player_text::kDiskFullAdvice);
}

// The lead text, the path, and the system's reason when it gave one.
std::string withPathAndReason(std::string_view lead, const Failure& failure) {
  std::string text = std::string(lead) + "\n" + os::displayPath(failure.path);
  std::string reason = os::systemErrorText(failure.systemError);
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

}  // namespace

std::string extractionMessage(const ExtractResult& result, const std::string& playFolder) {
  switch (result.problem) {
    case ExtractProblem::kNone:
    case ExtractProblem::kStopped:
      return std::string();
    case ExtractProblem::kDamaged:
      return std::string(player_text::kDamaged);
    case ExtractProblem::kDiskFull:
      return diskFullMessage(gbk::folderOf(playFolder));
    case ExtractProblem::kCannotWrite:
      break;
  }
  return withPathAndReason(player_text::kCannotWrite, result.failure);
}

std::string playFolderMessage(const Failure& failure, const std::string& tempFolder) {
  if (os::isDiskFull(failure)) {
    // The temporary folder's path ends in a backslash, which the message does without.
    const bool trailing = gbk::lastBackslash(tempFolder) + 1 == tempFolder.size() && tempFolder.size() > 1;
    return diskFullMessage(trailing ? tempFolder.substr(0, tempFolder.size() - 1) : tempFolder);
  }
  return withPathAndReason(player_text::kNoTempFolder, failure);
}
