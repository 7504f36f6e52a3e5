// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

#include <sys/types.h>

namespace files {

// Every line of a text file at the system's boundary ends so.
inline const QString kLineEnd = QStringLiteral("\r\n");

// Writes every byte to the device; fails when it takes fewer.
Result writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the file by the bytes. They go unbuffered to a new file beside
// it, are forced to the disk and only then renamed into place, so every
// failure (a full disk, a file-size limit, a read-only folder, a name taken
// by a folder) is reported and leaves an earlier file as it was. A symbolic
// link at the name is replaced by the new file, never written through; a
// FIFO or a device there is left alone and the save refused. Every file the
// lesson and its tools write goes through here.
// Readers::OwnerOnly makes the file 0600 whatever mode it had: a student's
// answers are for the student and the teacher who collects them, not for
// the next account at the same computer. Otherwise an existing file keeps
// its mode and a new one gets the usual mode for a new file.
enum class Readers { Usual, OwnerOnly };
Result saveBytes(const QString& fileName, const QByteArray& bytes,
                 Readers readers = Readers::Usual);

// The same, with the bytes that write puts on a device; a failure of write
// is told with its own cause and leaves the file as it was.
Result saveFile(const QString& fileName, const std::function<Result(QIODevice&)>& write,
                Readers readers = Readers::Usual);

// What a bounded read of a regular file gave: at most the cap of its bytes,
// or the errno of why nothing was read.
struct BoundedRead {
    QByteArray bytes;
    int error = 0;
    bool opened = false;  // false: the name could not be opened, for error
    mode_t mode = 0;      // what the name holds, once opened; 0 if unknown
    qint64 size = 0;      // the file's size when opened
    bool cut = false;     // the file held more than the cap
};

// Whether a read goes through a symbolic link at the name.
enum class Links { Refused, Followed };

// Reads a file that someone else may have planted: a FIFO is never waited
// on, a device or a folder not read (EINVAL, EISDIR), no more than cap bytes
// are taken however the file grows, and a symbolic link at the name is not
// followed (ELOOP) unless the caller trusts the name it was given. Every
// read of a file the lesson's tools did not write goes through here.
BoundedRead readBounded(const QString& fileName, qint64 cap, Links links = Links::Refused);

// Keeps a copy of an existing regular file under a new name that starts with
// copyBase and that no file has yet (copyBase, else copyBase_2, copyBase_3,
// ...); an existing file is never overwritten. Nothing is copied when the
// name holds no regular file (a missing file, a link, a folder).
// The name of the copy, or nothing with the cause on failure.
struct KeptCopy {
    Result result;
    QString copyName;
};
KeptCopy keepCopy(const QString& fileName, const QString& copyBase);

}  // namespace files
