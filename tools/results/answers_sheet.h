// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace results {

// What one answers file holds: the answer typed for each task, and a line
// for everything in the file that is not as the lesson writes it.
struct AnswersSheet {
    bool readable = false;  // false: nothing in the file could be used
    QMap<int, QString> answers;
    QString unassigned;  // text that stands under no "Задача  N" line
    QStringList problems;
};

// Files larger than this are not answers files; the reader looks no further.
constexpr qint64 kLargestAnswersFile = 1 << 20;

// Reads the bytes of an answers file: Windows-1251 with CR LF, a heading
// line, then "Задача  N" and the answer's lines for each task.
AnswersSheet readAnswersSheet(const QByteArray& bytes, qint64 fileSize);

}  // namespace results
