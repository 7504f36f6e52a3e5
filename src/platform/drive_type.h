#pragma once

#include "platform.h"

namespace platform {

// Type of the drive that holds the directory dir.
DriveType driveTypeOf(const QString& dir);

}  // namespace platform
