// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped lesson as the program loads it: the shape that the screens
// rely on (counts, index meanings, quoted entries, line ranges, pictures).

#include "content_loader.h"
#include "numbers.h"
#include "tables.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qt_print.h"

namespace {

// Loads the shipped lesson once, on the first call, into a heap object that is never freed, so
// every test in this file reads the same tables and none may change them.
const model::Tables& shipped() {
    static const model::Tables* tables = [] {
        auto* t = new model::Tables;
        model::ContentLoader().load(*t);
        return t;
    }();
    return *tables;
}

// Reads the leading number of entry i through model::leadingNumber and narrows it to int, so the
// screens' numeric entries can be compared as numbers.
int number(const model::List& list, int i) {
    return static_cast<int>(model::leadingNumber(list.entry(i)));
}

// Entries 1 to the end of a list whose entry 0 is a caption.
QStringList afterCaption(const model::List& list) {
    // mid(1) drops only entry 0, so an empty list or a caption-only list gives an empty list.
    return list.entries().mid(1);
}

// Builds count decimal strings spaced by step, e.g. numbersFrom(10, 2, 3) gives "10", "12", "14";
// a count of 0 gives an empty list.
QStringList numbersFrom(int first, int step, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) {
        out << QString::number(first + i * step);
    }
    return out;
}

// Tasks 1 to kTasks must have content and every later task list must be empty; kPictures is the
// count of Grafika_G pictures that must exist and fit the task field.
constexpr int kTasks = 15;
constexpr int kPictures = 23;
// Picture fields in twips: the lesson screen's and the tasks screen's.
constexpr double kLessonFieldWidth = 1545, kLessonFieldHeight = 2160;
// The task field, less its frame, bounds every picture; the lesson field is the one the
// Grafika_W(2) picture must reach.
constexpr double kTaskFieldWidth = 3300, kTaskFieldHeight = 2580;

TEST(ShippedLesson, PlanAndItsTextLengths) {
    const auto& dis = shipped().ofDulem_Dis;
    EXPECT_EQ(dis.Plan_Dulem(0).entries(), QStringList({"Рекурсия", "001 1. Определение ",
                                                        "002 2. Ограничения", "003 3. Пример"}));
    // The lengths set the reading times: 2405 characters at rate 5 give 122.25 s.
    EXPECT_EQ(dis.Podtochki(1).value().size(), 2405);
    EXPECT_EQ(dis.Podtochki(2).value().size(), 6497);
    EXPECT_EQ(dis.Podtochki(3).value().size(), 2016);
    // The texts break lines with CRLF; the next check fails on any LF that follows a character
    // other than CR, though an LF as the very first character would not match.
    EXPECT_TRUE(dis.Podtochki(1).value().contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(dis.Podtochki(1).value().contains(QRegularExpression("[^\r]\n")));
    // Every point from 4 up to the end of the store must be blank after trimming, so only points 1
    // to 3 hold text.
    for (int i = 4; i < dis.Podtochki.size(); ++i) {
        EXPECT_EQ(dis.Podtochki(i).value().trimmed(), QString()) << "point " << i;
    }
}

TEST(ShippedLesson, InformationAndAuthorsPages) {
    const auto& dis = shipped().ofDulem_Dis;
    const QStringList headings = {
        "ДОПЪЛНИТЕЛНО",
        "Използвана литература",
        "УЧЕБНА ПРОГРАМА ПО ИНФОРМАТИКА  ЗА ІХ КЛАС профилирана подготовка",
        "Продължителност на урока",
        "Цел на урока: основна и второстепенни - формирани са от действащите в момента ДОИ на МОН",
        "Осъществени междупредметни връзки:",
        "Вътрешнопредметни връзки - формират се от преподавателя съобразно нивото на усвояване.",
        "Необходима техника/пособия:",
        "Ход на урока"};
    // Page 0 is empty; pages 1 to 9 each start with the heading at headings[k - 1], taken as the
    // text before the first CRLF. If a page has no CRLF, section returns the whole page, and the
    // heading check then fails.
    EXPECT_EQ(dis.Dopyln_M(0).value(), QString());
    for (int k = 1; k <= 9; ++k) {
        const QString firstLine = dis.Dopyln_M(k).value().section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_EQ(firstLine, headings[k - 1]) << "page " << k;
        // More than 300 characters means the page has a body and not just its heading.
        EXPECT_GT(dis.Dopyln_M(k).value().size(), 300) << "page " << k;
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GT(dis.Reklama_Par(k).value().size(), 300) << "authors' page " << k;
    }
}

TEST(ShippedLesson, GlossaryTermsAndDefinitions) {
    const auto& glos = shipped().ofDulem_Glos;
    const model::List& terms = glos.glos_All(0);
    // 24 entries are the caption and 23 terms, matching Glos(1) to Glos(23) read below.
    ASSERT_EQ(terms.count(), 24);
    for (const char* quoted : {"аритметични операции", "break", "цикъл for", "алгоритъм на Евклид",
                               "рекурсия - стринг"}) {
        EXPECT_TRUE(afterCaption(terms).contains(QString::fromUtf8(quoted))) << quoted;
    }
    // removeDuplicates works on the temporary copy and returns how many it dropped, so 0 means no
    // term is listed twice.
    EXPECT_EQ(afterCaption(terms).removeDuplicates(), 0);
    for (int i = 1; i <= 23; ++i) {
        const qsizetype length = glos.Glos(i).value().size();
        EXPECT_GE(length, 200) << terms.entry(i).toStdString();
        EXPECT_LE(length, 1900) << terms.entry(i).toStdString();
    }
}

TEST(ShippedLesson, TaskIndexAndLineRanges) {
    const auto& zad = shipped().ofDulem_Zad;
    // Entry 0 is "15", then labels "01 " to "19 " zero-padded with a trailing blank, then "20"
    // with none; n = 7 gives "07 ".
    QStringList labels = {"15"};
    for (int n = 1; n <= 20; ++n) {
        labels << (n < 20 ? QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'))
                          : QStringLiteral("20"));
    }
    EXPECT_EQ(zad.Uslowie_L(0).entries(), labels);
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(zad.Redowe_L(k).count(), 40) << "Redowe_L(" << k << ")";
    }
    // Every task must keep the layout the condition reader relies on: a hint at entry 0, a blank
    // entry 1, the condition starting at entry 2, and an author's solution starting later and
    // present in the list.
    for (int n = 1; n <= kTasks; ++n) {
        const model::List& lines = zad.Uslowie_L(n);
        const int first = number(zad.Redowe_L(1), n);
        const int solution = number(zad.Redowe_L(2), n);
        EXPECT_GE(lines.count(), 4) << "task " << n;
        EXPECT_LE(lines.count(), 41) << "task " << n;
        EXPECT_FALSE(lines.entry(0).isEmpty()) << "task " << n << " has no hint";
        EXPECT_EQ(lines.entry(1), QString()) << "task " << n;
        EXPECT_EQ(first, 2) << "task " << n;
        EXPECT_GT(solution, first) << "task " << n;
        EXPECT_FALSE(lines.entry(first).isEmpty()) << "task " << n;
        EXPECT_GT(lines.count(), solution) << "task " << n << " has no author's solution";
    }
    // Tasks past kTasks up to the store's size hold no lines at all.
    for (int n = kTasks + 1; n < zad.Uslowie_L.size(); ++n) {
        EXPECT_EQ(zad.Uslowie_L(n).count(), 0) << "task " << n;
    }
}

TEST(ShippedLesson, TaskOneAndTaskElevenAsTheScreensExpect) {
    const auto& zad = shipped().ofDulem_Zad;
    const model::List& one = zad.Uslowie_L(1);
    EXPECT_EQ(number(zad.Redowe_L(1), 1), 2);
    EXPECT_EQ(number(zad.Redowe_L(2), 1), 11);
    EXPECT_EQ(one.count(), 41);  // the solution is entries 11 to 40
    for (int j = 2; j <= 5; ++j) {
        EXPECT_FALSE(one.entry(j).isEmpty()) << "line " << j;
    }
    for (int j = 6; j <= 10; ++j) {
        EXPECT_EQ(one.entry(j), QString()) << "line " << j;
    }
    EXPECT_EQ(number(zad.Redowe_L(1), 11), 2);
    EXPECT_EQ(number(zad.Redowe_L(2), 11), 14);
    EXPECT_FALSE(zad.Uslowie_L(11).entry(13).isEmpty());
}

TEST(ShippedLesson, TimesLevelsAndTypes) {
    const auto& w = shipped().ofDulem_Glos.Wremena;
    EXPECT_EQ(w(0).count(), 40);
    // 40 entries are the caption, "5", and 38 numbers from 86 to 123.
    EXPECT_EQ(afterCaption(w(0)), QStringList({"5"}) + numbersFrom(86, 1, 38));

    EXPECT_EQ(w(1).count(), 40);
    EXPECT_EQ(w(1).entries().mid(1, 3), QStringList({"20", "3000", "3100"}));
    EXPECT_EQ(w(1).entry(39), QStringLiteral("10200"));
    // The loop compares each entry n with n + 1 for n from 2 to 38, so entries 2 to 39 rise
    // strictly up to "10200". Entry 1 is fixed at "20" separately.
    for (int n = 2; n < 39; ++n) {
        EXPECT_LT(number(w(1), n), number(w(1), n + 1)) << "task " << n;
    }

    EXPECT_EQ(w(2).entry(0), QStringLiteral(" Време за разглеждане на точка от урока"));
    // After the caption come 23 values from 10 to 54 in steps of 2.
    EXPECT_EQ(afterCaption(w(2)), numbersFrom(10, 2, 23));

    // A caption and one level per task for tasks 1 to 20; each level must lie between 1 and 4.
    EXPECT_EQ(w(4).count(), 21);
    EXPECT_EQ(w(4).entries().mid(1, 5), QStringList({"1", "1", "1", "3", "2"}));
    for (int n = 1; n <= 20; ++n) {
        EXPECT_GE(number(w(4), n), 1) << "task " << n;
        EXPECT_LE(number(w(4), n), 4) << "task " << n;
    }

    EXPECT_EQ(w(6).count(), 21);
    EXPECT_EQ(w(6).entries().mid(1, 3), QStringList({"работа с числа", "наредба - Ханойски кули",
                                                     "търсене минимален елемент"}));
    // No kind of solution from entry 1 on may be an empty string.
    EXPECT_FALSE(afterCaption(w(6)).contains(QString()));

    // 16 values from 10 to 40 in steps of 2, with no caption.
    EXPECT_EQ(shipped().ofDulem_Zad.List_font.entries(), numbersFrom(10, 2, 16));
}

// Everything the lesson shows in words: the plan, the information and authors'
// pages, the glossary, the tasks' lines and the names of terms and kinds of
// solution, each with where it comes from. Headings and entries that the
// program is known by keep their shipped wording and are left out.
std::vector<std::pair<std::string, QString>> shownWords() {
    // These strings are cut out before the checks because their shipped wording would fail them:
    // „наредба - Ханойски кули“ has a blank hyphen before Cyrillic, „рекурсия - стринг“ uses the
    // avoided term, and the syllabus heading has a double blank.
    static const QStringList keptAsShipped = {
        QStringLiteral("Цел на урока: основна и второстепенни - формирани са от действащите в "
                       "момента ДОИ на МОН"),
        QStringLiteral("Вътрешнопредметни връзки - формират се от преподавателя съобразно нивото "
                       "на усвояване."),
        QStringLiteral("УЧЕБНА ПРОГРАМА ПО ИНФОРМАТИКА  ЗА ІХ КЛАС профилирана подготовка"),
        QStringLiteral("наредба - Ханойски кули"), QStringLiteral("рекурсия - стринг")};
    const model::Tables& t = shipped();
    std::vector<std::pair<std::string, QString>> words;
    // The text is taken by value, so remove strips every occurrence of each kept string from this
    // copy only; where labels the source in failure messages.
    const auto add = [&](const std::string& where, QString text) {
        for (const QString& kept : keptAsShipped) {
            text.remove(kept);
        }
        words.emplace_back(where, text);
    };
    const auto& dis = t.ofDulem_Dis;
    for (int i = 1; i <= 3; ++i) {
        add("Podtochki(" + std::to_string(i) + ")", dis.Podtochki(i).value());
        add("Reklama_Par(" + std::to_string(i) + ")", dis.Reklama_Par(i).value());
    }
    for (int k = 1; k <= 9; ++k) {
        add("Dopyln_M(" + std::to_string(k) + ")", dis.Dopyln_M(k).value());
    }
    const auto& glos = t.ofDulem_Glos;
    for (int i = 1; i <= 23; ++i) {
        add("Glos(" + std::to_string(i) + ")", glos.Glos(i).value());
    }
    // Captions are dropped and entries joined with LF, so patterns see one entry per line.
    add("glos_All(0)", afterCaption(glos.glos_All(0)).join(u'\n'));
    add("Wremena(6)", afterCaption(glos.Wremena(6)).join(u'\n'));
    for (int n = 1; n <= kTasks; ++n) {
        add("Uslowie_L(" + std::to_string(n) + ")",
            t.ofDulem_Zad.Uslowie_L(n).entries().join(u'\n'));
    }
    return words;
}

// A blank hyphen between words is a dash („диаметри – най-големият“); a minus
// stands between operands (n - 1, 2^n - 1) and is left alone.
TEST(ShippedLesson, ADashWhereTheTextNeedsOne) {
    // The first branch matches " - " between any non-blank and a Cyrillic letter, the second
    // matches it after a Cyrillic letter. So "n - 1" and "2^n - 1" pass, while "кули - а" or "x -
    // б" fail.
    static const QRegularExpression hyphenAsDash(
        QStringLiteral("(?<=\\S) - (?=\\p{Cyrillic})|(?<=\\p{Cyrillic}) - "));
    for (const auto& [where, text] : shownWords()) {
        const QRegularExpressionMatch m = hyphenAsDash.match(text);
        // capturedStart is -1 when nothing matched; qMax keeps mid's start at 0 or above, and the
        // message shows up to 40 characters around the match.
        EXPECT_FALSE(m.hasMatch())
            << where << ": „" << text.mid(qMax(0, m.capturedStart() - 20), 40).toStdString() << "“";
    }
}

// One word for one thing in the lesson's own vocabulary: a teacher reading
// „упътване“ here and „подсказка“ there would ask whether they differ.
TEST(ShippedLesson, OneTermForOneConcept) {
    // Each avoided pattern is a regex alternation matched case-insensitively; used only names the
    // preferred word in the failure message.
    static const struct {
        const char* avoided;
        const char* used;
        bool proseOnly;  // code and formulas line up with blanks
    } glossary[] = {
        {"упътван|указани", "подсказка", false},
        {"стринг", "низ", false},
        {"сложност|трудност", "ниво (на задача)", false},
        {"обявява|обявен|обяви", "декларира", false},
        {"тип(а)? (на )?решени", "вид на решението", false},
        {"internet", "Интернет", false},
        {"  ", "един интервал", true},
    };
    // Removes each line that starts with a blank or holds ;, {, }, = or //, so the double-blank
    // rule skips indented code such as "    return n;" and aligned formulas.
    static const QRegularExpression codeOrFormula(QStringLiteral("^(\\s.*|.*[;{}=].*|.*//.*)$"),
                                                  QRegularExpression::MultilineOption);
    for (const auto& term : glossary) {
        const QRegularExpression avoided(QString::fromUtf8(term.avoided),
                                         QRegularExpression::CaseInsensitiveOption);
        for (const auto& [where, text] : shownWords()) {
            QString prose = text;
            if (term.proseOnly) {
                prose.remove(codeOrFormula);
            }
            const QRegularExpressionMatch m = avoided.match(prose);
            EXPECT_FALSE(m.hasMatch())
                << where << ": „" << prose.mid(qMax(0, m.capturedStart() - 20), 40).toStdString()
                << "“, the lesson says " << term.used;
        }
    }
}

TEST(ShippedLesson, EveryPictureNumberNamesAPicture) {
    const auto& gra = shipped().ofDulem_Gra;
    for (int p = 1; p <= kPictures; ++p) {
        EXPECT_FALSE(gra.Grafika_G(p).isEmpty()) << "picture " << p;
    }
    EXPECT_TRUE(gra.Grafika_W(1).isEmpty());
    EXPECT_FALSE(gra.Grafika_W(2).isEmpty());
    EXPECT_TRUE(gra.Grafika_W(3).isEmpty());
    EXPECT_EQ(gra.Spi_GR(2).entry(0), QStringLiteral("KRAG4"));
    // All 36 entries of Spi_GR(3) are "0".
    EXPECT_EQ(gra.Spi_GR(3).entries(), QStringList(36, QStringLiteral("0")));

    // In each Spi_GR list, entries 1 to 35 numbered 1 or more must name an existing, non-empty
    // picture. The ASSERT stops the test before a missing number is looked up. For list 0, entries
    // 1 to 23 numbered below 1 are counted, and at least one must exist.
    int termsWithoutPicture = 0;
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(gra.Spi_GR(k).count(), 36) << "Spi_GR(" << k << ")";
        for (int i = 1; i < gra.Spi_GR(k).count(); ++i) {
            const int p = number(gra.Spi_GR(k), i);
            if (p >= 1) {
                ASSERT_TRUE(gra.Grafika_G.has(p)) << "Spi_GR(" << k << ") entry " << i;
                EXPECT_FALSE(gra.Grafika_G(p).isEmpty()) << "Spi_GR(" << k << ") entry " << i;
            } else if (k == 0 && i <= 23) {
                ++termsWithoutPicture;
            }
        }
    }
    EXPECT_GT(termsWithoutPicture, 0);
}

// Every lesson picture is shown whole in the tasks screen's picture field at
// its design size, inside the field's frame; only the picture of the page
// „За урока“ needs the full-size window.
TEST(ShippedLesson, EveryLessonPictureFitsThePictureField) {
    const auto& gra = shipped().ofDulem_Gra;
    // The frame takes 60 twips off each side length, leaving 3240 by 2520 twips for a task-field
    // picture.
    constexpr double kFrameTwips = 2 * 2 * 15;
    for (int p = 1; p <= kPictures; ++p) {
        const model::Picture& pic = gra.Grafika_G(p);
        EXPECT_LE(pic.widthTwips, kTaskFieldWidth - kFrameTwips) << "picture " << p;
        EXPECT_LE(pic.heightTwips, kTaskFieldHeight - kFrameTwips) << "picture " << p;
    }
    const model::Picture& about = gra.Grafika_W(2);
    // Either dimension reaching the lesson field's size is enough for the test to pass.
    EXPECT_TRUE(about.widthTwips >= kLessonFieldWidth || about.heightTwips >= kLessonFieldHeight);
}

TEST(ShippedLesson, WorkingListsAndSwitchesAsShipped) {
    const model::Tables& t = shipped();
    // 39 entries hold switches 1 to 38, each off as shipped.
    EXPECT_EQ(t.Otgowori(2).count(), 39);
    for (int k = 1; k <= 38; ++k) {
        EXPECT_EQ(model::switchFromOtgowori(t, k), 0) << "switch " << k;
    }
    // The tasks screen's copy of the switches: every switch off until the
    // configuration file rebuilds it.
    EXPECT_EQ(t.ofDulem_n.List_Un(4).count(), 99);
    for (int k = 1; k <= 98; ++k) {
        EXPECT_EQ(model::switchFromListUn(t, k), 0) << "switch " << k;
    }
    EXPECT_EQ(t.ofDulem_n.List_Un(2).count(), 19);
    // List_Un(3) ships as 98 empty strings, one per answer slot.
    EXPECT_EQ(t.ofDulem_n.List_Un(3).entries(), QStringList(98, QString()));
}

TEST(ShippedLesson, SelectionRecordLessonDataAndLevelWindowLists) {
    const model::Tables& t = shipped();
    const model::List& selection = t.ofDulem.List_Ur(1);
    // Six entries: a non-empty caption and five values, all "0" except the fourth, which is "12".
    ASSERT_EQ(selection.count(), 6);
    EXPECT_FALSE(selection.entry(0).isEmpty());
    EXPECT_EQ(afterCaption(selection), QStringList({"0", "0", "0", "12", "0"}));

    const model::List& data = t.ofDulem.List_Ur(3);
    // Only entries 1, 3 and 10 of the 15 are pinned to their shipped values.
    ASSERT_EQ(data.count(), 15);
    EXPECT_EQ(data.entry(1), QStringLiteral("pr"));
    EXPECT_EQ(data.entry(3), QStringLiteral("96"));
    EXPECT_EQ(data.entry(10), QStringLiteral("2009/10/28"));

    // The level and type lists hold only their captions until the window opens.
    for (int k : {3, 5}) {
        // A count of 1 with a non-empty entry 0 means only the caption is present.
        EXPECT_EQ(t.ofDulem_Glos.Wremena(k).count(), 1) << "Wremena(" << k << ")";
        EXPECT_FALSE(t.ofDulem_Glos.Wremena(k).entry(0).isEmpty()) << "Wremena(" << k << ")";
    }
}

}  // namespace
