// Reading a packed file back through a byte source: its parts, settings and entries, the archive left in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/byte_set.h"
#include "core/base/failure.h"
#include "core/os/byte_source.h"
#include "core/packfile/settings_block.h"
#include "core/zip/zip_reader.h"

struct PackedFileParts {
  std::uint64_t stubSize = 0;
  std::uint64_t moduleOffset = 0, moduleSize = 0;
  std::uint64_t settingsOffset = 0, settingsSize = 0;
  std::uint64_t archiveOffset = 0, archiveSize = 0;
  SettingsFields settings;
  std::vector<ArchiveEntry> entries;
};

// The largest settings block that is read. Its only field without a fixed small size is the
// background picture, which the packer also holds in memory whole; no picture for a 350 x 150
// window comes near this.
inline constexpr std::size_t kMaxSettingsBlockSize = 64u << 20;

// Size of the Windows program at offset, from its own headers (the end of its last section);
// 0 when the bytes there are no such program or its sections run past the source.
Outcome<std::uint64_t> windowsProgramSize(const ByteSource& source, std::uint64_t offset);

// Splits a packed file into its parts. The archive is found from its end record; the separator
// before it, the settings block before that, the stub and the module (each measured by its
// program headers, or else ending at the next separator) from the front.
Outcome<PackedFileParts> readPackedFile(const ByteSource& source);
// The same around an archive already opened from that source.
Outcome<PackedFileParts> readPackedFile(const ByteSource& source, const ZipReader& archive);
