/*
 * Creates the file by opening it to append, which keeps its bytes, then resize_file sets the size.
 */
#include "core/sparse_file.h"

#include <fstream>
#include <system_error>

bool makeSparseFile(const std::filesystem::path& path, std::uint64_t size) {
  { std::ofstream(path, std::ios::binary | std::ios::app); }
  std::error_code failed;
  std::filesystem::resize_file(path, size, failed);
  return !failed;
}
