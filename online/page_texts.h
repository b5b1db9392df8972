// The texts of the fixed pages (change log, help, sponsorship, about) and of the site links.
#pragma once

#include <string>
#include <string_view>

namespace page_text {

inline constexpr std::string_view kOpenInBrowser = "在浏览器中打开";
inline constexpr std::string_view kUpdateLink = "更新";

// Each page's lines joined by CR LF.
std::string changeLog();
std::string help();
std::string sponsorship();
std::string about();

// Captions of the links that write their address out.
std::string forumCaption(std::string_view forumAddress);
std::string sponsorCaption(std::string_view donationAddress);
std::string studioCaption(std::string_view siteAddress);

}  // namespace page_text
