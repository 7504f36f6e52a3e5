#include "drive_type.h"

namespace platform {

DriveType driveTypeOf(const QString&) {
    return DriveType::Fixed;
}

}  // namespace platform
