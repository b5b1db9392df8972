// requestPack's checks in their order, with a scripted host that records every box.
#include "core/pack/pack_request.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "core/base/message_box.h"

namespace {

// One recorded message box, with its text, caption and button flags exactly as requestPack passed
// them.
struct Box {
  std::string text, caption;
  int flags;
};

// Stands in for the host. Each box is recorded with its id, and Yes/No boxes take their answer
// from a queue. A path exists only if it is in the set, and trim, reset and begin are logged by
// name in call order.
struct ScriptedHost : PackRequestHost {
  std::set<std::string> existing;
  std::deque<int> answers;  // for Yes/No boxes, in order
  std::vector<Box> boxes;
  std::vector<RequestMessage> ids;  // of the boxes, in order
  // Names of the side-effect calls in the order they came; ChecksInOrder looks at the first and
  // the last of them.
  std::vector<std::string> calls;
  // The password handed to beginPackRun; it stays empty when the run never begins.
  std::string startedWith;

  int messageBox(RequestMessage which, std::string_view text, std::string_view caption, int flags) override {
    boxes.push_back({std::string(text), std::string(caption), flags});
    ids.push_back(which);
    // Only boxes whose flags are exactly kMbYesNo consume an answer, so an OK box shown first
    // never eats the answer a case queued for a later question.
    if (flags != kMbYesNo) return kResultOk;
    // An empty queue answers No, so a case that queues nothing declines every overwrite or
    // cancel-password question.
    int answer = answers.empty() ? kResultNo : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  bool entryExists(const std::string& path) override { return existing.count(path) > 0; }
  void trimWorkingSet() override { calls.push_back("trim"); }
  void resetProgress() override { calls.push_back("reset"); }
  void beginPackRun(const std::string& playerPassword) override {
    calls.push_back("begin");
    startedWith = playerPassword;
  }
};

// With the source registered in the host and the output absent, these options pass every check:
// the ready case starts with no box and the password "|".
PlainPackOptions readyOptions() {
  PlainPackOptions o;
  o.sourcePathValue = "D:\\ppt\\a.ppt";
  o.outputPathValue = "D:\\out\\a.exe";
  return o;
}

// The password is compared only for cases that start; refused cases list an empty one that is
// never checked.
struct Case {
  const char* name;
  void (*setup)(PlainPackOptions&, ScriptedHost&);
  std::vector<std::string> boxTexts;  // every box shown, in order
  bool started;
  std::string password;
};

const Case kCases[] = {
    {"ready", [](PlainPackOptions&, ScriptedHost&) {}, {}, true, "|"},
    {"empty output before bad start slide",
     [](PlainPackOptions& o, ScriptedHost&) { o.outputPathValue = "", o.startSlideValue = "0"; },
     {"请选择输出文件路径"}, false, ""},
    {"output placeholder", [](PlainPackOptions& o, ScriptedHost&) { o.outputPathValue = std::string(kOutputPlaceholder); },
     {"请选择输出文件路径"}, false, ""},
    {"start slide 0", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "0"; }, {"起始幻灯片必须大于或等于1"}, false, ""},
    {"start slide empty", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = ""; }, {"起始幻灯片必须大于或等于1"}, false, ""},
    {"start slide abc", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "abc"; }, {"起始幻灯片必须大于或等于1"}, false, ""},
    {"start slide 007", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "007"; }, {}, true, "|"},
    {"start slide full-width", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "１"; }, {}, true, "|"},
    {"start slide 1.5", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "1.5"; }, {}, true, "|"},
    {"start slide 0.99999995", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "0.99999995"; }, {}, true, "|"},
    {"start slide 0.999999", [](PlainPackOptions& o, ScriptedHost&) { o.startSlideValue = "0.999999"; }, {"起始幻灯片必须大于或等于1"}, false, ""},
    {"output exists, No",
     [](PlainPackOptions& o, ScriptedHost& h) { h.existing.insert(o.outputPathValue); h.answers = {kResultNo}; },
     {"输出路径已经存在其他文件,要覆盖它吗?"}, false, ""},
    {"output exists, Yes",
     [](PlainPackOptions& o, ScriptedHost& h) { h.existing.insert(o.outputPathValue); h.answers = {kResultYes}; },
     {"输出路径已经存在其他文件,要覆盖它吗?"}, true, "|"},
    {"source placeholder", [](PlainPackOptions& o, ScriptedHost&) { o.sourcePathValue = std::string(kSourcePlaceholder); },
     {"请选择要打包的文件"}, false, ""},
    {"source empty", [](PlainPackOptions& o, ScriptedHost&) { o.sourcePathValue = ""; }, {"无法打包！要打包的文件不存在"}, false, ""},
    {"source missing", [](PlainPackOptions&, ScriptedHost& h) { h.existing.clear(); }, {"无法打包！要打包的文件不存在"}, false, ""},
    {"password off ignores boxes",
     [](PlainPackOptions& o, ScriptedHost&) { o.passwordValue = "x", o.passwordAgainValue = "y"; }, {}, true, "|"},
    {"password on, both empty, Yes", [](PlainPackOptions& o, ScriptedHost& h) { o.usePasswordValue = true; h.answers = {kResultYes}; },
     {"您选择使用密码但没有输入密码，确定要取消设置密码吗？"}, true, "|"},
    {"password on, both empty, No", [](PlainPackOptions& o, ScriptedHost& h) { o.usePasswordValue = true; h.answers = {kResultNo}; },
     {"您选择使用密码但没有输入密码，确定要取消设置密码吗？"}, false, ""},
    {"password on, first empty, second not, Yes",
     [](PlainPackOptions& o, ScriptedHost& h) { o.usePasswordValue = true, o.passwordAgainValue = "x"; h.answers = {kResultYes}; },
     {"您选择使用密码但没有输入密码，确定要取消设置密码吗？", "两次输入的密码不一样！"}, false, ""},
    {"passwords differ", [](PlainPackOptions& o, ScriptedHost&) { o.usePasswordValue = true, o.passwordValue = "a", o.passwordAgainValue = "b"; },
     {"两次输入的密码不一样！"}, false, ""},
    {"passwords agree", [](PlainPackOptions& o, ScriptedHost&) { o.usePasswordValue = true, o.passwordValue = "秘密", o.passwordAgainValue = "秘密"; },
     {}, true, "秘密"},
};

// The request of one case, from the ready options; the host keeps what it was shown.
ScriptedHost requestCase(const Case& c) {
  PlainPackOptions o = readyOptions();
  ScriptedHost h;
  // The source is registered before setup runs, so the source-missing case can clear it again and
  // the overwrite cases can add the output beside it.
  h.existing.insert(o.sourcePathValue);
  c.setup(o, h);
  requestPack(o, h);
  return h;
}

TEST(PackRequest, ChecksInOrder) {
  for (const Case& c : kCases) {
    PlainPackOptions o = readyOptions();
    ScriptedHost h;
    h.existing.insert(o.sourcePathValue);
    c.setup(o, h);
    PackRequestOutcome outcome = requestPack(o, h);
    std::vector<std::string> texts;
    // Only the texts are compared here; captions and buttons are checked in CaptionsAndButtons.
    for (const Box& b : h.boxes) texts.push_back(b.text);
    EXPECT_EQ(texts, c.boxTexts) << c.name;
    EXPECT_EQ(outcome == PackRequestOutcome::kStarted, c.started) << c.name;
    // An ASSERT failure ends the whole test, so later cases are not run once one case makes no
    // call at all.
    ASSERT_FALSE(h.calls.empty()) << c.name;
    EXPECT_EQ(h.calls.front(), "reset") << c.name;  // the progress reset comes first, refused or not
    if (c.started) {
      EXPECT_EQ(h.startedWith, c.password) << c.name;
      // A started run trims after it begins, so trim is the last call recorded.
      EXPECT_EQ(h.calls.back(), "trim") << c.name;
    } else {
      // A refused request must never reach beginPackRun.
      EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), "begin"), 0) << c.name;
    }
  }
}

// Every box names its message, so that tervalo-pack answers the overwrite question by its id.
TEST(PackRequest, EveryBoxCarriesItsMessagesId) {
  // Maps each message id to the text it must carry; at() throws for an id that is not listed here,
  // and that fails the test.
  const std::map<RequestMessage, std::string_view> textOf = {
      {RequestMessage::kChooseOutput, request_text::kChooseOutput},
      {RequestMessage::kStartSlideTooSmall, request_text::kStartSlideTooSmall},
      {RequestMessage::kOverwriteOutput, request_text::kOverwriteOutput},
      {RequestMessage::kChooseSource, request_text::kChooseSource},
      {RequestMessage::kSourceMissing, request_text::kSourceMissing},
      {RequestMessage::kCancelEmptyPassword, request_text::kCancelEmptyPassword},
      {RequestMessage::kPasswordsDiffer, request_text::kPasswordsDiffer},
  };
  for (const Case& c : kCases) {
    ScriptedHost h = requestCase(c);
    // messageBox pushes into ids and boxes together, so the sizes match and index i pairs a box
    // with its id.
    ASSERT_EQ(h.ids.size(), h.boxes.size()) << c.name;
    for (std::size_t i = 0; i < h.ids.size(); ++i) EXPECT_EQ(textOf.at(h.ids[i]), h.boxes[i].text) << c.name;
  }
}

TEST(PackRequest, CaptionsAndButtons) {
  struct Expect {
    std::string text, caption;
    int flags;
  };
  // Each text is listed once. Among these, only the start-slide box has a caption other than its
  // own text, and only the overwrite and cancel-password questions are Yes/No boxes.
  const Expect expected[] = {
      {"请选择输出文件路径", "请选择输出文件路径", kMbOk},
      {"起始幻灯片必须大于或等于1", "信息：", kMbOk},
      {"输出路径已经存在其他文件,要覆盖它吗?", "输出路径已经存在其他文件,要覆盖它吗?", kMbYesNo},
      {"请选择要打包的文件", "请选择要打包的文件", kMbOk},
      {"无法打包！要打包的文件不存在", "无法打包！要打包的文件不存在", kMbOk},
      {"您选择使用密码但没有输入密码，确定要取消设置密码吗？", "您选择使用密码但没有输入密码，确定要取消设置密码吗？", kMbYesNo},
      {"两次输入的密码不一样！", "两次输入的密码不一样！", kMbOk},
  };
  for (const Case& c : kCases) {
    ScriptedHost h = requestCase(c);
    for (const Box& b : h.boxes) {
      bool known = false;
      for (const Expect& e : expected) {
        if (e.text != b.text) continue;
        known = true;
        EXPECT_EQ(b.caption, e.caption) << c.name;
        EXPECT_EQ(b.flags, e.flags) << c.name;
      }
      // A box whose text is not in the table fails here, so requestPack may show no message beyond
      // these seven.
      EXPECT_TRUE(known) << b.text;
    }
  }
}

// The host knows no path, so the source is missing. The request is refused, yet it still resets
// the progress and then trims, and it never begins.
TEST(PackRequest, MissingSourceTrimsTheWorkingSet) {
  PlainPackOptions o = readyOptions();
  ScriptedHost h;
  requestPack(o, h);
  // Exact equality also rules out a second reset or trim and any begin.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"reset", "trim"}));
}

}  // namespace
