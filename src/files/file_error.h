// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <sys/types.h>

namespace files {

// Why a file could not be read or written, as a short Bulgarian sentence for
// the line under the message that says what failed. Every save (files::
// saveBytes) and the configuration tool's reads word their causes here.
QString errorCause(int error);

// The cause when a device took fewer bytes than it was given.
QString shortWriteCause();

// The cause for a name that holds something other than a regular file.
QString notRegularFileCause(mode_t mode);

}  // namespace files
