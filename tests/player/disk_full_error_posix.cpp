// A full disk on Linux.
#include "disk_full_error.h"

#include <cerrno>

int diskFullErrorCode() { return ENOSPC; }
