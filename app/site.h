// The vendor's site: its host, set when the program is built and overridable when it runs, and
// the maker's donation page.
#pragma once

#include <string>

// The build's TERVALO_SITE_HOST, or the environment variable TERVALO_SITE_HOST when it is set.
// Empty means no site: the program then sends nothing anywhere.
std::string siteHost();

// The build's TERVALO_DONATION_URL: the maker's donation page; empty means the link is hidden.
std::string donationAddress();
