// The settings block: every field in its place, and the temporary file that holds it.
#include "core/pack/settings_step.h"

#include <gtest/gtest.h>

#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/packfile/packed_file.h"
#include "core/test_folder.h"

namespace {

// Defaults apart from these four fields; from them the first test expects the file name field
// "a.ppt", interface 0 and module 1.
PlainPackOptions exampleOptions() {
  PlainPackOptions o;
  o.titleValue = "abc";
  o.authorValue = "";
  o.sourcePathValue = "D:\\a.ppt";
  o.startSlideValue = "1";
  return o;
}

// The 377 bytes are 65 bytes of values, 8 bytes of ciphered password and 19 markers of 16 bytes
// (304). The values are title 3, file name 5, start slide 1 and fourteen 32-bit numbers making 56;
// the empty author and picture add nothing.
TEST(SettingsBlock, ExampleBlockIs377BytesWithEveryFieldInPlace) {
  PlainPackOptions o = exampleOptions();
  PlainPlayerAppearance a;
  // Colours are written as 32-bit little-endian, so 0x00112233 shows up as 33 22 11 00.
  a.backColorValue = 0x00112233;
  a.borderColorValue = 255;  // pure red
  a.textColorValue = 0x00FFFFFF;
  a.opacityValue = 225;
  a.barModeValue = 1;
  a.barColorValues[0] = 0x01020304;
  a.barColorValues[1] = a.barColorValues[2] = 0;
  a.barBackModeValue = 2;
  a.barBackColorValues[0] = a.barBackColorValues[1] = 0;
  a.barBackColorValues[2] = 0x0A0B0C0D;
  ByteSet block = buildSettingsBlock(o, a, "|");
  ASSERT_EQ(block.size(), 377u);

  // pos walks the block field by field; each expectBytes call compares the next slice and moves
  // past it.
  std::size_t pos = 0;
  auto expectBytes = [&](std::string_view what, const ByteSet& bytes) {
    // Checked first so that the slice built below never reaches past the block's end.
    ASSERT_LE(pos + bytes.size(), block.size()) << what;
    EXPECT_EQ(ByteSet(block.begin() + pos, block.begin() + pos + bytes.size()), bytes) << what;
    pos += bytes.size();
  };
  auto marker = [&] { expectBytes("marker", bytesOf(kFieldMarker)); };
  // Builds the four little-endian bytes that appendLe32 writes for v.
  auto le32 = [](std::uint32_t v) {
    ByteSet b;
    appendLe32(b, v);
    return b;
  };
  expectBytes("title", bytesOf("abc"));
  marker();  // empty author: two markers touch
  marker();
  // Compared with a fresh encryption of the same text, so the test expects equal input to give
  // equal cipher bytes.
  expectBytes("password", DataCipher::encrypt(bytesOf("|"), kFixedPassPhrase));
  marker();
  expectBytes("back", {0x33, 0x22, 0x11, 0});
  marker();
  expectBytes("border", {0xFF, 0, 0, 0});
  marker();
  expectBytes("text", le32(0x00FFFFFF));
  marker();
  expectBytes("opacity", le32(225));
  marker();  // no picture
  marker();
  expectBytes("bar mode", le32(1));
  marker();
  // 0x01020304 in little-endian order.
  expectBytes("bar 1", {4, 3, 2, 1});
  for (int i = 0; i < 2; ++i) {
    marker();
    expectBytes("bar 2,3", le32(0));
  }
  marker();
  expectBytes("back mode", le32(2));
  for (int i = 0; i < 2; ++i) {
    marker();
    expectBytes("back 1,2", le32(0));
  }
  marker();
  expectBytes("back 3", le32(0x0A0B0C0D));
  marker();
  // Only the name after the last backslash of the source path is kept.
  expectBytes("file name", bytesOf("a.ppt"));
  marker();
  expectBytes("interface", le32(0));
  marker();
  // The default options put 1 here; FieldValuesFollowTheOptions shows that this field follows
  // useModuleValue.
  expectBytes("module", {1, 0, 0, 0});
  marker();
  expectBytes("start slide", bytesOf("1"));
  // Nothing may follow the start slide.
  EXPECT_EQ(pos, block.size());
  // The 3 title bytes plus two 16-byte markers put the 8 password bytes at offsets 35 to 42, and
  // they must decipher back to "|".
  EXPECT_EQ(DataCipher::decrypt(ByteSet(block.begin() + 3 + 32, block.begin() + 3 + 40), kFixedPassPhrase),
            bytesOf("|"));
}

// Each case is built and then parsed back, so the writer and the reader must agree field by field.
TEST(SettingsBlock, FieldValuesFollowTheOptions) {
  // Marker bytes inside the picture must not confuse the reader.
  ByteSet picture = bytesOf(std::string("\xFF\xD8") + std::string(kFieldMarker) + "jpeg" + std::string(kFieldMarker));
  struct Case {
    std::string title, author, source, startSlide, password;
    bool useModule;
    int interfaceMode;
    std::string wantTitle, wantAuthor, wantFileName;
  };
  // In case one an empty title gives the default title. In case two the exact prompt texts count
  // as empty. In case three a leading space keeps the title as typed, and the file name after
  // "C:\x\" keeps the 0x5C byte that trails 0x81, so that byte does not split the name.
  const Case cases[] = {
      {"", "", "D:\\演示\\课件.ppt", "1", "|", true, 0, "Tervalo播放器", "", "课件.ppt"},
      {"请输入PPT的标题", "请输入PPT的作者", "a.ppt", " 2", "pw", false, 1, "Tervalo播放器", "", "a.ppt"},
      {" 请输入PPT的标题", "某人", "C:\\x\\\x81\x5C.pptx", "007", "秘密", true, 1, " 请输入PPT的标题", "某人",
       "\x81\x5C.pptx"},
  };
  for (const Case& c : cases) {
    PlainPackOptions o;
    o.titleValue = c.title;
    o.authorValue = c.author;
    o.sourcePathValue = c.source;
    o.startSlideValue = c.startSlide;
    o.useModuleValue = c.useModule;
    o.interfaceModeValue = c.interfaceMode;
    PlainPlayerAppearance a;
    a.backPictureValue = picture;
    auto f = parseSettingsBlock(buildSettingsBlock(o, a, c.password));
    ASSERT_TRUE(f) << c.source;
    EXPECT_EQ(f->title, c.wantTitle);
    EXPECT_EQ(f->author, c.wantAuthor);
    EXPECT_EQ(f->fileName, c.wantFileName);
    // The start slide is stored as text, so " 2" and "007" come back unchanged.
    EXPECT_EQ(f->startSlide, c.startSlide);
    EXPECT_EQ(f->useModule, c.useModule ? 1 : 0);
    EXPECT_EQ(f->interfaceMode, c.interfaceMode);
    // The picture returns whole even though it holds marker bytes.
    EXPECT_EQ(f->backPicture, picture);
    EXPECT_EQ(DataCipher::decrypt(f->cipheredPassword, kFixedPassPhrase), bytesOf(c.password));
  }
}

// Each value read alone gives its own number, so that a mix-up of two fields shows.
class DistinctAppearance : public PlayerAppearance {
 public:
  Colour backColor() const override { return 0x00010101; }
  Colour borderColor() const override { return 0x00020202; }
  Colour textColor() const override { return 0x00030303; }
  std::int32_t opacity() const override { return 150; }
  ByteSet backPicture() const override { return bytesOf("picture"); }
  std::int32_t barMode() const override { return 2; }
  Colour barColor1() const override { return 0x00040404; }
  Colour barColor2() const override { return 0x00050505; }
  Colour barColor3() const override { return kTransparentBarColour; }
  std::int32_t barBackMode() const override { return 1; }
  Colour barBackColor1() const override { return 0x00060606; }
  Colour barBackColor2() const override { return 0x00070707; }
  Colour barBackColor3() const override { return 0x00080808; }
};

TEST(SettingsBlock, ALookReadValueByValueKeepsEachField) {
  // DistinctAppearance overrides only the getters, so this is the base snapshot, and each field
  // must equal its own getter's value.
  PlainPlayerAppearance look = DistinctAppearance().snapshot();
  EXPECT_EQ(look.backColorValue, 0x00010101u);
  EXPECT_EQ(look.borderColorValue, 0x00020202u);
  EXPECT_EQ(look.textColorValue, 0x00030303u);
  EXPECT_EQ(look.opacityValue, 150);
  EXPECT_EQ(look.backPictureValue, bytesOf("picture"));
  EXPECT_EQ(look.barModeValue, 2);
  EXPECT_EQ(look.barColorValues[0], 0x00040404u);
  EXPECT_EQ(look.barColorValues[1], 0x00050505u);
  EXPECT_EQ(look.barColorValues[2], kTransparentBarColour);
  EXPECT_EQ(look.barBackModeValue, 1);
  EXPECT_EQ(look.barBackColorValues[0], 0x00060606u);
  EXPECT_EQ(look.barBackColorValues[1], 0x00070707u);
  EXPECT_EQ(look.barBackColorValues[2], 0x00080808u);
}

// A look being edited while the block is written: its snapshot is the look of one moment, its
// single values already a later one. The block must hold the snapshot alone.
class EditedAppearance final : public DistinctAppearance {
 public:
  // The snapshot is the default look, while every getter still returns DistinctAppearance's
  // values.
  PlainPlayerAppearance snapshot() const override { return PlainPlayerAppearance(); }
};

TEST(SettingsBlock, TheLookIsReadAsOneSnapshot) {
  PlainPackOptions o = exampleOptions();
  // The block equals the default look's block, so buildSettingsBlock used snapshot() and no single
  // getter.
  EXPECT_EQ(buildSettingsBlock(o, EditedAppearance(), "|"), buildSettingsBlock(o, PlainPlayerAppearance(), "|"));
}

TEST(SettingsBlock, TypedBarPasswordEqualsNoPassword) {
  PlainPackOptions o = exampleOptions();
  PlainPlayerAppearance a;
  // A "|" typed as the password and kNoPasswordMarker give the same block.
  EXPECT_EQ(buildSettingsBlock(o, a, "|"), buildSettingsBlock(o, a, std::string(kNoPasswordMarker)));
}

TEST(SettingsBlock, WritesFreshExclusiveFiles) {
  TestFolder dir;
  PlainPackOptions o = exampleOptions();
  PlainPlayerAppearance a;
  // writeSettingsBlock returns the new file's path, or an empty string when it cannot write.
  std::string first = writeSettingsBlock(o, a, "|", dir.path());
  std::string second = writeSettingsBlock(o, a, "|", dir.path());
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);  // the same millisecond still gives two names
  std::string name = gbk::fileNameOf(first);
  ASSERT_GT(name.size(), 4u);
  EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
  // The stem holds only digits and the letters a to f.
  for (char ch : name.substr(0, name.size() - 4)) EXPECT_TRUE(std::isxdigit(ch) && !std::isupper(ch)) << name;
  Outcome<ByteSet> written = os::readWholeFile(first, kTestReadLimit);
  ASSERT_TRUE(written);
  // The file holds exactly the block built from the same inputs.
  EXPECT_EQ(*written, buildSettingsBlock(o, a, "|"));
}

// A block larger than a player reads is never written: the packed file could not start.
TEST(SettingsBlock, ABlockNoPlayerReadsIsRefused) {
  TestFolder dir;
  PlainPackOptions o = exampleOptions();
  PlainPlayerAppearance a;
  a.backPictureValue = ByteSet(kBackPictureReadLimit, 0x42);  // the largest picture taken: written
  EXPECT_TRUE(createSettingsFile(o, a, "|", dir.path()));
  EXPECT_EQ(dir.entryCount(), 1u);
  // The title and the picture now add up to kMaxSettingsBlockSize on their own, so the 19 markers
  // and the other fields carry the block past the limit.
  o.titleValue = std::string((kMaxSettingsBlockSize - kBackPictureReadLimit), 'x');  // pushes it past
  Outcome<std::string> refused = createSettingsFile(o, a, "|", dir.path());
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.failure().what.find("larger than 64 MiB"), std::string::npos) << refused.failure().what;
  // The refused block left no file behind; the first file is still the only one.
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(SettingsBlock, UnwritableFolderGivesEmptyPath) {
  TestFolder dir;
  PlainPackOptions o = exampleOptions();
  PlainPlayerAppearance a;
  // Writing into a folder that does not exist returns "" and leaves the test folder empty.
  EXPECT_EQ(writeSettingsBlock(o, a, "|", dir.file("missing-folder")), "");
  EXPECT_EQ(dir.entryCount(), 0u);
}

}  // namespace
