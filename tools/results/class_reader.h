// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answers_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace results {

// One answers file of the class, named after the computer it came from.
struct StudentFile {
    QString name;
    QString path;
    files::AnswersSheet sheet;
    bool earlierCopy = false;  // the copy the lesson kept of a computer's earlier run
};

struct ClassAnswers {
    QList<StudentFile> students;  // in the order of their names
    QStringList problems;         // paths that gave nothing, names made unique
    int otherFiles = 0;           // files in the folders that are not answers files
};

// The lesson writes otgowori@klas or otgowori@urok; copies may carry a suffix.
bool isAnswersFileName(const QString& fileName);

// The copy of an earlier run that the lesson keeps beside the answers file
// (otgowori@klas.2026-03-05_10-40-00).
bool isEarlierCopyName(const QString& fileName);

// Reads the answers files given, or found in the folders given (a stick, a
// folder per computer, the copies the teacher's tool collects). A file is
// named after its folder: the computer's folder under the one given; a copy
// renamed after its computer (pc07.txt, known by its first line) after itself.
ClassAnswers readClass(const QStringList& paths);

}  // namespace results
