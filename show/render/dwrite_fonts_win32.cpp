// Slide families resolved against the system's fonts, and the text formats made from them.
#include "show/render/dwrite_fonts_win32.h"

#include <memory>

namespace show::render {
namespace {

// Stand-ins for a family the system lacks, best first: the faces Windows itself ships for
// Chinese and for Latin text, then the open faces a Linux system under Wine may have.
constexpr const wchar_t* kChineseStandIns[] = {L"Microsoft YaHei", L"\u5fae\u8f6f\u96c5\u9ed1", L"SimSun",
                                                L"Noto Sans CJK SC", L"WenQuanYi Micro Hei"};
// Also tried after the Chinese list finds nothing, so a Chinese name can still land on a Latin
// face.
constexpr const wchar_t* kLatinStandIns[] = {L"Arial", L"Segoe UI", L"Liberation Sans", L"Carlito",
                                              L"Microsoft YaHei", L"Noto Sans CJK SC", L"Tahoma"};

bool namesChinese(const std::u16string& family) {
  for (char16_t c : family) {
    if (c >= 0x2E80) return true;
  }
  return false;
}

// Copies each UTF-16 unit into a wchar_t; on Windows both are 16 bits, so the units carry over as
// they are.
std::wstring wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

// Needs both the shared factory and the system collection; if either fails, the result is null.
// FALSE means the collection is not checked for newly installed fonts.
std::unique_ptr<DwriteFonts> DwriteFonts::create() {
  ComPtr<IDWriteFactory> factory;
  HRESULT hr = DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                   reinterpret_cast<IUnknown**>(factory.put()));
  ComPtr<IDWriteFontCollection> collection;
  if (SUCCEEDED(hr)) hr = factory->GetSystemFontCollection(collection.put(), FALSE);
  if (FAILED(hr)) return nullptr;
  return std::unique_ptr<DwriteFonts>(new DwriteFonts(std::move(factory), std::move(collection)));
}

DwriteFonts::DwriteFonts(ComPtr<IDWriteFactory> factory, ComPtr<IDWriteFontCollection> collection)
    : factory_(std::move(factory)), collection_(std::move(collection)) {}

// A failed lookup counts as absent, the same as a family that is not there.
bool DwriteFonts::has(const std::wstring& family) const {
  UINT32 index = 0;
  BOOL exists = FALSE;
  return SUCCEEDED(collection_->FindFamilyName(family.c_str(), &index, &exists)) && exists;
}

// Order of choice: the Chinese list (only for names that look Chinese), then the Latin list, then
// the collection's first family, and finally the name "Arial" even when it is absent.
std::wstring DwriteFonts::standIn(const std::u16string& requested) const {
  if (namesChinese(requested)) {
    for (const wchar_t* name : kChineseStandIns) {
      if (has(name)) return name;
    }
  }
  for (const wchar_t* name : kLatinStandIns) {
    if (has(name)) return name;
  }
  // Whatever the system has first.
  ComPtr<IDWriteFontFamily> first;
  ComPtr<IDWriteLocalizedStrings> names;
  if (collection_->GetFontFamilyCount() == 0 || FAILED(collection_->GetFontFamily(0, first.put())) ||
      FAILED(first->GetFamilyNames(names.put()))) {
    return L"Arial";
  }
  // The length leaves out the terminator, so the buffer gets one more unit for GetString to write
  // it, and resize trims it off. Index 0 takes the first of the family's localized names.
  UINT32 length = 0;
  names->GetStringLength(0, &length);
  std::wstring name(length + 1, L'\0');
  names->GetString(0, name.data(), length + 1);
  name.resize(length);
  return name;
}

const std::wstring& DwriteFonts::family(const std::u16string& requested) {
  auto found = families_.find(requested);
  if (found != families_.end()) return found->second;
  std::wstring name = wide(requested);
  if (name.empty() || !has(name)) name = standIn(requested);
  return families_.emplace(requested, std::move(name)).first->second;
}

// Keyed by family, weight, style and size, so each size gets its own format. A size of zero or
// less is asked for as 1. A failure is not remembered, so it is tried again on the next call.
IDWriteTextFormat* DwriteFonts::format(const FontFace& face) {
  FaceKey key{face.family, face.bold, face.italic, face.size};
  auto found = formats_.find(key);
  if (found != formats_.end()) return found->second.get();
  ComPtr<IDWriteTextFormat> format;
  const float size = face.size > 0 ? static_cast<float>(face.size) : 1.0f;
  HRESULT hr = factory_->CreateTextFormat(family(face.family).c_str(), collection_.get(),
                                          face.bold ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL,
                                          face.italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
                                          DWRITE_FONT_STRETCH_NORMAL, size, L"zh-cn", format.put());
  if (FAILED(hr)) return nullptr;
  // DirectWrite never wraps text with this format; where lines end is left to the caller.
  format->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
  return formats_.emplace(key, std::move(format)).first->second.get();
}

// Size is keyed as 0 because a font face is the same at every size, so all sizes of one face share
// an entry. A failure is not remembered.
IDWriteFontFace* DwriteFonts::fontFace(const FontFace& face) {
  FaceKey key{face.family, face.bold, face.italic, 0.0};
  auto found = faces_.find(key);
  if (found != faces_.end()) return found->second.get();
  UINT32 index = 0;
  BOOL exists = FALSE;
  ComPtr<IDWriteFontFamily> familyObject;
  ComPtr<IDWriteFont> font;
  ComPtr<IDWriteFontFace> fontFace;
  HRESULT hr = collection_->FindFamilyName(family(face.family).c_str(), &index, &exists);
  // A family the collection reports as missing becomes a failure, so the steps after it are
  // skipped.
  if (SUCCEEDED(hr) && !exists) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = collection_->GetFontFamily(index, familyObject.put());
  if (SUCCEEDED(hr)) {
    hr = familyObject->GetFirstMatchingFont(face.bold ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL,
                                            DWRITE_FONT_STRETCH_NORMAL,
                                            face.italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
                                            font.put());
  }
  if (SUCCEEDED(hr)) hr = font->CreateFontFace(fontFace.put());
  if (FAILED(hr)) return nullptr;
  return faces_.emplace(key, std::move(fontFace)).first->second.get();
}

}  // namespace show::render
