// requestPack: the checks in the program's order, each refusal with its own message.
#include "core/pack/pack_request.h"

#include "core/text/gbk_text.h"
#include "core/base/message_box.h"

// Accepts any text whose number is at least 1 less a small tolerance: "1" gives 1 - 1 = 0, which
// passes, while "0.5" gives -0.5 and is refused.
bool startSlideAcceptable(std::string_view startSlide) {
  return gbk::textToNumber(startSlide) - 1 >= -0.0000001;
}

PackRequestOutcome requestPack(const PackOptions& options, PackRequestHost& host) {
  using namespace request_text;
  host.resetProgress();

  // Where a message's caption is given as "the text", the box repeats its message as caption.
  auto refuse = [&](RequestMessage which, std::string_view text) {
    host.messageBox(which, text, text, kMbOk);
    return PackRequestOutcome::kRefused;
  };

  std::string outputPath = options.outputPath();
  // The output path is checked before anything else, so an untouched placeholder or an empty box
  // refuses even when the source is missing too.
  if (outputPath.empty() || outputPath == kOutputPlaceholder) {
    return refuse(RequestMessage::kChooseOutput, kChooseOutput);
  }

  if (!startSlideAcceptable(options.startSlide())) {
    // Unlike the other refusals, this message shows the default caption rather than repeating its
    // text.
    host.messageBox(RequestMessage::kStartSlideTooSmall, kStartSlideTooSmall, kDefaultCaption, kMbOk);
    return PackRequestOutcome::kRefused;
  }

  // An existing output is kept unless the answer is Yes; No or any other result refuses the
  // request.
  if (host.entryExists(outputPath) &&
      host.messageBox(RequestMessage::kOverwriteOutput, kOverwriteOutput, kOverwriteOutput, kMbYesNo) != kResultYes) {
    return PackRequestOutcome::kRefused;
  }

  std::string sourcePath = options.sourcePath();
  if (sourcePath == kSourcePlaceholder) return refuse(RequestMessage::kChooseSource, kChooseSource);
  if (!host.entryExists(sourcePath)) {
    host.messageBox(RequestMessage::kSourceMissing, kSourceMissing, kSourceMissing, kMbOk);
    host.trimWorkingSet();
    return PackRequestOutcome::kRefused;
  }

  // The marker stays unless a password is both wanted and typed.
  std::string playerPassword(kNoPasswordMarker);
  if (options.usePassword()) {
    std::string password = options.password();
    bool cancelled = false;
    // A Yes here gives up the password but still requires the second box to match. For example, an
    // empty password with "abc" typed again is refused as differing.
    if (password.empty()) {
      if (host.messageBox(RequestMessage::kCancelEmptyPassword, kCancelEmptyPassword, kCancelEmptyPassword, kMbYesNo) !=
          kResultYes) {
        return PackRequestOutcome::kRefused;
      }
      cancelled = true;
    }
    if (password != options.passwordAgain()) return refuse(RequestMessage::kPasswordsDiffer, kPasswordsDiffer);
    if (!cancelled) playerPassword = password;
  }

  // This is reached only after every check has passed.
  host.beginPackRun(playerPassword);
  host.trimWorkingSet();
  return PackRequestOutcome::kStarted;
}
