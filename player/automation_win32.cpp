// Presentation programs through their automation interface by late binding: every name is looked up
// through IDispatch at run time, so no type library or header of any program is needed.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "player/automation_win32.h"
#include "player/player_win32.h"

namespace player {
namespace {

// The programs' tri-state values and the slide range setting of a show.
constexpr long kMsoTrue = -1;
constexpr long kMsoFalse = 0;
constexpr long kShowSlideRange = 2;  // ppShowSlideRange
// A program busy with the user rejects calls; they are tried again for a few seconds.
constexpr int kBusyRetries = 50;
constexpr DWORD kBusyPauseMs = 100;

// Owner of one IDispatch reference.
class Dispatch {
 public:
  Dispatch() = default;
  explicit Dispatch(IDispatch* p) : p_(p) {}
  Dispatch(Dispatch&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  Dispatch& operator=(Dispatch&& other) noexcept {
    reset(std::exchange(other.p_, nullptr));
    return *this;
  }
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;
  ~Dispatch() { reset(); }

  IDispatch* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset(IDispatch* p = nullptr) {
    if (p_) p_->Release();
    p_ = p;
  }

 private:
  IDispatch* p_ = nullptr;
};

// Owner of a VARIANT's contents.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }
  VARIANT* get() { return &v_; }
  const VARIANT& value() const { return v_; }

 private:
  VARIANT v_;
};

VARIANT longArg(long value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

// Calls a member by name; arguments in their written order. A program busy with the user
// (RPC_E_CALL_REJECTED, RPC_E_SERVERCALL_RETRYLATER) is asked again a little later.
HRESULT invoke(IDispatch* object, const wchar_t* name, WORD kind, std::initializer_list<VARIANT> args, VARIANT* result) {
  if (!object) return E_POINTER;
  DISPID id = 0;
  LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  // IDispatch takes its arguments last first.
  std::vector<VARIANT> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  for (int attempt = 0;; ++attempt) {
    hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, nullptr, nullptr);
    const bool busy = hr == RPC_E_CALL_REJECTED || hr == RPC_E_SERVERCALL_RETRYLATER;
    if (!busy || attempt >= kBusyRetries) return hr;
    waitDispatching(nullptr, kBusyPauseMs);
  }
}

Dispatch objectOf(Variant& v) {
  if (v.value().vt != VT_DISPATCH || !v.value().pdispVal) return Dispatch();
  IDispatch* p = v.value().pdispVal;
  p->AddRef();
  return Dispatch(p);
}

Dispatch getObject(IDispatch* object, const wchar_t* name) {
  Variant result;
  if (FAILED(invoke(object, name, DISPATCH_PROPERTYGET, {}, result.get()))) return Dispatch();
  return objectOf(result);
}

bool getLong(IDispatch* object, const wchar_t* name, long& out) {
  Variant result;
  if (FAILED(invoke(object, name, DISPATCH_PROPERTYGET, {}, result.get()))) return false;
  if (FAILED(VariantChangeType(result.get(), result.get(), 0, VT_I4))) return false;
  out = result.value().lVal;
  return true;
}

bool putLong(IDispatch* object, const wchar_t* name, long value) {
  return SUCCEEDED(invoke(object, name, DISPATCH_PROPERTYPUT, {longArg(value)}, nullptr));
}

Failure automationFailure(const char* what, HRESULT hr) {
  return Failure{std::string("the presentation program cannot ") + what, std::string(), static_cast<int>(hr)};
}

// A program of PowerPoint's object model (WPS's presentation program offers the same one).
class DispatchShowProgram final : public ShowProgram {
 public:
  explicit DispatchShowProgram(Dispatch application) : app_(std::move(application)) {}

  bool wasInUse() override {
    long visible = 0, count = 0;
    if (getLong(app_.get(), L"Visible", visible) && visible != 0) return true;
    Dispatch presentations = getObject(app_.get(), L"Presentations");
    return getLong(presentations.get(), L"Count", count) && count > 0;
  }

  Status openReadOnly(const std::string& path) override {
    Dispatch presentations = getObject(app_.get(), L"Presentations");
    if (!presentations) return automationFailure("list its presentations", E_FAIL);
    std::wstring widePath = wide(path);
    Variant file;
    file.get()->vt = VT_BSTR;
    file.get()->bstrVal = SysAllocStringLen(widePath.data(), static_cast<UINT>(widePath.size()));
    Variant result;
    // Open(FileName, ReadOnly, Untitled, WithWindow): read-only, under its own name, without an
    // editing window of its own; the show makes its own window.
    HRESULT hr = invoke(presentations.get(), L"Open", DISPATCH_METHOD,
                        {file.value(), longArg(kMsoTrue), longArg(kMsoFalse), longArg(kMsoFalse)}, result.get());
    if (FAILED(hr)) return automationFailure("open the presentation", hr);
    presentation_ = objectOf(result);
    if (!presentation_) return automationFailure("open the presentation", E_FAIL);
    return Status();
  }

  Outcome<int> slideCount() override {
    Dispatch slides = getObject(presentation_.get(), L"Slides");
    long count = 0;
    if (!getLong(slides.get(), L"Count", count)) return automationFailure("count the slides", E_FAIL);
    return static_cast<int>(count);
  }

  Status startShow(int first, int last) override {
    Dispatch settings = getObject(presentation_.get(), L"SlideShowSettings");
    if (!settings) return automationFailure("set up the show", E_FAIL);
    if (first >= 1 && last >= first) {
      putLong(settings.get(), L"RangeType", kShowSlideRange);
      putLong(settings.get(), L"StartingSlide", first);
      putLong(settings.get(), L"EndingSlide", last);
    }
    Variant result;
    HRESULT hr = invoke(settings.get(), L"Run", DISPATCH_METHOD, {}, result.get());
    if (FAILED(hr)) return automationFailure("start the show", hr);
    window_ = objectOf(result);
    if (!window_) window_ = getObject(presentation_.get(), L"SlideShowWindow");
    if (!window_) return automationFailure("start the show", E_FAIL);
    return Status();
  }

  // The show's window answers for its view until it closes (also on the black screen at the
  // end, which waits for the user); then every call on it fails.
  bool showRunning() override {
    Dispatch view = getObject(window_.get(), L"View");
    long state = 0;
    return getLong(view.get(), L"State", state);
  }

  void closePresentation() override {
    window_.reset();
    if (presentation_) invoke(presentation_.get(), L"Close", DISPATCH_METHOD, {}, nullptr);
    presentation_.reset();
  }

  void quit() override { invoke(app_.get(), L"Quit", DISPATCH_METHOD, {}, nullptr); }

 private:
  Dispatch app_;
  Dispatch presentation_;
  Dispatch window_;
};

}  // namespace

std::unique_ptr<ShowProgram> connectShowProgram(std::string_view progId) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(wide(progId).c_str(), &clsid))) return nullptr;
  IDispatch* application = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&application))) ||
      !application) {
    return nullptr;
  }
  return std::make_unique<DispatchShowProgram>(Dispatch(application));
}

}  // namespace player
