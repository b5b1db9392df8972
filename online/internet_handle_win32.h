// Owner of one WinINet handle (HINTERNET), closed with InternetCloseHandle; null is invalid.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <utility>

namespace online {

class UniqueInternetHandle {
 public:
  UniqueInternetHandle() = default;
  explicit UniqueInternetHandle(HINTERNET h) : handle_(h) {}
  UniqueInternetHandle(const UniqueInternetHandle&) = delete;
  UniqueInternetHandle& operator=(const UniqueInternetHandle&) = delete;
  UniqueInternetHandle(UniqueInternetHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueInternetHandle& operator=(UniqueInternetHandle&& other) noexcept {
    reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ~UniqueInternetHandle() { reset(); }

  HINTERNET get() const { return handle_; }
  bool valid() const { return handle_ != nullptr; }
  void reset(HINTERNET h = nullptr) {
    if (handle_) InternetCloseHandle(handle_);
    handle_ = h;
  }

 private:
  HINTERNET handle_ = nullptr;
};

}  // namespace online
