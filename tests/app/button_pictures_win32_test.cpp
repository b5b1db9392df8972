// The pictures stored with the program decode through the system's imaging component.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include "app/button_pictures.h"
#include "ui/win32/win32_ui.h"

namespace {

TEST(ButtonPicturesOnWindows, EveryStoredPictureDecodesAtItsSize) {
  // COM is initialised on this thread before any decode and released at the end, so every decode
  // below runs inside it.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  struct Case {
    const char* stem;
    int width, height;
  };
  const Case cases[] = {{"pause", 80, 32}, {"resume", 80, 32}, {"start_pack", 150, 50}, {"run_output", 150, 32}};
  for (const Case& c : cases) {
    ui::Pictures p = pictures::load(c.stem);
    // All three states of a stem, normal, hot and pressed, must decode to that stem's one size.
    for (const ByteSet* picture : {&p.normal, &p.hot, &p.pressed}) {
      ui::win32ui::DecodedPicture decoded = ui::win32ui::decodePicture(*picture);
      EXPECT_TRUE(decoded.bitmap) << c.stem;
      EXPECT_EQ(decoded.width, c.width) << c.stem;
      EXPECT_EQ(decoded.height, c.height) << c.stem;
    }
  }
  // Bytes that are no picture give a null bitmap rather than an exception.
  EXPECT_FALSE(ui::win32ui::decodePicture(bytesOf("not a picture")).bitmap);
  CoUninitialize();
}

}  // namespace
