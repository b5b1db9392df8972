// The designer on the headless toolkit, in a small host window holding what it binds of the main
// window: the page control with the skin page, the canvas, the skin category's item and the
// interface-mode list.
#pragma once

#include <atomic>

#include "designer/designer.h"
#include "ui/headless.h"

inline ui::WindowTemplate designerHostTemplate() {
  using ui::Kind;
  ui::WindowTemplate t;
  t.window = ui::control(Kind::kWindow, "MainWindow").at(100, 60, 800, 600);
  t.add(ui::control(Kind::kCanvas, "画板1").hidden());
  t.add(ui::pageControl("高级选择夹1", {"打包", "皮肤设置", "官网", "检查更新", "更新介绍", "帮助", "广告", "赞助", "关于",
                                        "打包中"})
            .at(2, 104, 796, 494));
  t.add(ui::control(Kind::kComboBox, "组合框_界面").in("高级选择夹1", 0).at(136, 288, 118, 25).items({"标准界面", "隐藏界面"}, 0));
  t.add(skinPageTemplate("高级选择夹1", 1));
  t.add(ui::control(Kind::kHyperlink, "超级链接框_分类").at(20, 40, 80, 50).tag("0").text("打包"));
  t.add(ui::control(Kind::kHyperlink, "超级链接框_皮肤").at(100, 40, 100, 50).tag("1").text("皮肤设置"));
  return t;
}

struct DesignerFixture {
  ui::HeadlessBackend backend;
  ui::ScriptedDesktop desktop;
  ui::Toolkit toolkit{backend, desktop};
  std::atomic<int> playerOpacity{0};
  ui::Window& host = loadHost();
  Designer designer{toolkit, host, playerOpacity};

  DesignerFixture() { designer.loadPreview(); }

  ui::Window& loadHost() {
    ui::Window& w = toolkit.loadWindow(designerHostTemplate(), nullptr, nullptr);
    w.control<ui::PageControl>("高级选择夹1").setHideHeaders(true);
    return w;
  }
  SkinPage& page() { return designer.page(); }
  PreviewWindow& preview() { return *designer.preview(); }
  const LookModel& look() { return designer.look(); }
  // What the preview draws now.
  const PlainPlayerAppearance& drawn() { return preview().painter.look(); }
  const PreviewTexts& drawnTexts() { return preview().painter.texts(); }

  // The skin category opened, on the inner page given.
  void openSkinPage(int innerPage = kInfoPage) {
    page().高级选择夹1.setCurrentPage(1);
    designer.showSkinPage();
    ui::input::choosePage(page().高级选择夹2, innerPage);
  }
  // "自定义" chosen on the colour page.
  void chooseCustom() {
    openSkinPage(kColourPage);
    ui::input::choose(page().组合框_选择皮肤, 6);
  }
};
