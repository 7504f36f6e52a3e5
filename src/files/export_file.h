// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text_file.h"

#include <QIODevice>
#include <QString>

namespace files {

// The save commands of the tasks screen.
enum class ExportMode { ConditionAndAnswer, AnswerOnly, AuthorSolution };

// The tasks screen's fields as they stand, with their own CR LF line breaks.
struct ExportTexts {
    QString condition;
    QString answer;
    QString solution;
};

// base + "_" + the task number in two digits + ".TXT", in the current directory:
// "KRAG4_07.TXT", "KRAG4_10.TXT"; from 100 on only the last two digits count.
QString exportFileName(const QString& base, int taskNumber);

// The file's text: only the two headings get a line end of their own, and
// nothing follows the last field.
QString exportText(ExportMode mode, const ExportTexts& texts);

// Writes the file's bytes (Windows-1251) to the device.
Result writeExportText(QIODevice& device, ExportMode mode, const ExportTexts& texts);
// Replaces the named file; on failure an earlier file stays as it was.
Result saveExportFile(const QString& fileName, ExportMode mode, const ExportTexts& texts);

}  // namespace files
