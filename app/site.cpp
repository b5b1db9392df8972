// The site host: the build's setting, overridden by the environment; the donation page.
#include "app/site.h"

#include "core/os/os.h"

#ifndef TERVALO_SITE_HOST
#error "TERVALO_SITE_HOST names the site's host (empty for none); the build sets it"
#endif
#ifndef TERVALO_DONATION_URL
#error "TERVALO_DONATION_URL names the donation page (empty for none); the build sets it"
#endif

std::string siteHost() {
  std::string host;
  if (os::environmentVariable("TERVALO_SITE_HOST", host)) return host;
  return TERVALO_SITE_HOST;
}

std::string donationAddress() { return TERVALO_DONATION_URL; }
