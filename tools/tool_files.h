// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"

#include <QByteArray>
#include <QString>

namespace config_tool {

// A Bulgarian sentence for a file system error number.
QString fileSystemMessage(int error);

// Reads a whole regular file of at most limit bytes. Anything else (missing,
// a folder, a FIFO, a device, too large) is refused with a Bulgarian message
// in output.err, without waiting on the file.
bool readWholeFile(const QString& path, qint64 limit, QByteArray& bytes, ToolOutput& output);

// The size of a file too large to read, for telling it in a message.
QString sizeText(qint64 bytes);

// Saves bytes as the file target, replacing it only when complete. A target
// that exists and is not a regular file (a folder, a FIFO, a device) is
// refused. Every file the tool writes goes through here.
bool saveBytes(const QString& target, const QByteArray& bytes, ToolOutput& output);

// Creates a folder and its parents; false with a message when it cannot.
bool makeFolder(const QString& path, ToolOutput& output);

}  // namespace config_tool
