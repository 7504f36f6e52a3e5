// SPDX-License-Identifier: GPL-3.0-or-later
// The mount table comes from the kernel, but its fields hold names a user
// chose (mount points with blanks, tabs, backslashes): any table and any
// path give a defined answer, never a crash or a read past a field.
#include "drive_type.h"
#include "fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first line is the path asked about; the rest is the table.
    const qsizetype newline = input.indexOf(u'\n');
    const QString path = newline < 0 ? input : input.left(newline);
    const QString table = newline < 0 ? QString() : input.mid(newline + 1);
    for (const QString& asked : {path, QStringLiteral("/"), QStringLiteral("/home/class")}) {
        const std::optional<platform::MountEntry> mount = platform::mountOf(asked, table);
        if (mount) {
            require(mount->mountPoint == QLatin1String("/") || asked == mount->mountPoint ||
                    asked.startsWith(mount->mountPoint + u'/'));
            const platform::DriveType type =
                platform::driveTypeOfFileSystem(mount->fileSystem, size % 2 == 0);
            require(static_cast<int>(type) >= 0 && static_cast<int>(type) <= 5);
        }
    }
    return 0;
}
