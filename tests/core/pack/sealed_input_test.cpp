// Sealed input files deciphered in pieces into files of their own.
#include "core/pack/sealed_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/os/os.h"
#include "core/random_bytes.h"
#include "core/sparse_file.h"
#include "core/test_folder.h"
#include "core/test_files.h"

namespace {

const auto keepGoing = [] { return true; };

// Sizes around the piece's edges: the length field and the fill fall into the first or the last piece.
TEST(SealedInput, DeciphersWhatWasSealedAtEveryPieceEdge) {
  constexpr std::size_t p = SealedInput::kPieceSize;
  TestFolder folder;
  for (std::size_t size : {std::size_t(1), std::size_t(4), std::size_t(5), p - 5, p - 4, p - 3, p, p + 1, 3 * p + 7}) {
    const ByteSet data = randomBytes(size, static_cast<unsigned>(size));
    writeFile(folder.file("in.sj"), DataCipher::encrypt(data, kFixedPassPhrase));
    SealedInput input;
    ASSERT_TRUE(input.open(folder.file("in.sj"))) << size;
    EXPECT_EQ(input.dataSize(), size);
    bool sourceFailed = true;
    ASSERT_TRUE(input.decipherInto(folder.file("out"), keepGoing, sourceFailed)) << size;
    EXPECT_FALSE(sourceFailed);
    EXPECT_EQ(readFile(folder.file("out")), data) << size;
  }
}

TEST(SealedInput, RefusesWhatIsNoSealedFileOnOpening) {
  TestFolder folder;
  const ByteSet sealed = DataCipher::encrypt(randomBytes(40, 1), kFixedPassPhrase);
  struct Case {
    const char* name;
    ByteSet bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", {}, "not a valid sealed file"},
      {"cut short", ByteSet(sealed.begin(), sealed.end() - 3), "not a valid sealed file"},
      {"another pass phrase", DataCipher::encrypt(randomBytes(40, 1), "other"), "not a valid sealed file"},
      {"no container", ByteSet(64, 7), "not a valid sealed file"},
  };
  for (const Case& c : cases) {
    writeFile(folder.file("bad.sj"), c.bytes);
    SealedInput input;
    Status opened = input.open(folder.file("bad.sj"));
    ASSERT_FALSE(opened) << c.name;
    EXPECT_EQ(opened.failure().what, c.says) << c.name;
    EXPECT_EQ(opened.failure().path, folder.file("bad.sj")) << c.name;
  }
  SealedInput missing;
  Status opened = missing.open(folder.file("missing.sj"));
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.failure().systemError, 0);
  // Far larger than any container: refused by its size, without reading it.
  ASSERT_TRUE(makeSparseFile(folder.native() / "huge.sj", std::uintmax_t(3) << 30));
  SealedInput huge;
  Status refused = huge.open(folder.file("huge.sj"));
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.failure().what.find("too large"), std::string::npos) << refused.failure().what;
}

TEST(SealedInput, StoppedOrChangedWhileWriting) {
  TestFolder folder;
  const ByteSet data = randomBytes(3 * SealedInput::kPieceSize, 2);
  writeFile(folder.file("in.sj"), DataCipher::encrypt(data, kFixedPassPhrase));

  // Asked after the first piece: the writing ends with a failure of its own, not of the source.
  bool sourceFailed = true;
  {
    SealedInput input;
    ASSERT_TRUE(input.open(folder.file("in.sj")));
    int asked = 0;
    Status stopped = input.decipherInto(folder.file("out"), [&] { return ++asked < 2; }, sourceFailed);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(sourceFailed);
    EXPECT_EQ(asked, 2);
  }

  // The sealed file shrinks after it was opened: a failure of the source. Windows lets nobody
  // write to a file opened for reading this way, so there it cannot shrink at all.
  {
    SealedInput shrinking;
    ASSERT_TRUE(shrinking.open(folder.file("in.sj")));
    std::error_code cut;
    std::filesystem::resize_file(folder.native() / "in.sj", SealedInput::kPieceSize, cut);
#ifdef _WIN32
    EXPECT_TRUE(cut) << "the sealed file was cut while it was open for reading";
#else
    ASSERT_FALSE(cut) << cut.message();
    Status shrunk = shrinking.decipherInto(folder.file("out"), keepGoing, sourceFailed);
    EXPECT_FALSE(shrunk);
    EXPECT_TRUE(sourceFailed);
    EXPECT_EQ(shrunk.failure().path, folder.file("in.sj"));
#endif
  }

  // The output cannot be made: a failure of the output.
  SealedInput input2;
  writeFile(folder.file("in.sj"), DataCipher::encrypt(data, kFixedPassPhrase));
  ASSERT_TRUE(input2.open(folder.file("in.sj")));
  Status noFolder = input2.decipherInto(folder.file("no\\such\\out"), keepGoing, sourceFailed);
  EXPECT_FALSE(noFolder);
  EXPECT_FALSE(sourceFailed);
}

}  // namespace
