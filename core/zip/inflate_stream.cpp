// zlib's inflate on raw streams (no zlib header or trailer) with a 32 KiB window.
#include "core/zip/inflate_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "core/zip/zip_format.h"

// Holds the z_stream between entries; initialised lets the destructor call inflateEnd only on a
// stream that inflateInit2 set up.
struct InflateStream::State {
  z_stream z{};
  bool initialised = false;

  ~State() {
    if (initialised) inflateEnd(&z);
  }
};

InflateStream::InflateStream() : state_(std::make_unique<State>()) {}

InflateStream::~InflateStream() = default;

bool InflateStream::start() {
  State& s = *state_;
  // A second start resets the existing inflater rather than building a new one.
  if (s.initialised) {
    if (inflateReset(&s.z) != Z_OK) return false;
  } else {
    s.z = z_stream{};
    if (inflateInit2(&s.z, zip::kRawDeflateWindowBits) != Z_OK) return false;
    s.initialised = true;
  }
  // Input left over from an earlier stream is dropped, so pendingInput is 0 right after start.
  s.z.next_in = nullptr;
  s.z.avail_in = 0;
  return true;
}

void InflateStream::input(const std::uint8_t* data, std::size_t size) {
  State& s = *state_;
  s.z.next_in = const_cast<Bytef*>(data);
  // Sizes above UINT_MAX are clamped, so only the first UINT_MAX bytes are handed over at once.
  s.z.avail_in = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
}

std::size_t InflateStream::pendingInput() const { return state_->z.avail_in; }

InflateStream::Step InflateStream::inflate(std::uint8_t* out, std::size_t capacity, std::size_t& produced) {
  State& s = *state_;
  produced = 0;
  if (!s.initialised) return Step::kDamaged;
  s.z.next_out = out;
  s.z.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity, UINT_MAX));
  const uInt room = s.z.avail_out;
  int rc = ::inflate(&s.z, Z_NO_FLUSH);
  // Bytes written are the room less what deflate left, e.g. 65536 offered and 1000 left gives
  // 64536.
  produced = room - s.z.avail_out;
  switch (rc) {
    case Z_STREAM_END:
      return Step::kEnd;
    case Z_OK:
    // The caller tells a stall from progress by produced and pendingInput.
    case Z_BUF_ERROR:  // no progress possible: it needs input
      return Step::kMore;
    default:  // Z_DATA_ERROR, Z_NEED_DICT (impossible in a raw stream), Z_MEM_ERROR
      return Step::kDamaged;
  }
}
