// The designer's look: one lock for every change, so that a pack run reading it while the user
// edits gets the look of one moment; the opacity is the program's global.
#include "designer/look_model.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/pack/settings_step.h"
#include "core/packfile/settings_block.h"

namespace {

TEST(LookModel, SettingsBlocksWrittenDuringEditsHoldTheLookOfOneMoment) {
  std::atomic<int> opacity{0};
  LookModel model(opacity);
  std::atomic<bool> done{false};
  // The user's side: presets and whole bar-colour triples, one after the other.
  std::thread editor([&] {
    for (Colour k = 1; !done; ++k) {
      model.applySkinPreset(static_cast<int>(k % 6) + 1);
      model.setBarColors(k, k, k);
    }
  });
  PlainPackOptions options;
  int blocks = 0;
  for (; blocks < 2000; ++blocks) {
    std::optional<SettingsFields> f = parseSettingsBlock(buildSettingsBlock(options, model, "|"));
    ASSERT_TRUE(f);
    // A preset sets the background and the bars together; a triple sets three equal colours.
    bool preset = f->barColors[0] == kSkinPresetBarColors[0] && f->barColors[1] == kSkinPresetBarColors[1] &&
                  f->barColors[2] == kSkinPresetBarColors[2];
    bool triple = f->barColors[0] == f->barColors[1] && f->barColors[1] == f->barColors[2];
    ASSERT_TRUE(preset || triple) << f->barColors[0] << " " << f->barColors[1] << " " << f->barColors[2];
  }
  done = true;
  editor.join();
}

TEST(LookModel, OpacityIsTheGlobalsAndNotDrawn) {
  std::atomic<int> opacity{0};
  LookModel model(opacity);
  int draws = 0;
  model.onChanged([&] { ++draws; });
  EXPECT_EQ(model.snapshot().opacityValue, 0);
  model.setOpacity(175);
  EXPECT_EQ(opacity, 175);
  EXPECT_EQ(model.opacity(), 175);
  EXPECT_EQ(model.snapshot().opacityValue, 175);
  EXPECT_EQ(draws, 0);
  // A change is drawn once; writing what is there already draws nothing.
  model.setBorderColor(0x00010203);
  model.setBorderColor(0x00010203);
  model.applySkinPreset(7);
  EXPECT_EQ(draws, 1);
  model.setTitleText("课件");
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(model.texts().title, "课件");
}

}  // namespace
