// The player designer: the preview window with the look it draws, the skin page's handlers, and
// what opening and leaving the skin page do.
#pragma once

#include <atomic>
#include <memory>

#include "designer/look_model.h"
#include "designer/preview_window.h"
#include "designer/skin_page.h"
#include "ui/toolkit.h"

class Designer {
 public:
  // Binds the skin page of main, the interface-mode list and main's position-changed event.
  // playerOpacity is the program's global the opacity list writes.
  Designer(ui::Toolkit& toolkit, ui::Window& main, std::atomic<int>& playerOpacity);
  Designer(const Designer&) = delete;
  Designer& operator=(const Designer&) = delete;

  // Loads the preview window hidden, owned by main; its creation places it and applies the first
  // preset (onPreviewCreated).
  void loadPreview();

  // The look a pack run writes: what the preview draws.
  const LookModel& look() const { return look_; }
  SkinPage& page() { return page_; }
  // Null until loadPreview.
  PreviewWindow* preview() { return preview_.get(); }

  void onPreviewCreated();
  // After the main window moved; the preview follows whether it shows or not.
  void followMainWindow();
  // Opening the skin category: the preview shows and the pickers take its colours.
  void showSkinPage();
  void leaveSkinPage();

  // Handlers of the skin page.
  void chooseSkin();
  void chooseOpacity();
  void chooseBarMode();
  void chooseBarBackMode();
  void browsePicture();
  void loadPicture();
  void clearPicture();
  void titleGotFocus();
  void titleLostFocus();
  void titleChanged();
  void authorGotFocus();
  void authorLostFocus();
  void authorChanged();
  // The pack page's interface-mode list: the hidden interface disables the skin category.
  void chooseInterfaceMode();

 private:
  void bindHandlers();
  void draw();
  // The part of the preview under the mouse: the two links are drawn lit.
  void showHot(player_layout::Part part);
  PreviewPlaceInputs placeInputs();
  void setBarColorsFromPickers();

  ui::Toolkit& toolkit_;
  ui::Window& main_;
  SkinPage page_;
  LookModel look_;
  std::unique_ptr<PreviewWindow> preview_;
};
