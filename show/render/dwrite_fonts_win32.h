// The faces text is measured and drawn with: a slide's family found in the system's fonts, or a
// stand-in when the system lacks it, and one text format per face and size.
#pragma once

#include <windows.h>
#include <dwrite.h>

#include <map>
#include <string>
#include <tuple>

#include "show/display_list.h"
#include "show/render/com_owner_win32.h"

namespace show::render {

class DwriteFonts {
 public:
  // Null when DirectWrite cannot be started.
  static std::unique_ptr<DwriteFonts> create();

  IDWriteFactory* factory() const { return factory_.get(); }
  // The family to ask DirectWrite for. A layout whose family the system lacks draws nothing at
  // all under some systems, so a missing family is always replaced by one that exists.
  const std::wstring& family(const std::u16string& requested);
  // A format for the face at `size` units, never wrapping; the measurer and the painter both
  // lay text out in points. Null when DirectWrite refuses.
  IDWriteTextFormat* format(const FontFace& face);
  // The font the face resolves to, for its design metrics. Null when none.
  IDWriteFontFace* fontFace(const FontFace& face);

 private:
  DwriteFonts(ComPtr<IDWriteFactory> factory, ComPtr<IDWriteFontCollection> collection);
  bool has(const std::wstring& family) const;
  std::wstring standIn(const std::u16string& requested) const;

  using FaceKey = std::tuple<std::u16string, bool, bool, double>;
  ComPtr<IDWriteFactory> factory_;
  ComPtr<IDWriteFontCollection> collection_;
  std::map<std::u16string, std::wstring> families_;
  std::map<FaceKey, ComPtr<IDWriteTextFormat>> formats_;
  std::map<FaceKey, ComPtr<IDWriteFontFace>> faces_;
};

}  // namespace show::render
