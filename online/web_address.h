// Which addresses from the network may be loaded or opened: the one web-address rule, which the
// slide show's links share, lives in the core.
#pragma once

#include "core/text/web_address.h"

namespace online {

using web::webAddress;

}  // namespace online
