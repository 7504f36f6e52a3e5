// SPDX-License-Identifier: GPL-3.0-or-later
#include "scramble_command.h"

#include "line_scrambler.h"
#include "text_file.h"
#include "tool_files.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace config_tool {

namespace {

// A lesson list is a few kilobytes; anything far larger is the wrong file.
constexpr qint64 kMaxListBytes = 16 << 20;

// readWholeFile reports its own errors, including a file over kMaxListBytes.
bool readList(const QString& path, QJsonArray& list, ToolOutput& output) {
    QByteArray bytes;
    if (!readWholeFile(path, kMaxListBytes, bytes, output)) {
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Both a parse error and a root that is not an array are refused with the same message.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        output.err +=
            QStringLiteral("%1: не е списък от урока (JSON масив от текстове).\n").arg(path);
        return false;
    }
    list = doc.array();
    return true;
}

bool scrambleEntries(const QString& path, const QJsonArray& plain, QJsonArray& scrambled,
                     ToolOutput& output) {
    // The first entry that is not a string, or that scrambleLine cannot encode, stops the loop.
    // The row number in the message counts from 0.
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (!plain.at(i).isString()) {
            output.err += QStringLiteral("%1: ред %2 не е текст.\n").arg(path).arg(i);
            return false;
        }
        const std::optional<QString> line = files::scrambleLine(plain.at(i).toString());
        if (!line) {
            output.err += QStringLiteral(
                              "%1: ред %2 съдържа знак извън кодовата таблица "
                              "Windows-1251.\n")
                              .arg(path)
                              .arg(i);
            return false;
        }
        scrambled.append(*line);
    }
    return true;
}

}  // namespace

int scrambleCommand(const QStringList& args, ToolOutput& output) {
    // Both arguments are indexed directly, so the caller must pass at least two.
    const QString& source = args[0];
    const QString& target = args[1];
    QJsonArray plain;
    QJsonArray scrambled;
    // The second step runs only if the first succeeds. Either failure returns before saveBytes, so
    // the target is not touched.
    if (!readList(source, plain, output) || !scrambleEntries(source, plain, scrambled, output)) {
        output.err += QStringLiteral("Файлът %1 не е записан.\n").arg(target);
        return kRefused;
    }
    const QByteArray bytes = QJsonDocument(scrambled).toJson(QJsonDocument::Indented);
    if (!reportSave(target, files::saveBytes(target, bytes), output)) {
        return kRefused;
    }
    output.out += QStringLiteral("Записан %1 (%2 реда, кодирани).\n").arg(target).arg(plain.size());
    return kDone;
}

}  // namespace config_tool
