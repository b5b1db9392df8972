// Width of a page-loading bar for a load's progress.
#pragma once

namespace online {

// percent × 7.78 pixels, truncated: 100 % fills the 778 pixels inside the bar's 780-pixel frame.
int loadingBarWidth(int percent);

}  // namespace online
