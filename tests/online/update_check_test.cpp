// The version file's outcomes, the words that replace updateInfo, and the update link's address.
#include <gtest/gtest.h>

#include "online/scripted_network.h"
#include "online/update_check.h"

namespace {

using online::UpdateOutcome;
using Words = std::optional<std::vector<std::string>>;

// Builds bytes from plain ints, so a case can place a zero byte anywhere in the body.
ByteSet bytes(std::initializer_list<int> values) {
  ByteSet out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// An empty body gives kNoBody, and a body with no blank anywhere gives kNoBlank; neither has
// words. Any other body splits at single blanks. Its first word is compared with "1.7": a match
// gives kLatest, anything else gives kOtherVersion, which includes an older version, an HTML error
// page, and "1.7\r\n".
TEST(UpdateCheck, JudgesTheVersionFile) {
  struct Case {
    const char* name;
    ByteSet body;
    UpdateOutcome outcome;
    Words words;
  };
  const Case cases[] = {
      {"empty body", {}, UpdateOutcome::kNoBody, std::nullopt},
      {"own version", bytesOf("1.7 http://example.test/new"), UpdateOutcome::kLatest,
       Words{{"1.7", "http://example.test/new"}}},
      {"newer version", bytesOf("1.8 http://example.test/new"), UpdateOutcome::kOtherVersion,
       Words{{"1.8", "http://example.test/new"}}},
      {"older version", bytesOf("1.6 http://example.test/old"), UpdateOutcome::kOtherVersion,
       Words{{"1.6", "http://example.test/old"}}},
      {"line break, no blank", bytesOf("1.7\r\nhttp://example.test/new"), UpdateOutcome::kNoBlank, std::nullopt},
      {"own version, one blank", bytesOf("1.7 "), UpdateOutcome::kLatest, Words{{"1.7"}}},
      {"words after the second", bytesOf("1.8 example.test/new extra"), UpdateOutcome::kOtherVersion,
       Words{{"1.8", "example.test/new", "extra"}}},
      {"version with a trailing space in the word", bytesOf("1.7  x"), UpdateOutcome::kLatest,
       Words{{"1.7", "", "x"}}},
      {"an error page holding a blank", bytesOf("<html>404 Not Found</html>"), UpdateOutcome::kOtherVersion,
       Words{{"<html>404", "Not", "Found</html>"}}},
      {"version followed by a line break", bytesOf("1.7\r\n http://example.test/"), UpdateOutcome::kOtherVersion,
       Words{{"1.7\r\n", "http://example.test/"}}},
      // The blank test looks at the whole body; the words come from the text before the zero.
      {"zero byte first, blank later", bytes({0, '1', '.', '8', ' ', 'x'}), UpdateOutcome::kOtherVersion,
       Words{std::vector<std::string>{}}},
      {"zero byte after the version", bytes({'1', '.', '7', 0, ' ', 'x'}), UpdateOutcome::kLatest, Words{{"1.7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    online::UpdateCheckResult result = online::judgeVersionFile(c.body);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.words, c.words);
  }
}

// Both failures share one status line; only kOtherVersion shows the update link.
TEST(UpdateCheck, TheStatusLineAndTheLinkOfEachOutcome) {
  struct Case {
    UpdateOutcome outcome;
    std::string_view text;
    bool link;
  };
  const Case cases[] = {
      {UpdateOutcome::kNoBody, "检查更新失败，请稍候重试", false},
      {UpdateOutcome::kNoBlank, "检查更新失败，请稍候重试", false},
      {UpdateOutcome::kLatest, "已经是最新版本，无需更新", false},
      {UpdateOutcome::kOtherVersion, "当前不是最新版本，更新请点击下方的更新按钮", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    EXPECT_EQ(online::updateStatusText(c.outcome), c.text);
    EXPECT_EQ(online::showsUpdateLink(c.outcome), c.link);
  }
}

// The request goes straight to the host's version-file address, and the check never asks whether
// the machine is online.
TEST(UpdateCheck, ReadsTheVersionFileFromTheSite) {
  online::ScriptedNetwork network;
  network.queueBody(bytesOf("1.8 http://127.0.0.1:8000/new"));
  online::UpdateCheckResult result = online::checkForUpdate(network, "127.0.0.1:8000");
  EXPECT_EQ(result.outcome, UpdateOutcome::kOtherVersion);
  EXPECT_EQ(network.requests(), std::vector<std::string>{"http://127.0.0.1:8000/upgrade/kesno.htm"});
  // No online test comes before the request.
  EXPECT_EQ(network.onlineQuestions(), 0);
}

// A failed read is judged like an empty body: kNoBody and no words.
TEST(UpdateCheck, AFailedReadIsAFailedCheck) {
  online::ScriptedNetwork network;
  network.queueFailure(Failure{"the request failed", "", 12002});
  online::UpdateCheckResult result = online::checkForUpdate(network, "example.test");
  EXPECT_EQ(result.outcome, UpdateOutcome::kNoBody);
  EXPECT_FALSE(result.words);
}

// With an empty host, the queued body stays unread and the result is kNoBody.
TEST(UpdateCheck, WithoutASiteNothingIsSent) {
  online::ScriptedNetwork network;
  network.queueBody(bytesOf("1.8 http://example.test/new"));
  online::UpdateCheckResult result = online::checkForUpdate(network, "");
  EXPECT_EQ(result.outcome, UpdateOutcome::kNoBody);
  EXPECT_TRUE(network.requests().empty());
}

TEST(UpdateCheck, TheLinkOpensWordTwoWhenItIsAWebAddress) {
  struct Case {
    std::vector<std::string> updateInfo;
    std::optional<std::string> opened;
  };
  const Case cases[] = {
      {{"1.8", "http://example.test/new"}, "http://example.test/new"},
      {{"1.8", "https://example.test/new", "more"}, "https://example.test/new"},
      {{"1.8", "example.test/new"}, "http://example.test/new"},
      {{"1.8", "file:///C:/Windows/system32/calc.exe"}, std::nullopt},
      {{"1.8", "C:\\Windows\\system32\\calc.exe"}, std::nullopt},
      {{"1.8", ""}, std::nullopt},
      // Fewer than two words: nothing of its own to open.
      {{"1.8"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(online::updateAddress(c.updateInfo), c.opened) << c.updateInfo.size() << " words";
  }
}

}  // namespace
