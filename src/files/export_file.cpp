// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_file.h"

#include "text_file.h"
#include "windows1251.h"

namespace files {

namespace {

const QString kConditionHeading = QStringLiteral("Условие на задачата:");
const QString kAnswerHeading = QStringLiteral("Представено решение:");

}  // namespace

QString BuildExportFileName(const QString& base, int taskNumber) {
    const QString number = QString::number(taskNumber);
    const QString twoDigits = taskNumber < 10 ? QStringLiteral("0") + number : number.right(2);
    return base + QStringLiteral("_") + twoDigits + QStringLiteral(".TXT");
}

QString exportText(int mode, const ExportTexts& texts) {
    QString text;
    if (mode == kConditionAndAnswer) {
        text += kConditionHeading + kLineEnd + texts.condition + kAnswerHeading + kLineEnd;
    }
    if (mode == kConditionAndAnswer || mode == kAnswerOnly) {
        text += texts.answer;
    }
    if (mode == kAuthorSolution) {
        text += texts.solution;
    }
    return text;
}

bool WriteExportFile(QIODevice& device, int mode, const ExportTexts& texts) {
    return writeAll(device, toWindows1251Replacing(exportText(mode, texts)));
}

SaveResult WriteExportFile(const QString& fileName, int mode, const ExportTexts& texts) {
    return saveFile(fileName,
                    [&](QIODevice& device) { return WriteExportFile(device, mode, texts); });
}

}  // namespace files
