// GBK conversions through code page 936, independent of the system's own ANSI code page.
#include <windows.h>

#include "core/text/gbk_text.h"
#include "core/text/gbk_text_win32.h"

namespace gbk {
namespace {

// Windows code page identifiers: 936 for GBK and 54936 for GB18030.
constexpr UINT kGbkCodePage = 936;
constexpr UINT kGb18030CodePage = 54936;

// Empty input is handled first because MultiByteToWideChar fails on a zero length. With
// MB_ERR_INVALID_CHARS, malformed bytes fail the conversion instead of becoming replacement
// characters. The first call measures and the second fills, and out changes only on success.
bool toWide(UINT codePage, std::string_view in, std::wstring& out) {
  if (in.empty()) {
    out.clear();
    return true;
  }
  int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0) return false;
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), result.data(), n);
  out = std::move(result);
  return true;
}

// The API refuses the used-default argument for UTF-8 and code page 54936, so it is passed as null
// there. For GBK, WC_NO_BEST_FIT_CHARS together with usedDefault makes a character GBK cannot hold
// a failure instead of a substituted byte.
bool fromWide(UINT codePage, std::wstring_view in, std::string& out) {
  if (in.empty()) {
    out.clear();
    return true;
  }
  BOOL usedDefault = FALSE;
  // The default-character flag is refused for UTF-8 and GB18030, where every character maps anyway.
  const bool complete = codePage == CP_UTF8 || codePage == kGb18030CodePage;
  BOOL* usedDefaultArg = complete ? nullptr : &usedDefault;
  DWORD flags = complete ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  int n = WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0, nullptr, usedDefaultArg);
  // usedDefault is already known after the measuring call, so nothing is written for an unmappable
  // text.
  if (n <= 0 || usedDefault) return false;
  std::string result(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), result.data(), n, nullptr, usedDefaultArg);
  out = std::move(result);
  return true;
}

}  // namespace

bool gbkToWide(std::string_view text, std::wstring& out) { return toWide(kGbkCodePage, text, out); }

bool wideToGbk(std::wstring_view text, std::string& out) { return fromWide(kGbkCodePage, text, out); }

bool wideToGb18030(std::wstring_view text, std::string& out) { return fromWide(kGb18030CodePage, text, out); }

bool messageToWide(std::string_view text, std::wstring& out) {
  // GBK is tried first; GB18030 is tried only when the bytes are not valid GBK.
  return toWide(kGbkCodePage, text, out) || toWide(kGb18030CodePage, text, out);
}

bool utf8ToGb18030(std::string_view text, std::string& out) {
  std::wstring wide;
  return toWide(CP_UTF8, text, wide) && fromWide(kGb18030CodePage, wide, out);
}

bool messageToUtf8(std::string_view text, std::string& out) {
  std::wstring wide;
  return messageToWide(text, wide) && fromWide(CP_UTF8, wide, out);
}

// The conversion goes through UTF-16, and both steps must succeed.
bool gbkToUtf8(std::string_view text, std::string& out) {
  std::wstring wide;
  return toWide(kGbkCodePage, text, wide) && fromWide(CP_UTF8, wide, out);
}

bool utf8ToGbk(std::string_view text, std::string& out) {
  std::wstring wide;
  return toWide(CP_UTF8, text, wide) && fromWide(kGbkCodePage, wide, out);
}

}  // namespace gbk
