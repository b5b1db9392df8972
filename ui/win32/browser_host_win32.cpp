// A minimal OLE container for the web-browser control: client site, in-place site and frame,
// and a sink for its navigation events.
#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>
#include <ole2.h>

#include "ui/win32/browser_host.h"
#include "ui/load_percent.h"
#include "ui/win32/win32_ui.h"

namespace ui::win32ui {
namespace {

// Hosts the WebBrowser control in a panel window as a minimal OLE container. Site serves as the
// client site, in-place site, in-place frame and event sink at once. It reports the panel as its
// window and turns progress, title and top-document events into the BrowserEvents callbacks.
// OleBrowserHost creates the control, gives it the site, activates it in place and connects the
// site to its events. navigate and resize then reach it through IWebBrowser2 and
// IOleInPlaceObject. createBrowserHost returns a host only when every required step of that setup
// succeeded, and null otherwise.
class Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame, public IDispatch {
 public:
  Site(HWND panel, BrowserEvents events) : panel_(panel), events_(std::move(events)) {}

  void setBrowser(IWebBrowser2* browser) { browser_ = browser; }

  // IUnknown, shared by every interface; the host owns the site, so counting is nominal.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    // Each interface the site serves maps to the matching base-class pointer. IUnknown goes
    // through the client site, so every request for it gives the same pointer.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (riid == IID_IOleInPlaceSite || riid == IID_IOleWindow) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (riid == IID_IOleInPlaceFrame || riid == IID_IOleInPlaceUIWindow) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else if (riid == IID_IDispatch || riid == DIID_DWebBrowserEvents2) {
      *out = static_cast<IDispatch*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // A successful query adds a reference, as COM callers expect to release what they get.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&references_)); }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // The site offers no container to walk, so GetContainer reports none.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (through both the in-place site and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
    *hwnd = panel_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // The frame handed out gets its own reference, which the caller releases. There is no separate
  // document window. Both the position and the clip are the panel's whole client area.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *doc = nullptr;
    GetClientRect(panel_, position);
    GetClientRect(panel_, clip);
    info->fMDIApp = FALSE;
    // The frame window is the top window the panel lives in.
    info->hwndFrame = GetAncestor(panel_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: the panel has no menus or tool space to share.
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE tells the control that the container used none of its keystrokes.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDispatch: the browser's events.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // Arguments arrive in reverse order.
    switch (id) {
      case DISPID_PROGRESSCHANGE:
        // The two arguments are the progress and its maximum, read here in reverse order and
        // passed to loadPercent. A call with any other count raises nothing.
        if (params->cArgs == 2 && events_.progress) {
          events_.progress(loadPercent(params->rgvarg[1].lVal, params->rgvarg[0].lVal));
        }
        return S_OK;
      case DISPID_TITLECHANGE:
        if (params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR && events_.titleChanged) {
          BSTR title = params->rgvarg[0].bstrVal;
          // A null title becomes an empty string. The length comes from the string itself, so
          // embedded nulls are kept.
          events_.titleChanged(narrow(std::wstring_view(title ? title : L"", title ? SysStringLen(title) : 0)));
        }
        return S_OK;
      case DISPID_DOCUMENTCOMPLETE: {
        // Frames complete too; only the top document counts.
        bool top = true;
        // The completed document's dispatch pointer is compared with the browser's own. Without a
        // browser or a dispatch argument the event counts as the top document.
        if (params->cArgs == 2 && params->rgvarg[1].vt == VT_DISPATCH && browser_) {
          ComPtr<IDispatch> own;
          browser_->QueryInterface(IID_IDispatch, putVoid(own));
          top = own.get() == params->rgvarg[1].pdispVal;
        }
        if (top && events_.pageLoaded) events_.pageLoaded();
        return S_OK;
      }
      // Any other event is accepted and ignored.
      default:
        return S_OK;
    }
  }

 private:
  LONG references_ = 1;
  HWND panel_;
  BrowserEvents events_;
  IWebBrowser2* browser_ = nullptr;
};

// Owns the control's OLE object, its browser interface and its event connection. It is destroyed
// while the panel still exists.
class OleBrowserHost final : public BrowserHost {
 public:
  OleBrowserHost(HWND panel, BrowserEvents events) : panel_(panel), site_(panel, std::move(events)) {}

  bool create() {
    // Every failure before the event connection makes create return false. The destructor then
    // undoes whatever part was already set up.
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, putVoid(object_)))) {
      return false;
    }
    if (FAILED(object_->SetClientSite(&site_))) return false;
    // Marks the object as embedded in this container.
    OleSetContainedObject(object_.get(), TRUE);
    RECT area;
    GetClientRect(panel_, &area);
    // Activating in place makes the control live inside the panel at its current client size.
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site_, 0, panel_, &area))) return false;
    if (FAILED(object_->QueryInterface(IID_IWebBrowser2, putVoid(browser_)))) return false;
    // The site keeps a plain pointer for the top-document test, and browser_ holds the reference.
    site_.setBrowser(browser_.get());
    browser_->put_Silent(VARIANT_TRUE);  // no script-error dialogs from pages
    ComPtr<IConnectionPointContainer> container;
    if (SUCCEEDED(browser_->QueryInterface(IID_IConnectionPointContainer, putVoid(container))) &&
        SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, events_.put()))) {
      // Failing to connect the events still leaves a usable browser. It then just raises no
      // progress, title or load events, and cookie_ stays 0.
      events_->Advise(static_cast<IDispatch*>(&site_), &cookie_);
    }
    return true;
  }

  // The sink is unadvised and the object closed before the owners release them, events first.
  ~OleBrowserHost() override {
    // A zero cookie means no connection was made, so there is nothing to unadvise.
    if (events_ && cookie_) events_->Unadvise(cookie_);
    if (object_) {
      object_->Close(OLECLOSE_NOSAVE);
      // Removing the client site drops the object's pointer to site_ before site_ is destroyed,
      // last of the members.
      object_->SetClientSite(nullptr);
    }
  }

  void navigate(const std::string& address) override {
    if (!browser_) return;
    // The BSTR is freed when url goes out of scope. The empty variants leave the flags, target,
    // post data and headers unset.
    UniqueBstr url(SysAllocString(wide(address).c_str()));
    VARIANT empty;
    VariantInit(&empty);
    browser_->Navigate(url.get(), &empty, &empty, &empty, &empty);
  }

  void resize(int width, int height) override {
    ComPtr<IOleInPlaceObject> inPlace;
    if (!object_ || FAILED(object_->QueryInterface(IID_IOleInPlaceObject, putVoid(inPlace)))) return;
    RECT area{0, 0, width, height};
    // The object's position and clip both start at the panel's origin and take the given size in
    // screen pixels.
    inPlace->SetObjectRects(&area, &area);
  }

 private:
  HWND panel_;
  Site site_;
  // Released in reverse order: the events' connection point, the browser, then the object.
  ComPtr<IOleObject> object_;
  ComPtr<IWebBrowser2> browser_;
  ComPtr<IConnectionPoint> events_;
  DWORD cookie_ = 0;
};

}  // namespace

// A host whose creation failed is destroyed here, and callers get null instead of a half-built
// browser.
std::unique_ptr<BrowserHost> createBrowserHost(HWND panel, BrowserEvents events) {
  auto host = std::make_unique<OleBrowserHost>(panel, std::move(events));
  if (!host->create()) return nullptr;
  return host;
}

}  // namespace ui::win32ui
