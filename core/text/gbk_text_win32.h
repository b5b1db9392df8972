// GBK to UTF-16 and back, for the Windows parts that call the W functions.
#pragma once

#include <string>
#include <string_view>

namespace gbk {

bool gbkToWide(std::string_view gbk, std::wstring& out);
bool wideToGbk(std::wstring_view wide, std::string& out);

// Messages only: a name GBK cannot hold, in GB18030 (code page 54936); and a message back to
// UTF-16, read as GBK or else as GB18030.
bool wideToGb18030(std::wstring_view wide, std::string& out);
bool messageToWide(std::string_view text, std::wstring& out);

// For the W functions that take a path or text: the conversion, or an empty text when it fails.
inline std::wstring wideOrEmpty(std::string_view text) {
  std::wstring out;
  return gbkToWide(text, out) ? out : std::wstring();
}

}  // namespace gbk
