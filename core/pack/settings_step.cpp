// writeSettingsBlock: the options and look as settings fields, written to a fresh temporary file.
#include "core/pack/settings_step.h"

#include <atomic>
#include <cstdio>

#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/packfile/packed_file.h"
#include "core/text/gbk_text.h"

namespace {

// Grows by one on every name request, so two runs in one millisecond start apart.
std::atomic<std::uint32_t> settingsNameCounter{0};

// Far more names than any folder holds; the bound only keeps a broken file system from looping forever.
constexpr int kMaxNameAttempts = 100000;

// The largest picture the program takes, with the other fields, stays within what a player reads.
static_assert(kBackPictureReadLimit + (1u << 20) <= kMaxSettingsBlockSize);

std::string hexName(std::uint32_t number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x.tmp", static_cast<unsigned>(number));
  return buffer;
}

}  // namespace

SettingsFields settingsFieldsOf(const PackOptions& options, const PlayerAppearance& appearance,
                                std::string_view playerPassword) {
  SettingsFields f;
  f.title = effectiveTitle(options.title());
  f.author = effectiveAuthor(options.author());
  f.cipheredPassword = DataCipher::encrypt(bytesOf(playerPassword), kFixedPassPhrase);
  // One read of the whole look: the program's look may be edited while a job writes the block.
  const PlainPlayerAppearance look = appearance.snapshot();
  f.backColor = look.backColorValue;
  f.borderColor = look.borderColorValue;
  f.textColor = look.textColorValue;
  f.opacity = look.opacityValue;
  f.backPicture = look.backPictureValue;
  f.barMode = look.barModeValue;
  for (int i = 0; i < 3; ++i) f.barColors[i] = look.barColorValues[i];
  f.barBackMode = look.barBackModeValue;
  for (int i = 0; i < 3; ++i) f.barBackColors[i] = look.barBackColorValues[i];
  f.fileName = gbk::fileNameOf(options.sourcePath());
  f.interfaceMode = options.interfaceMode();
  f.useModule = options.useModule() ? 1 : 0;
  f.startSlide = options.startSlide();
  return f;
}

ByteSet buildSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                           std::string_view playerPassword) {
  return encodeSettingsBlock(settingsFieldsOf(options, appearance, playerPassword));
}

Outcome<std::string> writeSettingsFile(const ByteSet& block, const std::string& tempFolder) {
  std::string folder = gbk::withTrailingBackslash(tempFolder);
  std::uint32_t number = os::tickCount() + settingsNameCounter.fetch_add(1);
  // A block no player reads would make a packed file that cannot start.
  if (block.size() > kMaxSettingsBlockSize) {
    return Failure{"the settings block would be larger than " + std::to_string(kMaxSettingsBlockSize >> 20) +
                       " MiB, more than a player reads (the background picture or a text is too large)",
                   folder, 0};
  }
  // Names that exist are stepped over; a name taken between the test and the creation too.
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt, ++number) {
    std::string path = folder + hexName(number);
    if (os::entryExists(path)) continue;
    Status created = os::writeWholeFile(path, block, os::CreateMode::kExclusive);
    if (created) return path;
    if (!os::isNameTaken(created.failure())) return created.failure();
  }
  return Failure{"no free name for the settings file", folder, 0};
}

Outcome<std::string> createSettingsFile(const PackOptions& options, const PlayerAppearance& appearance,
                                        std::string_view playerPassword, const std::string& tempFolder) {
  return writeSettingsFile(buildSettingsBlock(options, appearance, playerPassword), tempFolder);
}

std::string writeSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                               std::string_view playerPassword, const std::string& tempFolder) {
  Outcome<std::string> made = createSettingsFile(options, appearance, playerPassword, tempFolder);
  return made ? *made : std::string();
}

std::string writeSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                               std::string_view playerPassword) {
  return writeSettingsBlock(options, appearance, playerPassword, os::tempFolder());
}
