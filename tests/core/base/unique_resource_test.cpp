// The one owner of system handles: what it closes, how often, and what it never closes.
#include "core/base/unique_resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::intptr_t> closed;

void closeNumber(int h) { closed.push_back(h); }
void closePointer(int* h) { closed.push_back(reinterpret_cast<std::intptr_t>(h)); }

// Like a file descriptor: -1 is the invalid value, 0 a handle like any other.
using Descriptor = UniqueResource<int, closeNumber, -1>;
// Like a Win32 file handle: invalid at -1, and null is never a handle.
using FileLike = UniqueResource<int*, closePointer, -1>;
// Like most Win32 handles: invalid at null.
using ObjectLike = UniqueResource<int*, closePointer>;

int* pointer(std::intptr_t value) { return reinterpret_cast<int*>(value); }

struct UniqueResourceTest : ::testing::Test {
  void SetUp() override { closed.clear(); }
};

TEST_F(UniqueResourceTest, ClosesAValidHandleOnceWhenItsOwnerEnds) {
  { Descriptor zero(0); }
  { FileLike file(pointer(0x40)); }
  { ObjectLike object(pointer(0x80)); }
  EXPECT_EQ(closed, (std::vector<std::intptr_t>{0, 0x40, 0x80}));
}

TEST_F(UniqueResourceTest, NeverClosesTheInvalidValuesOfItsKind) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"descriptor -1", Descriptor(-1).valid()},
      {"default descriptor", Descriptor().valid()},
      {"file-like -1", FileLike(pointer(-1)).valid()},
      {"file-like null", FileLike(nullptr).valid()},
      {"default file-like", FileLike().valid()},
      {"object-like null", ObjectLike(nullptr).valid()},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.valid) << c.name;
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(FileLike().get(), pointer(-1));
  EXPECT_EQ(Descriptor().get(), -1);
}

TEST_F(UniqueResourceTest, MovingHandsTheHandleOnAndClosesWhatTheTargetHeld) {
  Descriptor a(3);
  Descriptor b(std::move(a));
  EXPECT_FALSE(a.valid());
  EXPECT_EQ(b.get(), 3);
  Descriptor c(4);
  c = std::move(b);
  EXPECT_EQ(closed, std::vector<std::intptr_t>{4});
  EXPECT_EQ(c.get(), 3);
  Descriptor& same = c;
  c = std::move(same);  // a self-move keeps the handle open
  EXPECT_EQ(c.get(), 3);
  EXPECT_EQ(closed, std::vector<std::intptr_t>{4});
}

TEST_F(UniqueResourceTest, ResetReleaseAndPut) {
  Descriptor d(5);
  d.reset(6);
  EXPECT_EQ(closed, std::vector<std::intptr_t>{5});
  EXPECT_EQ(d.release(), 6);
  EXPECT_FALSE(d.valid());
  d.reset(7);
  *d.put() = 8;  // a call handing out a new handle: the old one is closed first
  EXPECT_EQ(closed, (std::vector<std::intptr_t>{5, 7}));
  d.reset();
  EXPECT_EQ(closed, (std::vector<std::intptr_t>{5, 7, 8}));
  EXPECT_FALSE(d);
}

}  // namespace
