// Files of a given size that take no room on the disk: the standard library of the Windows build
// extends a file by writing zeros, and cannot reach 2 GiB.
#pragma once

#include <cstdint>
#include <filesystem>

// Creates or cuts the file to `size` bytes; false when the file system cannot hold that size.
bool makeSparseFile(const std::filesystem::path& path, std::uint64_t size);
