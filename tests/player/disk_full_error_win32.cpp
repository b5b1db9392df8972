// A full disk on Windows.
#include "disk_full_error.h"

#include <windows.h>

int diskFullErrorCode() { return ERROR_DISK_FULL; }
