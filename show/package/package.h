// A presentation package: the ZIP's parts by name, each read whole under a size cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/byte_set.h"
#include "core/base/failure.h"
#include "core/os/byte_source.h"
#include "core/zip/zip_reader.h"

namespace show {

// Inflated sizes checked against the central directory before a part is read.
constexpr std::uint64_t kMaxXmlPartSize = 64ull << 20;
constexpr std::uint64_t kMaxMediaPartSize = 256ull << 20;

class Package {
 public:
  // Takes the source (a file or bytes in memory). Fails with a reason a person understands when
  // the bytes are no ZIP archive (an old binary presentation, say).
  static Outcome<std::unique_ptr<Package>> open(std::unique_ptr<ByteSource> source);

  // Part names are absolute without the leading slash ("ppt/slides/slide1.xml"), compared
  // without regard to ASCII case as the package format asks.
  bool has(std::string_view name) const;
  std::uint64_t sizeOf(std::string_view name) const;  // 0 when absent
  Outcome<ByteSet> read(std::string_view name, std::uint64_t limit) const;
  const std::string& path() const { return source_->path(); }

 private:
  Package(std::unique_ptr<ByteSource> source, ZipReader reader);
  const std::size_t* find(std::string_view name) const;

  std::unique_ptr<ByteSource> source_;
  ZipReader reader_;
  std::map<std::string, std::size_t> byName_;  // lower-cased name -> entry index
};

// ASCII letters lower-cased.
std::string lowerAscii(std::string_view text);

}  // namespace show
