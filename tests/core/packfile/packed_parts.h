// Packed files joined by hand from known parts: stub, module, settings block and an archive of named entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cipher/data_cipher.h"
#include "core/packed_fixtures.h"
#include "core/packfile/settings_block.h"
#include "core/zip/zip_writer.h"

namespace packed_parts {

inline const ByteSet kSeparator = bytesOf(kBlockSeparator);

inline SettingsFields settingsWithPicture(const ByteSet& picture) {
  SettingsFields f;
  f.title = "标题";
  f.author = "作者";
  f.cipheredPassword = DataCipher::encrypt(bytesOf("秘密"), kFixedPassPhrase);
  f.backColor = 0x00FFD8B0;
  f.borderColor = 0x00FFB76F;
  f.opacity = 2;
  f.backPicture = picture;
  f.barMode = 1;
  f.barColors[0] = 0x00FFC8C8;
  f.barBackMode = 2;
  f.barBackColors[2] = 0x00ECECEC;
  f.fileName = "课件.pptx";
  f.interfaceMode = 1;
  f.useModule = 1;
  f.startSlide = " 2";
  return f;
}

// A picture that holds the separator and the field marker, as any picture may.
inline ByteSet awkwardPicture() {
  ByteSet picture = fixtureBytes(3000, 9);
  appendBytes(picture, kFieldMarker);
  appendBytes(picture, kBlockSeparator);
  return picture;
}

struct Entry {
  std::string name;
  ByteSet data;
};

inline ByteSet archiveOf(const std::vector<Entry>& entries) {
  MemorySink sink;
  ZipWriter w(sink);
  for (const Entry& e : entries) {
    ZipEntry z;
    z.name = e.name;
    z.folder = e.name.back() == '/';
    EXPECT_TRUE(w.beginEntry(z));
    if (!e.data.empty()) {
      EXPECT_TRUE(w.addData(e.data.data(), e.data.size()));
    }
    EXPECT_TRUE(w.finishEntry());
  }
  EXPECT_TRUE(w.close());
  return sink.bytes();
}

// The default parts of a packed file; a test changes what it needs before joining them.
struct Parts {
  ByteSet stub = fixtureProgram(5000, 1);
  ByteSet module = fixtureProgram(4000, 2);
  ByteSet settings = encodeSettingsBlock(settingsWithPicture(awkwardPicture()));
  std::vector<Entry> entries = {{"课件.pptx", fixtureBytes(70000, 3)}, {"图/", {}}, {"图/乗.png", fixtureBytes(9000, 4)}};
  ByteSet archive() const { return archiveOf(entries); }

  ByteSet joined() const {
    ByteSet out = stub;
    for (const ByteSet* part : {&kSeparator, &module, &kSeparator, &settings, &kSeparator}) appendBytes(out, *part);
    appendBytes(out, archive());
    return out;
  }
};

}  // namespace packed_parts
