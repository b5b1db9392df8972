// The network through the system's internet client (WinINet); Windows only.
#pragma once

#include <memory>

#include "online/network.h"

namespace online {

// The system's proxy settings, 15-second time-outs, bodies up to 1 MiB, certificate errors fail.
std::unique_ptr<Network> makeWinInetNetwork();

}  // namespace online
