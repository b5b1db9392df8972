// Which addresses from the network may be loaded or opened.
#include <gtest/gtest.h>

#include "online/web_address.h"

namespace {

TEST(WebAddress, OnlyWebAddressesPass) {
  struct Case {
    std::string address;
    std::optional<std::string> loaded;
  };
  const Case cases[] = {
      {"http://www.example.test/ad.htm", "http://www.example.test/ad.htm"},
      {"https://www.example.test/ad.htm", "https://www.example.test/ad.htm"},
      {"HTTP://WWW.EXAMPLE.TEST/", "HTTP://WWW.EXAMPLE.TEST/"},
      {"http://127.0.0.1:8080/new", "http://127.0.0.1:8080/new"},
      {"http://www.example.test/广告.htm", "http://www.example.test/广告.htm"},
      // A host and path without a scheme is taken as http.
      {"www.example.test/ad.htm", "http://www.example.test/ad.htm"},
      {"www.example.test", "http://www.example.test"},
      {"127.0.0.1:8080/new", "http://127.0.0.1:8080/new"},
      {"localhost?x=1", "http://localhost?x=1"},
      // A program's name reads as a host: it can only reach a browser.
      {"notepad.exe", "http://notepad.exe"},
      // Everything else is neither loaded nor opened.
      {"file:///C:/Windows/win.ini", std::nullopt},
      {"FILE:C:\\x", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"mailto:a@example.test", std::nullopt},
      {"ftp://example.test/x", std::nullopt},
      {"C:\\Windows\\notepad.exe", std::nullopt},
      {"C:/Windows/notepad.exe", std::nullopt},
      {"\\\\server\\share\\x.exe", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"..\\x.exe", std::nullopt},
      {".example.test/x", std::nullopt},
      {"example.test:http/x", std::nullopt},
      {"http://", std::nullopt},
      {"http:/example.test", std::nullopt},
      {"", std::nullopt},
      // No web address holds a line break or a bare double quote; either could break out of the
      // quoted argument of a browser's command line.
      {"http://a.example.test/1\r\nhttp://b.example.test/2", std::nullopt},
      {"http://example.test/\" --new-window file:///C:/", std::nullopt},
      {"http://example.test/\t", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(online::webAddress(c.address), c.loaded) << "address [" << c.address << "]";
  }
}

}  // namespace
