// The network through WinINet: GET over HTTP/1.0 with the system's proxy settings, bounded in time
// and size; closing the network ends the requests that wait.
#include <windows.h>
#include <wininet.h>

#include <process.h>

#include <cerrno>
#include <condition_variable>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "online/internet_handle_win32.h"
#include "core/text/gbk_text_win32.h"
#include "online/wininet_network.h"

namespace online {
namespace {

// The parts of an address that the request needs.
struct AddressParts {
  bool secure = false;
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring object;  // path and query
};

bool splitAddress(const std::wstring& url, AddressParts& parts) {
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  // Non-zero lengths with null pointers ask for pointers into url.
  c.dwHostNameLength = 1;
  c.dwUrlPathLength = 1;
  c.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &c)) return false;
  if (c.nScheme != INTERNET_SCHEME_HTTP && c.nScheme != INTERNET_SCHEME_HTTPS) return false;
  if (!c.lpszHostName || c.dwHostNameLength == 0) return false;
  parts.secure = c.nScheme == INTERNET_SCHEME_HTTPS;
  parts.host.assign(c.lpszHostName, c.dwHostNameLength);
  parts.port = c.nPort;
  if (c.lpszUrlPath) parts.object.assign(c.lpszUrlPath, c.dwUrlPathLength);
  if (c.lpszExtraInfo) parts.object.append(c.lpszExtraInfo, c.dwExtraInfoLength);
  if (parts.object.empty()) parts.object = L"/";
  return true;
}

void setTimeouts(HINTERNET h) {
  DWORD ms = kTimeoutMilliseconds;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
    InternetSetOptionW(h, option, &ms, sizeof ms);
  }
}

// The announced body length; -1 when the response names none or an unreadable one.
std::int64_t contentLength(HINTERNET request) {
  wchar_t text[32];
  DWORD size = sizeof text;
  DWORD index = 0;
  if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, &index)) return -1;
  std::int64_t length = 0;
  int digits = 0;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p < L'0' || *p > L'9' || ++digits > 15) return -1;
    length = length * 10 + (*p - L'0');
  }
  return digits > 0 ? length : -1;
}

// The failure of the WinINet call just made, with its error code.
Failure failure(const char* what, const std::string& url) {
  int code = static_cast<int>(GetLastError());
  return Failure{what, url, code};
}

// The session and the open handles of every request, shared by the network and the threads that
// carry its requests, which may outlive it.
class Connections {
 public:
  // The handles of one request, closed when it ends unless close() has closed them already.
  class Request {
   public:
    explicit Request(Connections& connections) : connections_(connections) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() { connections_.release(keys_); }
    HINTERNET handle = nullptr;

   private:
    friend class Connections;
    Connections& connections_;
    std::vector<std::uint64_t> keys_;
  };

  // Opens the connection and request handles; they make no traffic yet.
  Outcome<bool> open(const AddressParts& parts, const std::string& url, Request& request);
  // Closes every handle, which ends a call that waits on one, and refuses new requests.
  void close();

  std::mutex mutex;
  std::condition_variable changed;  // a request has ended, or the connections were closed
  bool closed = false;

 private:
  std::uint64_t track(HINTERNET h);
  void release(const std::vector<std::uint64_t>& keys);

  win32::UniqueInternet session_;
  // Open handles of requests by the order they were opened in.
  std::uint64_t nextKey_ = 0;
  std::map<std::uint64_t, win32::UniqueInternet> live_;
};

std::uint64_t Connections::track(HINTERNET h) {
  std::uint64_t key = nextKey_++;
  live_.emplace(key, win32::UniqueInternet(h));
  return key;
}

void Connections::release(const std::vector<std::uint64_t>& keys) {
  std::lock_guard lock(mutex);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) live_.erase(*it);
}

void Connections::close() {
  {
    std::lock_guard lock(mutex);
    closed = true;
    // Requests go before their connections, and the session last.
    while (!live_.empty()) live_.erase(std::prev(live_.end()));
    session_.reset();
  }
  changed.notify_all();
}

Outcome<bool> Connections::open(const AddressParts& parts, const std::string& url, Request& request) {
  std::lock_guard lock(mutex);
  if (closed) return Failure{"the network is closed", url, 0};
  if (!session_.valid()) {
    std::wstring agent = gbk::wideOrEmpty(kUserAgent);
    session_.reset(InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session_.valid()) return failure("cannot start the internet client", url);
    setTimeouts(session_.get());
  }
  HINTERNET connection = InternetConnectW(session_.get(), parts.host.c_str(), parts.port, nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection) return failure("cannot reach the site", url);
  request.keys_.push_back(track(connection));
  const wchar_t* accept[] = {L"*/*", nullptr};
  // Always from the server, never into the cache, never a dialog; certificate errors stay errors.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_CACHE_WRITE |
                INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | (parts.secure ? INTERNET_FLAG_SECURE : 0);
  request.handle = HttpOpenRequestW(connection, L"GET", parts.object.c_str(), L"HTTP/1.0", nullptr, accept, flags, 0);
  if (!request.handle) return failure("cannot make the request", url);
  request.keys_.push_back(track(request.handle));
  setTimeouts(request.handle);
  return true;
}

// One whole request on the calling thread.
Outcome<ByteSet> requestBody(Connections& connections, const AddressParts& parts, const std::string& url) {
  Connections::Request request(connections);
  if (Outcome<bool> opened = connections.open(parts, url, request); !opened) return opened.failure();
  if (!HttpSendRequestW(request.handle, nullptr, 0, nullptr, 0)) return failure("the request failed", url);

  std::int64_t announced = contentLength(request.handle);
  if (announced > static_cast<std::int64_t>(kBodyLimit)) return Failure{"the body is longer than 1 MiB", url, 0};
  ByteSet body;
  std::vector<std::uint8_t> chunk(readChunkSize(announced));
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request.handle, chunk.data(), static_cast<DWORD>(chunk.size()), &got)) {
      return failure("the body could not be read to its end", url);
    }
    if (got == 0) break;
    body.insert(body.end(), chunk.begin(), chunk.begin() + got);
    if (body.size() > kBodyLimit) return Failure{"the body is longer than 1 MiB", url, 0};
    // The body is the announced length; bytes after it are not part of it.
    if (announced >= 0 && static_cast<std::int64_t>(body.size()) >= announced) {
      body.resize(static_cast<std::size_t>(announced));
      return body;
    }
  }
  // A connection that ends before the announced length has delivered only part of the body.
  if (announced >= 0 && static_cast<std::int64_t>(body.size()) < announced) {
    return Failure{"the body ended before its announced length", url, 0};
  }
  return body;
}

// One request handed to a thread of its own; the thread owns it.
struct FetchJob {
  std::shared_ptr<Connections> connections;
  AddressParts parts;
  std::string url;
  std::shared_ptr<std::optional<Outcome<ByteSet>>> result;  // guarded by connections->mutex
};

unsigned __stdcall runFetchJob(void* argument) {
  std::unique_ptr<FetchJob> job(static_cast<FetchJob*>(argument));
  Outcome<ByteSet> body = requestBody(*job->connections, job->parts, job->url);
  {
    std::lock_guard lock(job->connections->mutex);
    *job->result = std::move(body);
  }
  job->connections->changed.notify_all();
  return 0;
}

class WinInetNetwork final : public Network {
 public:
  ~WinInetNetwork() override { close(); }

  bool isOnline() override {
    DWORD how = 0;
    return InternetGetConnectedState(&how, 0) != FALSE;
  }

  // The request runs on a thread of its own, and the caller waits for its end or for close(): where
  // closing a handle does not end a call that waits on it (as under Wine), the caller still
  // returns at once, and the request's thread ends with its time-out, or with the process. Nobody
  // joins that thread, so it is the system's own rather than a detached std::thread.
  Outcome<ByteSet> fetch(const std::string& url) override {
    std::wstring wideUrl;
    AddressParts parts;
    if (!gbk::gbkToWide(url, wideUrl) || !splitAddress(wideUrl, parts)) {
      return Failure{"not an http or https address", url, 0};
    }
    {
      std::lock_guard lock(connections_->mutex);
      if (connections_->closed) return Failure{"the network is closed", url, 0};
    }
    auto result = std::make_shared<std::optional<Outcome<ByteSet>>>();
    auto job = std::make_unique<FetchJob>(FetchJob{connections_, parts, url, result});
    uintptr_t thread = _beginthreadex(nullptr, 0, runFetchJob, job.get(), 0, nullptr);
    if (thread == 0) return Failure{"cannot start the request's thread", url, errno};
    job.release();
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    std::unique_lock lock(connections_->mutex);
    connections_->changed.wait(lock, [&] { return result->has_value() || connections_->closed; });
    if (!result->has_value()) return Failure{"the network is closed", url, 0};
    return std::move(**result);
  }

  void close() override { connections_->close(); }

 private:
  std::shared_ptr<Connections> connections_ = std::make_shared<Connections>();
};

}  // namespace

std::unique_ptr<Network> makeWinInetNetwork() { return std::make_unique<WinInetNetwork>(); }

}  // namespace online
