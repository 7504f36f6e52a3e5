// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_file.h"

#include "text_file.h"
#include "windows1251.h"

namespace files {

namespace {

const QString kConditionHeading = QStringLiteral("Условие на задачата:");
const QString kAnswerHeading = QStringLiteral("Представено решение:");

}  // namespace

QString exportFileName(const QString& base, int taskNumber) {
    const QString number = QString::number(taskNumber);
    // Below 10 a zero goes in front, so 7 gives "07"; from 10 on the last two characters of the
    // number are kept, so 10 gives "10" and 123 gives "23".
    const QString twoDigits = taskNumber < 10 ? QStringLiteral("0") + number : number.right(2);
    return base + QStringLiteral("_") + twoDigits + QStringLiteral(".TXT");
}

QString exportText(ExportMode mode, const ExportTexts& texts) {
    QString text;
    if (mode == ExportMode::ConditionAndAnswer) {
        // The condition is appended as it stands, with no line end added, so if it does not end in
        // CR LF the answer heading continues its last line.
        text += kConditionHeading + kLineEnd + texts.condition + kAnswerHeading + kLineEnd;
    }
    if (mode == ExportMode::ConditionAndAnswer || mode == ExportMode::AnswerOnly) {
        text += texts.answer;
    }
    if (mode == ExportMode::AuthorSolution) {
        text += texts.solution;
    }
    return text;
}

Result writeExportText(QIODevice& device, ExportMode mode, const ExportTexts& texts) {
    // Characters with no code page byte become "?" instead of failing the write, so the only
    // failure left here is a short write.
    return writeAll(device, toWindows1251Replacing(exportText(mode, texts)));
}

Result saveExportFile(const QString& fileName, ExportMode mode, const ExportTexts& texts) {
    // The text is built in a memory buffer first, then saved whole and readable by the owner only.
    return saveFile(
        fileName, [&](QIODevice& device) { return writeExportText(device, mode, texts); },
        Readers::OwnerOnly);
}

}  // namespace files
