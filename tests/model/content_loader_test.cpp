// SPDX-License-Identifier: GPL-3.0-or-later
#include "content_loader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// The folders are made first because QFile does not create them. The ASSERT ends only this helper,
// not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller goes
    // on.
    file.write(bytes);
}

TEST(ContentLoader, ParsesListsKeepingBlanksAndRejectingOtherShapes) {
    // Blank entries and trailing spaces are kept as written.
    EXPECT_EQ(model::ContentLoader::parseList(R"(["a ", "", "б"])"), QStringList({"a ", "", "б"}));
    // Entries that are not strings become empty strings, so the positions of later entries do not
    // shift.
    EXPECT_EQ(model::ContentLoader::parseList(R"(["a", 5, null])"), QStringList({"a", "", ""}));
    // An object, an unterminated array and empty input each give an empty list rather than an
    // error.
    EXPECT_EQ(model::ContentLoader::parseList(R"({"a": 1})"), QStringList());
    EXPECT_EQ(model::ContentLoader::parseList("[\"unterminated"), QStringList());
    EXPECT_EQ(model::ContentLoader::parseList(""), QStringList());
}

// What the full JSON reader makes of a list, entry for entry.
QStringList asTheJsonReaderReadsIt(const QByteArray& json) {
    QStringList entries;
    // On a parse error fromJson gives a null document whose array() is empty, so any malformed
    // input maps to an empty list here too.
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array()) {
        entries.append(v.isString() ? v.toString() : QString());
    }
    return entries;
}

// The lists are read in one pass where they are arrays of strings; every
// list reads as the full JSON reader reads it, the shipped ones and those of
// rarer shapes alike.
TEST(ContentLoader, ListsReadAsTheJsonReaderReadsThem) {
    // The handwritten cases cover surrounding whitespace, escapes, surrogate pairs, nested values,
    // a trailing comma, text after the array, raw control characters, invalid UTF-8 and a
    // byte-order mark. parseList must agree with Qt's result whatever that result is.
    QList<QByteArray> lists{
        R"([])",
        " \r\n[ \"a\" ,\t\"б\" ]\n ",
        R"(["esc \" \\ \/ \n \r \t end"])",
        R"(["\u0431\ud83d\ude00", "\b\f"])",
        R"(["a", ["b"], {"c": 1}, 2.5, true])",
        R"(["a",])",
        R"(["a"] ["b"])",
        R"(["a" "b"])",
        "[\"raw\ttab\"]",
        "[\"bad \xff utf-8\"]",
        "\xef\xbb\xbf[\"bom\"]",
        R"(["trailing \)",
        R"(["a"]x)",
        R"([)",
    };
    // Every list file in the :/content/lists resource folder is added to the cases.
    for (const QFileInfo& file : QDir(QStringLiteral(":/content/lists")).entryInfoList()) {
        QFile list(file.filePath());
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        lists << list.readAll();
    }
    // Requiring more than 40 lists stops the loop below from passing with nothing to check if the
    // resources were not built in.
    ASSERT_GT(lists.size(), 40);
    for (const QByteArray& json : lists) {
        EXPECT_EQ(model::ContentLoader::parseList(json), asTheJsonReaderReadsIt(json))
            << json.toStdString();
    }
}

TEST(ContentLoader, TextsGetCrLfLineBreaks) {
    // A bare \n becomes \r\n, and an existing \r\n is not doubled.
    EXPECT_EQ(model::ContentLoader::parseText("a\nб\r\nc"), QStringLiteral("a\r\nб\r\nc"));
}

TEST(ContentLoader, PictureSizeComesFromThePngHeader) {
    // The 24 bytes are the PNG signature, the IHDR length and type, then a big-endian width of
    // 0x64 (100 pixels) and height of 0x32 (50 pixels).
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x32", 24);
    const model::Picture picture = model::ContentLoader::pictureFromPng("p", png);
    // 100 px gives 1500 twips and 50 px gives 750, so each pixel counts as 15 twips.
    EXPECT_EQ(picture.widthTwips, 1500);
    EXPECT_EQ(picture.heightTwips, 750);
    // A header cut to 20 bytes, which lacks the height, or a wrong signature gives an empty
    // picture.
    EXPECT_TRUE(model::ContentLoader::pictureFromPng("p", png.left(20)).isEmpty());
    EXPECT_TRUE(model::ContentLoader::pictureFromPng("p", QByteArray(24, 'x')).isEmpty());
}

TEST(ContentLoader, FillsTablesFromAFolderAndLeavesMissingOnesEmpty) {
    QTemporaryDir dir;
    writeFile(dir.filePath("lists/Wremena_2.json"), R"([" caption", "10"])");
    writeFile(dir.filePath("lists/List_font.json"), R"(["10", "12"])");
    writeFile(dir.filePath("texts/Podtochki_1.txt"), "ред\nред");
    // A file that is not JSON must load as an empty list, not stop the load.
    writeFile(dir.filePath("lists/Spi_GR_0.json"), "not json");
    writeFile(dir.filePath("texts/Dopyln_M_2.txt"), "");
    writeFile(dir.filePath("texts/Glos_3.txt"), "term");
    model::Tables tables;
    model::ContentLoader(dir.path()).load(tables);
    // A text is read when first asked for; whether there is one is known before.
    EXPECT_TRUE(tables.ofDulem_Dis.Dopyln_M(2).isEmpty());
    EXPECT_TRUE(tables.ofDulem_Dis.Dopyln_M(3).isEmpty());
    EXPECT_FALSE(tables.ofDulem_Glos.Glos(3).isEmpty());
    // Rewriting the file after load and reading the new text proves the content is read on first
    // value(), not at load.
    writeFile(dir.filePath("texts/Glos_3.txt"), "the term's definition");
    EXPECT_EQ(tables.ofDulem_Glos.Glos(3).value(), QStringLiteral("the term's definition"));
    // Once set, a text keeps the set value and is not read from disk again.
    tables.ofDulem_Glos.Glos(3).setValue(QStringLiteral("set"));
    EXPECT_EQ(tables.ofDulem_Glos.Glos(3).value(), QStringLiteral("set"));
    EXPECT_EQ(tables.ofDulem_Glos.Wremena(2).entry(1), QStringLiteral("10"));
    EXPECT_EQ(tables.ofDulem_Zad.List_font.count(), 2);
    // Loaded texts get CRLF line breaks like those parsed directly.
    EXPECT_EQ(tables.ofDulem_Dis.Podtochki(1).value(), QStringLiteral("ред\r\nред"));
    EXPECT_EQ(tables.ofDulem_Gra.Spi_GR(0).count(), 0);
    // Wremena(1) has no file, so it stays an empty list.
    EXPECT_EQ(tables.ofDulem_Glos.Wremena(1).count(), 0);
}

}  // namespace
