// The page-loading bar's width.
#include "online/loading_bar.h"

namespace online {

int loadingBarWidth(int percent) { return static_cast<int>(percent * 7.78); }

}  // namespace online
