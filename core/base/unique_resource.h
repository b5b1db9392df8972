// One owner for every kind of system resource: a kind's traits name its handle type, its invalid
// value and how to close it, and the owner closes a valid handle exactly once.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

// Traits of a handle that is a pointer or an integer, closed by Close and invalid at Invalid.
// A null pointer is never a valid handle either, whatever Invalid is (a file handle's invalid
// value is -1, yet no call hands out null); an integer handle is invalid only at Invalid, as a
// file descriptor 0 is a valid one.
template <class T, auto Close, std::intptr_t Invalid = 0>
struct HandleTraits {
  using Handle = T;
  static Handle invalid() {
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(Invalid);
    } else {
      return static_cast<T>(Invalid);
    }
  }
  static bool valid(Handle h) {
    if constexpr (std::is_pointer_v<T>) {
      if (h == nullptr) return false;
    }
    return h != invalid();
  }
  static void close(Handle h) { Close(h); }
};

// Owns one handle described by Traits (Handle, invalid(), valid(h), close(h)); moves, never copies.
template <class Traits>
class Unique {
 public:
  using Handle = typename Traits::Handle;

  Unique() = default;
  explicit Unique(Handle h) : handle_(h) {}
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : handle_(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~Unique() { reset(); }

  const Handle& get() const { return handle_; }
  // Calls through an owned interface pointer.
  Handle operator->() const
    requires std::is_pointer_v<Handle>
  {
    return handle_;
  }
  bool valid() const { return Traits::valid(handle_); }
  explicit operator bool() const { return valid(); }
  // Closes the handle held so far and takes h.
  void reset(Handle h = Traits::invalid()) {
    Handle old = std::exchange(handle_, h);
    if (Traits::valid(old)) Traits::close(old);
  }
  // Gives the handle up without closing it.
  Handle release() { return std::exchange(handle_, Traits::invalid()); }
  // For calls that hand out a handle through a pointer: closes the one held, then lets the call
  // write the new one.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::invalid();
};

// The owner of a handle of type T, closed by Close, invalid at Invalid.
template <class T, auto Close, std::intptr_t Invalid = 0>
using UniqueResource = Unique<HandleTraits<T, Close, Invalid>>;
