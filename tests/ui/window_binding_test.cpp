// Binding members to a window's controls by name and kind: a wrong name or kind stops the
// program with a message naming the control, in every build.
#include <gtest/gtest.h>

#include "core/text/gbk_text.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

namespace {

using ui::Kind;

ui::WindowTemplate bindingTemplate() {
  ui::WindowTemplate t;
  t.window = ui::control(Kind::kWindow, "绑定窗口").at(0, 0, 300, 200);
  t.add(ui::control(Kind::kPictureButton, "按钮_打包").at(10, 10, 150, 50));
  t.add(ui::control(Kind::kEditBox, "编辑框_路径").at(10, 70, 200, 25));
  return t;
}

struct Bound {
  explicit Bound(ui::Window& w) : UI_BIND(w, 按钮_打包), UI_BIND(w, 编辑框_路径) {}
  ui::PictureButton 按钮_打包;
  ui::EditBox 编辑框_路径;
};

// A member whose name the template does not have.
struct Misspelt {
  explicit Misspelt(ui::Window& w) : UI_BIND(w, 按钮_打宝) {}
  ui::PictureButton 按钮_打宝;
};

// A member of another kind than its control.
struct WrongKind {
  explicit WrongKind(ui::Window& w) : UI_BIND(w, 按钮_打包) {}
  ui::Label 按钮_打包;
};

struct WindowBinding : ::testing::Test {
  ui::HeadlessBackend backend;
  ui::ScriptedDesktop desktop;
  ui::Toolkit toolkit{backend, desktop};
  ui::Window& window = toolkit.loadWindow(bindingTemplate(), nullptr, nullptr);
};

// The message as it reaches standard error, where texts are UTF-8.
std::string onStdErr(const char* gbkText) {
  std::string utf8;
  gbk::gbkToUtf8(gbkText, utf8);
  return utf8;
}

TEST_F(WindowBinding, MembersReachTheirControls) {
  Bound bound(window);
  EXPECT_EQ(bound.按钮_打包.name(), "按钮_打包");
  EXPECT_EQ(bound.按钮_打包.kind(), Kind::kPictureButton);
  bound.编辑框_路径.setText("C:\\演示.ppt");
  EXPECT_EQ(window.control<ui::EditBox>("编辑框_路径").text(), "C:\\演示.ppt");
  EXPECT_FALSE(window.find<ui::EditBox>("编辑框_作者"));  // an optional control the window lacks
}

using WindowBindingDeathTest = WindowBinding;

TEST_F(WindowBindingDeathTest, AMisspeltOrWrongKindMemberStopsTheProgramNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    void (*bind)(ui::Window&);
    std::string message;  // a regular expression
  };
  const Case cases[] = {
      {"misspelt member", [](ui::Window& w) { Misspelt bound(w); },
       onStdErr("绑定窗口") + " has no control named " + onStdErr("按钮_打宝")},
      {"wrong kind", [](ui::Window& w) { WrongKind bound(w); },
       "control " + onStdErr("按钮_打包") + " of window " + onStdErr("绑定窗口") + " is a picture button, not a label"},
      {"name looked up without binding", [](ui::Window& w) { w.control("按钮_打宝").setVisible(false); },
       "no control named " + onStdErr("按钮_打宝")},
      {"optional control of the wrong kind", [](ui::Window& w) { (void)w.find<ui::Label>("编辑框_路径"); },
       onStdErr("编辑框_路径") + " .* is an edit box, not a label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.bind(window), c.message);
  }
  // Nothing above changed the window.
  EXPECT_TRUE(window.self().visible());
}

}  // namespace
