// writeSettingsBlock: the options and look as settings fields, written to a fresh temporary file.
#include "core/pack/settings_step.h"

#include <atomic>
#include <cstdio>

#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/text/gbk_text.h"

namespace {

// Grows by one on every name request, so two runs in one millisecond start apart.
std::atomic<std::uint32_t> settingsNameCounter{0};

// Far more names than any folder holds; the bound only keeps a broken file system from looping forever.
constexpr int kMaxNameAttempts = 100000;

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
  f.backColor = appearance.backColor();
  f.borderColor = appearance.borderColor();
  f.textColor = appearance.textColor();
  f.opacity = appearance.opacity();
  f.backPicture = appearance.backPicture();
  f.barMode = appearance.barMode();
  f.barColors[0] = appearance.barColor1();
  f.barColors[1] = appearance.barColor2();
  f.barColors[2] = appearance.barColor3();
  f.barBackMode = appearance.barBackMode();
  f.barBackColors[0] = appearance.barBackColor1();
  f.barBackColors[1] = appearance.barBackColor2();
  f.barBackColors[2] = appearance.barBackColor3();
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

Outcome<std::string> createSettingsFile(const PackOptions& options, const PlayerAppearance& appearance,
                                        std::string_view playerPassword, const std::string& tempFolder) {
  std::string folder = gbk::withTrailingBackslash(tempFolder);
  std::uint32_t number = os::tickCount() + settingsNameCounter.fetch_add(1);
  ByteSet block = buildSettingsBlock(options, appearance, playerPassword);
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

std::string writeSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                               std::string_view playerPassword, const std::string& tempFolder) {
  Outcome<std::string> made = createSettingsFile(options, appearance, playerPassword, tempFolder);
  return made ? *made : std::string();
}

std::string writeSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                               std::string_view playerPassword) {
  return writeSettingsBlock(options, appearance, playerPassword, os::tempFolder());
}
