// The pack run's settings step: the settings block of the options and look, in a temporary file.
#pragma once

#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/packfile/settings_block.h"
#include "core/pack/pack_options.h"

// The fields of the options and look as they are now; the password enciphered under the fixed pass phrase.
SettingsFields settingsFieldsOf(const PackOptions& options, const PlayerAppearance& appearance,
                                std::string_view playerPassword);

// The block's bytes for the options and look as they are now.
ByteSet buildSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                           std::string_view playerPassword);

// Writes a block into a fresh temporary file in tempFolder (created exclusively) and returns its
// path, or why no file could be created or fully written.
Outcome<std::string> writeSettingsFile(const ByteSet& block, const std::string& tempFolder);

// Writes the block into a fresh temporary file in tempFolder (created exclusively) and returns
// its path, or why no file could be created or fully written.
Outcome<std::string> createSettingsFile(const PackOptions& options, const PlayerAppearance& appearance,
                                        std::string_view playerPassword, const std::string& tempFolder);

// The same, with the empty text for a file that could not be made.
std::string writeSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                               std::string_view playerPassword, const std::string& tempFolder);

// The same in the user's temporary folder.
std::string writeSettingsBlock(const PackOptions& options, const PlayerAppearance& appearance,
                               std::string_view playerPassword);
