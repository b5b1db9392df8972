// The system's error code for a full disk, as the platform's file calls report it.
#pragma once

int diskFullErrorCode();
