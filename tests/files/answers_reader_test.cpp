// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one answers file: as the lesson writes it, and broken in the ways
// a stick brings them.

#include "answers_file.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using files::AnswersSheet;
using files::readAnswersSheet;

QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// Gives the buffer's own size as the file length; only the oversized check calls readAnswersSheet
// directly, to claim a length the bytes do not have.
AnswersSheet read(const QByteArray& bytes) {
    return readAnswersSheet(bytes, bytes.size());
}

// The reader expects this heading first; without it the "no heading line" case still gets its
// answer, but also a problem.
const QString kHeading = QStringLiteral("Има въведен текст по следните задачи:\r\n");

// Expected answers use LF line ends and drop the final line end, so the cases show the reader
// turning CR LF into LF and trimming the last break. unassigned holds the text that no accepted
// task took, with its lines also joined by LF.
struct Case {
    const char* what;
    QByteArray bytes;
    QMap<int, QString> answers;
    QString problem;  // a part of the one expected problem; empty: none
    QString unassigned;
};

TEST(AnswersSheet, ReadsTheLessonsFormatAndSaysWhatIsWrong) {
    const QString program = QStringLiteral("int main()\r\n{\r\n    cout << \"да\";\r\n}");
    const QList<Case> cases = {
        {"as written",
         cp1251(kHeading + "Задача  3\r\n" + program + "\r\nЗадача  12\r\nотговор\r\n"),
         {{3, "int main()\n{\n    cout << \"да\";\n}"}, {12, "отговор"}},
         {},
         {}},
        {"line feeds only",
         cp1251(QString(kHeading + "Задача  1\r\nабвгдежз\r\n").replace("\r\n", "\n")),
         {{1, "абвгдежз"}},
         {},
         {}},
        {"no heading line",
         cp1251("Задача  2\r\nтекст на отговора\r\n"),
         {{2, "текст на отговора"}},
         "липсва първият ред",
         {}},
        {"no task line",
         cp1251(kHeading + "само текст\r\n"),
         {},
         "няма нито един ред",
         "само текст"},
        {"text before the first task",
         cp1251(kHeading + "бележка\r\nЗадача  4\r\nотговор 4\r\n"),
         {{4, "отговор 4"}},
         "текст без ред",
         "бележка"},
        {"a task twice",
         cp1251(kHeading + "Задача  5\r\nпърви\r\nЗадача  5\r\nвтори\r\n"),
         {{5, "първи"}},
         "повече от веднъж",
         "Задача  5\nвтори"},
        {"saved in UTF-8",
         (kHeading + "Задача  7\r\nстепен\r\n").toUtf8(),
         {{7, "степен"}},
         "UTF-8",
         {}},
        {"task 0",
         cp1251(kHeading + "Задача  0\r\nнищо\r\nЗадача  1\r\nедно\r\n"),
         {{1, "едно"}},
         "урокът няма такава задача",
         "нищо"},
        {"a student's own heading in an answer",
         cp1251(kHeading + "Задача  3\r\nЗадача 4\r\nот 3\r\nЗадача 5 \r\n"),
         {{3, "Задача 4\nот 3\nЗадача 5 "}},
         {},
         {}},
        {"task 500",
         cp1251(kHeading + "Задача  1\r\nедно\r\nЗадача  500\r\nмного\r\n"),
         {{1, "едно"}},
         "урокът няма такава задача",
         "много"},
    };
    // Every case, broken or not, must stay readable; broken input shows only through problems and
    // unassigned text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AnswersSheet sheet = read(c.bytes);
        EXPECT_TRUE(sheet.readable);
        EXPECT_EQ(sheet.answers, c.answers);
        EXPECT_EQ(sheet.unassigned, c.unassigned);
        if (c.problem.isEmpty()) {
            EXPECT_EQ(sheet.problems, QStringList());
        } else {
            // ASSERT ends the whole test, not just this case, when no problem was reported.
            // Matching a fragment of the joined list pins the case's problem without fixing its
            // exact wording or its place in the list.
            ASSERT_FALSE(sheet.problems.isEmpty());
            EXPECT_TRUE(sheet.problems.join('\n').contains(c.problem))
                << sheet.problems.join('\n').toStdString();
        }
    }
}

TEST(AnswersSheet, RefusesBinaryAndOversizedFilesWithAReason) {
    QByteArray junk;
    // Cycles through all 256 byte values eight times, so zero and control bytes are spread through
    // the 2048 bytes.
    for (int i = 0; i < 2048; ++i) {
        junk.append(static_cast<char>(i % 256));
    }
    const AnswersSheet binary = read(junk);
    EXPECT_FALSE(binary.readable);
    EXPECT_EQ(binary.problems, QStringList{"двоичен файл, не текст; не е прочетен"});

    // The bytes are only a heading, so the refusal must come from the declared length of 50 000
    // 000 alone, and the one problem starts with that number.
    const AnswersSheet huge = readAnswersSheet(cp1251(kHeading), 50'000'000);
    EXPECT_FALSE(huge.readable);
    EXPECT_TRUE(huge.answers.isEmpty());
    ASSERT_EQ(huge.problems.size(), 1);
    EXPECT_TRUE(huge.problems[0].startsWith("файлът е 50000000 байта"))
        << huge.problems[0].toStdString();
}

}  // namespace
