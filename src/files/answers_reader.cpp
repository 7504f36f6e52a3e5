// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include "windows1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace files {

namespace {

bool looksBinary(const QByteArray& bytes) {
    // A single NUL byte decides at once; otherwise the file is binary when more than one byte in
    // twenty is a control code other than CR, LF or tab: 51 in 1000 bytes is binary, 50 is not,
    // and empty input is not.
    if (bytes.contains('\0')) {
        return true;
    }
    const auto control = std::count_if(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\r' && c != '\n' && c != '\t';
    });
    return control * 20 > bytes.size();
}

// Windows-1251 Cyrillic text is almost never valid UTF-8 (its letters are
// bytes 0xC0..0xFF, which UTF-8 never puts one after another), so text that
// decodes as UTF-8 and holds non-ASCII bytes was saved in UTF-8.
std::optional<QString> asUtf8(const QByteArray& bytes) {
    // Pure ASCII reads the same either way, so it is left to the Windows-1251 decoder and raises
    // no problem line.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Any invalid UTF-8 sequence sends the whole file to Windows-1251 instead.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString decodedText(const QByteArray& bytes, QStringList& problems) {
    if (const auto utf8 = asUtf8(bytes)) {
        problems << QStringLiteral("записан е в UTF-8, а не в Windows-1251; прочетен е като UTF-8");
        // A leading byte order mark is dropped so that the first line can still equal the heading.
        return utf8->startsWith(QChar(0xFEFF)) ? utf8->mid(1) : *utf8;
    }
    return fromWindows1251(bytes);
}

void keepUnassigned(AnswersSheet& sheet, const QString& text) {
    if (!sheet.unassigned.isEmpty()) {
        sheet.unassigned += QLatin1Char('\n');
    }
    sheet.unassigned += text;
}

void addAnswer(AnswersSheet& sheet, int task, QStringList& lines) {
    // Trailing empty lines are dropped, among them the empty piece left after the file's final
    // line end.
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    const QString text = lines.join(QLatin1Char('\n'));
    lines.clear();
    // Task 0 collects the text before the first task line and the text under a line whose number
    // the lesson lacks; whitespace alone is discarded.
    if (task == 0) {
        if (!text.trimmed().isEmpty()) {
            sheet.problems << QStringLiteral(
                "текст без ред „Задача  N“ над него; показан е под "
                "таблицата");
            keepUnassigned(sheet, text);
        }
    } else if (sheet.answers.contains(task)) {
        sheet.problems << QStringLiteral(
                              "задача %1 е записана повече от веднъж; проверява се първият "
                              "отговор, другият е показан под таблицата")
                              .arg(task);
        keepUnassigned(sheet, QStringLiteral("Задача  %1\n").arg(task) + text);
    } else {
        sheet.answers.insert(task, text);
    }
}

}  // namespace

AnswersSheet readAnswersSheet(const QByteArray& bytes, qint64 fileSize) {
    AnswersSheet sheet;
    // The size given by the caller is checked, not the length of the bytes passed; such a file
    // stays unreadable.
    if (fileSize > kLargestAnswersFile) {
        sheet.problems << QStringLiteral(
                              "файлът е %1 байта, а файл с отговори е най-много %2; "
                              "не е прочетен")
                              .arg(fileSize)
                              .arg(kLargestAnswersFile);
        return sheet;
    }
    if (looksBinary(bytes)) {
        sheet.problems << QStringLiteral("двоичен файл, не текст; не е прочетен");
        return sheet;
    }
    // From here the sheet counts as readable, even if the heading is missing or no task line is
    // found.
    sheet.readable = true;
    const QString text = decodedText(bytes, sheet.problems);
    // CR LF, LF and a lone CR each end a line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n|\r")));
    if (lines.isEmpty() || lines.first() != kAnswersHeading) {
        sheet.problems << QStringLiteral("липсва първият ред „%1“").arg(kAnswersHeading);
    } else {
        lines.removeFirst();
    }
    // Only the lesson's own heading starts a task: "Задача", two blanks and the
    // number, as it writes it; a student's own "Задача 4" stays in the answer.
    static const QRegularExpression taskLine(
        QStringLiteral("^%1 (\\d{1,3})$").arg(QRegularExpression::escape(kAnswersTaskLine)));
    int task = 0;
    QStringList pending;
    for (const QString& line : std::as_const(lines)) {
        const QRegularExpressionMatch match = taskLine.match(line);
        if (!match.hasMatch()) {
            pending << line;
            continue;
        }
        // Each task line closes the text gathered for the previous task, or for task 0 before the
        // first task line.
        addAnswer(sheet, task, pending);
        task = match.captured(1).toInt();
        // Three digits let numbers up to 999 match; 0 and anything above 98 are reported, and the
        // text under them joins the unassigned text.
        if (task == 0 || task > kLastAnswersTask) {
            sheet.problems << QStringLiteral("ред „%1“: урокът няма такава задача").arg(line);
            task = 0;
        }
    }
    // The text after the last task line is stored here.
    addAnswer(sheet, task, pending);
    if (sheet.answers.isEmpty()) {
        sheet.problems << QStringLiteral("няма нито един ред „Задача  N“");
    }
    return sheet;
}

}  // namespace files
