// Windows files through a byte source: pipes and devices refused, nobody writes while it reads.
#include "core/os/byte_source.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/os/win32_handle.h"
#include "core/test_folder.h"

namespace {

// The pipe owner keeps the named pipe in existence while its name is opened as a file; NUL and
// \\.\NUL are two spellings of the null device.
TEST(ByteSourceWin32, PipesAndDevicesAreRefused) {
  win32::UniqueFile pipe(CreateNamedPipeW(L"\\\\.\\pipe\\tervalo-byte-source-test", PIPE_ACCESS_DUPLEX,
                                          PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr));
  ASSERT_TRUE(pipe.valid());
  const std::string paths[] = {"\\\\.\\pipe\\tervalo-byte-source-test", "NUL", "\\\\.\\NUL"};
  for (const std::string& path : paths) {
    FileByteSource source;
    Status s = source.open(path);
    ASSERT_FALSE(s) << path;
    EXPECT_EQ(s.failure().what, "not a regular file (a folder, a pipe or a device)") << path;
  }
}

TEST(ByteSourceWin32, NobodyWritesTheFileWhileItIsRead) {
  TestFolder folder;
  const std::string path = folder.file("课件.exe");
  ASSERT_TRUE(os::writeWholeFile(path, ByteSet(5000, 'x'), os::CreateMode::kReplace));
  FileByteSource source;
  ASSERT_TRUE(source.open(path));
  const std::wstring wide = (folder.native() / L"课件.exe").wstring();
  // The writer shares both reading and writing, so only the byte source's own share mode can turn
  // it away.
  win32::UniqueFile writer(CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(writer.valid());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Readers may come along.
  win32::UniqueFile reader(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  // A reader that shares only reading would fail if any open handle held write access, so its
  // success shows the byte source opened the file for reading alone.
  EXPECT_TRUE(reader.valid());
}

}  // namespace
