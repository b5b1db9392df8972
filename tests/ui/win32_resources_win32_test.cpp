// The owners of drawing and COM resources: each closes with its own function, once.
#include "ui/win32/win32_resources.h"

#include <gtest/gtest.h>

namespace {

using namespace ui::win32ui;

// While their owners live, GetObjectType reports a bitmap and a memory DC. Once the scope ends, it
// returns 0 for both handles, which shows each was deleted. The bitmap's owner is declared second,
// so it is destroyed first and the bitmap goes before the DC it was made for.
TEST(Win32Resources, BitmapAndMemoryDcAreDeletedWhenTheirOwnersEnd) {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  {
    UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
    UniqueBitmap owned(CreateCompatibleBitmap(memory.get(), 4, 4));
    ASSERT_TRUE(memory.valid());
    ASSERT_TRUE(owned.valid());
    // The raw handles are copied out so they can still be checked after their owners are gone.
    bitmap = owned.get();
    dc = memory.get();
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  }
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(Win32Resources, SelectionPutsBackWhatWasSelectedBefore) {
  UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(memory.valid());
  // The object the DC held before any selection, which the Selection must restore when it ends.
  HGDIOBJ before = GetCurrentObject(memory.get(), OBJ_BITMAP);
  UniqueBitmap bitmap(CreateCompatibleBitmap(memory.get(), 4, 4));
  {
    // The Selection remembers what select replaced and selects it back when it is destroyed.
    Selection selected = select(memory.get(), bitmap.get());
    EXPECT_TRUE(selected.valid());
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), bitmap.get());
  }
  EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), before);
  // A failed selection has nothing to put back.
  EXPECT_FALSE(select(nullptr, bitmap.get()).valid());
}

TEST(Win32Resources, ScreenDcIsReleasedToItsWindow) {
  UniqueWindowDc screen = windowDc(nullptr);
  if (!screen.valid()) GTEST_SKIP() << "no screen device context (no display)";
  // The screen DC is stored with a null window, so it is released to the screen.
  EXPECT_EQ(screen.get().window, nullptr);
  EXPECT_NE(GetDeviceCaps(screen.get().dc, LOGPIXELSX), 0);
}

// An interface that counts how often it is released.
struct CountedUnknown final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override {
    ++releases;
    return static_cast<ULONG>(--references);
  }
  // This starts at 1 to stand for the reference the ComPtr adopts. After the single Release, the
  // test expects 0, so the constructor takes the pointer without calling AddRef.
  int references = 1;
  int releases = 0;
};

TEST(Win32Resources, InterfaceIsReleasedOnceAndMovesWithoutReleasing) {
  CountedUnknown object;
  {
    ComPtr<IUnknown> first(&object);
    // The move empties first and releases nothing. Only second's destruction releases, and only
    // once.
    ComPtr<IUnknown> second(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(object.releases, 0);
  }
  EXPECT_EQ(object.releases, 1);
  EXPECT_EQ(object.references, 0);
  ComPtr<IUnknown> empty;
  EXPECT_FALSE(empty.valid());  // a null interface is never released
}

}  // namespace
