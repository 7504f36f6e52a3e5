// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_reader.h"

#include "config_record.h"
#include "numbers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "qt_print.h"

namespace {

// "KRAG4" as the file stores it: each code XOR its position's key byte
// (92, 93, ... for positions 1, 2, ...). Written out here so that a change
// of the key constants, which would orphan every teacher's file, fails.
const QByteArray kScrambledKrag4("\x17\x0f\x1f\x18\x54", 5);

// A configuration file assembled byte by byte at the documented offsets,
// independently of the record type and of the teacher's tool.
class FileBytes {
  public:
    // Six records of 100 bytes each, all zero at the start; 600 is the one length the reader
    // accepts, as the 599- and 601-byte cases show.
    FileBytes() : m_bytes(600, '\0') {}

    // Stores the record's i-th 16-bit value lowest byte first at offset 2 * i, so values 0 to 39
    // fill bytes 0 to 79. For example, record 2 value 3 lands at file bytes 106 and 107, and -13
    // is written as F3 FF.
    FileBytes& value(int record, int i, qint16 v) {
        put(at(record) + 2 * i, static_cast<quint16>(v), 2);
        return *this;
    }
    // The record's 32-bit number follows the forty values at offset 80, also lowest byte first;
    // record 4's date 20091028 occupies file bytes 380 to 383.
    FileBytes& number(int record, qint32 n) {
        put(at(record) + 80, static_cast<quint32>(n), 4);
        return *this;
    }
    // Offset 84 holds the text's length byte and the scrambled codes start at 85. The length is
    // set apart from the codes so that cases can make the two disagree, as with 4 or 255 over five
    // codes.
    FileBytes& text(int record, quint8 length, const QByteArray& codes) {
        m_bytes[at(record) + 84] = static_cast<char>(length);
        m_bytes.replace(at(record) + 85, codes.size(), codes);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

  private:
    // Records are numbered from 1: record 1 starts at byte 0 and record 6 at byte 500.
    static int at(int record) { return 100 * (record - 1); }
    void put(int offset, quint32 v, int size) {
        for (int b = 0; b < size; ++b) {
            m_bytes[offset + b] = static_cast<char>((v >> (8 * b)) & 0xff);
        }
    }
    QByteArray m_bytes;
};

// The classroom setup: switches 1 to 40 on except 2 (Values 3 and 2 test
// that only bit 0 counts), 20 tasks with 15 listed, version 96.
FileBytes classroomFile() {
    // Record 1 holds the switches, record 2 the levels cycling 1 to 4, records 3 and 4 the
    // counting values 100 + i and 1000 + i, and record 5 a constant 5. The four numbers give the
    // tasks kept, the tasks listed, the version and the date, and record 4 also carries the
    // identity text.
    FileBytes f;
    for (int i = 0; i < 40; ++i) {
        f.value(1, i, i == 1 ? 2 : 3);
        f.value(2, i, static_cast<qint16>(1 + i % 4));
        f.value(3, i, static_cast<qint16>(100 + i));
        f.value(4, i, static_cast<qint16>(1000 + i));
        f.value(5, i, 5);
    }
    f.number(1, 20).number(2, 15).number(3, 96).number(4, 20091028);
    f.text(4, 5, kScrambledKrag4);
    return f;
}

// Puts each number from `from` to `to` into pattern's %1 as two zero-padded digits, e.g.
// numbered(1, 3, "%1 ") gives "01 ", "02 " and "03 "; the list is empty when from exceeds to.
QStringList numbered(int from, int to, const QString& pattern) {
    QStringList out;
    for (int i = from; i <= to; ++i) {
        out.append(pattern.arg(i, 2, 10, QLatin1Char('0')));
    }
    return out;
}

// The tables the reader touches, in the shape of the shipped lesson.
void fillLesson(model::Tables& t, int tasks = 20) {
    t.ofDulem_Gra.Spi_GR(2).assign({QStringLiteral("KRAG4")});
    t.ofDulem_Zad.Uslowie_L(0).assign(QStringList{QStringLiteral("15")} +
                                      numbered(1, tasks, QStringLiteral("%1 ")));
    t.ofDulem_Glos.Wremena(4).assign(QStringList{QStringLiteral("level")} +
                                     QStringList(20, QStringLiteral("1")));
    t.ofDulem_Glos.Wremena(0).assign(QStringList(40, QStringLiteral("5")));
    t.ofDulem_Glos.Wremena(1).assign(QStringList(40, QStringLiteral("20")));
    t.ofDulem_Glos.Wremena(2).assign(QStringList(24, QStringLiteral("10")));
    // Plan entries 1 to 3 are points. Only points 1 and 2 get texts, of 2405 and 6497 characters,
    // which the reader turns into 122.25 and 326.85, while point 3 has none.
    t.ofDulem_Dis.Plan_Dulem(0).assign({QStringLiteral("Рекурсия"), QStringLiteral("001 1. А"),
                                        QStringLiteral("002 2. Б"), QStringLiteral("003 3. В")});
    t.ofDulem_Dis.Podtochki(1).setValue(QString(2405, u'ж'));
    t.ofDulem_Dis.Podtochki(2).setValue(QString(6497, u'ж'));
    t.Otgowori(2).assign(QStringList{QStringLiteral("caption")} +
                         QStringList(38, QStringLiteral("0 - ")));
    // Entries 1, 3 and 10 are the ones the tests expect the reader to overwrite with the identity,
    // the version and the date.
    t.ofDulem.List_Ur(3).assign({QStringLiteral(" data"), QStringLiteral("pr"), QString(),
                                 QStringLiteral("96"), QString(), QString(), QString(), QString(),
                                 QString(), QString(), QStringLiteral("2009/10/28")});
}

// Every table the reader may write.
std::vector<QStringList> snapshot(const model::Tables& t) {
    // List_Ur(3) must stay last, because the ForeignIdentity check in EdgeCases reaches its
    // identity entry through back().
    return {t.Otgowori(2).entries(),
            t.ofDulem_n.List_Un(4).entries(),
            t.ofDulem_n.List_Un(1).entries(),
            t.ofDulem_Zad.Uslowie_L(0).entries(),
            t.ofDulem_Glos.Wremena(0).entries(),
            t.ofDulem_Glos.Wremena(1).entries(),
            t.ofDulem_Glos.Wremena(2).entries(),
            t.ofDulem_Glos.Wremena(4).entries(),
            t.ofDulem.List_Ur(3).entries()};
}

TEST(ConfigReader, ClassroomFileIsDistributedIntoTheTables) {
    model::Tables t;
    fillLesson(t);
    const files::ConfigReading r = files::readConfig(classroomFile().bytes(), t);

    EXPECT_EQ(r.verdict, files::ConfigVerdict::Accepted);
    EXPECT_EQ(r.message(), files::ConfigMessage::None);
    // There are 41 entries: the caption plus one per switch. Switch 1 (value 3) reads 1 and switch
    // 2 (value 2) reads 0, since only bit 0 counts.
    EXPECT_EQ(t.Otgowori(2).count(), 41);
    EXPECT_EQ(t.Otgowori(2).entry(0), QStringLiteral("caption"));
    EXPECT_EQ(t.Otgowori(2).entry(1), QStringLiteral("1"));
    EXPECT_EQ(t.Otgowori(2).entry(2), QStringLiteral("0"));
    EXPECT_EQ(t.Otgowori(2).entry(40), QStringLiteral("1"));
    // List_Un(4) mirrors the switches, with a blank in place of the caption.
    EXPECT_EQ(t.ofDulem_n.List_Un(4).entries(),
              QStringList{QStringLiteral(" ")} + t.Otgowori(2).entries().mid(1));

    // Entry 0 keeps the file's listed count 15, and 20 task entries follow. List_Un(1) names only
    // the first 15, and the caption counts the 20 - 15 = 5 left over.
    EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).count(), 21);
    EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).entry(0), QStringLiteral("15"));
    EXPECT_EQ(t.ofDulem_n.List_Un(1).entries(), numbered(1, 15, QStringLiteral("%1 ")));
    EXPECT_EQ(r.extraTasksCaption, QStringLiteral("+ 5 задачи"));

    // Per-task values land one entry past their index: level index 3 is 1 + 3 % 4 = 4 at entry 4,
    // record 3 index 19 is 119 at entry 20, and record 4 index 0 is 1000 at entry 1.
    EXPECT_EQ(t.ofDulem_Glos.Wremena(4).entry(4), QStringLiteral("4"));
    EXPECT_EQ(t.ofDulem_Glos.Wremena(0).entry(20), QStringLiteral("119"));
    EXPECT_EQ(t.ofDulem_Glos.Wremena(1).entry(1), QStringLiteral("1000"));
    // Beyond the 20 tasks the per-task lists keep what they had.
    EXPECT_EQ(t.ofDulem_Glos.Wremena(0).entry(21), QStringLiteral("5"));
    EXPECT_EQ(t.ofDulem_Glos.Wremena(4).count(), 21);

    EXPECT_EQ(t.ofDulem.List_Ur(3).entry(1), QStringLiteral("KRAG4"));
    // Version and date get a leading blank when non-negative, as the negative-version edge case
    // contrasts.
    EXPECT_EQ(t.ofDulem.List_Ur(3).entry(3), QStringLiteral(" 96"));
    EXPECT_EQ(t.ofDulem.List_Ur(3).entry(10), QStringLiteral(" 20091028"));

    // Points 1 and 2 take values computed from their text lengths; point 3, which has no text,
    // reads 2, and entry 4, past the plan's points, keeps its 10.
    EXPECT_EQ(t.ofDulem_Glos.Wremena(2).entry(1), QStringLiteral("122.25"));
    EXPECT_EQ(t.ofDulem_Glos.Wremena(2).entry(2), QStringLiteral("326.85"));
    EXPECT_EQ(t.ofDulem_Glos.Wremena(2).entry(3), QStringLiteral("2"));   // a point without text
    EXPECT_EQ(t.ofDulem_Glos.Wremena(2).entry(4), QStringLiteral("10"));  // not a point
}

// check may be null, and then the verdict and the loop's table comparisons are all that the case
// asserts.
struct EdgeCase {
    const char* name;
    std::function<QByteArray()> bytes;
    files::ConfigVerdict verdict;
    std::function<void(const model::Tables&, const files::ConfigReading&)> check;
};

TEST(ConfigReader, EdgeCases) {
    using files::ConfigVerdict;
    // Builds a case from the classroom file with only the tasks kept and the tasks listed
    // replaced.
    const auto withTasks = [](qint32 kept, qint32 listed) {
        return [=] { return classroomFile().number(1, kept).number(2, listed).bytes(); };
    };
    const auto taskIndexCount = [](int expected) {
        return [=](const model::Tables& t, const files::ConfigReading&) {
            EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).count(), expected);
        };
    };
    const EdgeCase cases[] = {
        {"599 bytes", [] { return classroomFile().bytes().left(599); }, ConfigVerdict::WrongLength,
         nullptr},
        {"601 bytes", [] { return classroomFile().bytes() + '\0'; }, ConfigVerdict::WrongLength,
         nullptr},
        {"empty", [] { return QByteArray(); }, ConfigVerdict::WrongLength, nullptr},
        {"identity in other case",
         [] { return classroomFile().text(4, 5, QByteArray("\x37\x2f\x3f\x38\x54", 5)).bytes(); },
         ConfigVerdict::ForeignIdentity,
         [](const model::Tables& t, const files::ConfigReading& r) {
             // The identity comparison is case-sensitive: the lowercase text is refused, yet it is
             // still copied into List_Ur(3) entry 1.
             EXPECT_EQ(r.identity, QStringLiteral("krag4"));
             EXPECT_EQ(t.ofDulem.List_Ur(3).entry(1), QStringLiteral("krag4"));
         }},
        {"identity cut short by its length byte",
         [] { return classroomFile().text(4, 4, kScrambledKrag4).bytes(); },
         ConfigVerdict::ForeignIdentity,
         [](const model::Tables& t, const files::ConfigReading&) {
             // A length byte of 4 descrambles only "KRAG", which no longer matches the lesson's
             // "KRAG4".
             EXPECT_EQ(t.ofDulem.List_Ur(3).entry(1), QStringLiteral("KRAG"));
         }},
        {"length byte above 15 reads 15",
         [] { return classroomFile().text(4, 255, kScrambledKrag4).bytes(); },
         ConfigVerdict::ForeignIdentity,
         [](const model::Tables& t, const files::ConfigReading&) {
             // The length is capped at 15, so 15 characters are read, the five codes plus ten zero
             // bytes, and the longer text no longer equals KRAG4.
             EXPECT_EQ(t.ofDulem.List_Ur(3).entry(1).size(), 15);
             EXPECT_TRUE(t.ofDulem.List_Ur(3).entry(1).startsWith(QStringLiteral("KRAG4")));
         }},
        {"task number at the task count", withTasks(20, 15), ConfigVerdict::Accepted,
         taskIndexCount(21)},
        {"task number above the task count", withTasks(35, 15), ConfigVerdict::Accepted,
         taskIndexCount(21)},
        {"task number 0 keeps entry 0 only", withTasks(0, 15), ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading& r) {
             // With no task kept, only the listed count survives in entry 0. Listed 15 is clamped
             // to the 0 tasks kept, so nothing is listed and the caption shows 0.
             EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).entries(), QStringList{QStringLiteral("15")});
             EXPECT_EQ(t.ofDulem_n.List_Un(1).count(), 0);
             EXPECT_EQ(r.extraTasksCaption, QStringLiteral("+ 0 задачи"));
             EXPECT_EQ(t.ofDulem_Glos.Wremena(4).entry(1), QStringLiteral("1"));  // untouched
         }},
        {"negative task number keeps no task", withTasks(-7, 15), ConfigVerdict::Accepted,
         taskIndexCount(1)},
        {"fewer tasks: values of dropped tasks are ignored", withTasks(10, 4),
         ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading& r) {
             // With ten tasks kept, entries 1 to 10 are rewritten. Entry 10 gets index 9's 109,
             // while entry 11 keeps the old 5 and level entry 11 its old 1; 10 - 4 = 6 tasks are
             // extra.
             EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).count(), 11);
             EXPECT_EQ(t.ofDulem_Glos.Wremena(0).entry(10), QStringLiteral("109"));
             EXPECT_EQ(t.ofDulem_Glos.Wremena(0).entry(11), QStringLiteral("5"));
             EXPECT_EQ(t.ofDulem_Glos.Wremena(4).entry(11), QStringLiteral("1"));
             EXPECT_EQ(r.extraTasksCaption, QStringLiteral("+ 6 задачи"));
         }},
        {"listed above the tasks kept lists them all", withTasks(12, 30), ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading& r) {
             // Listed 30 is clamped to the 12 tasks kept for List_Un(1) and for the caption, yet
             // entry 0 stores the file's own 30.
             EXPECT_EQ(t.ofDulem_n.List_Un(1).entries(), numbered(1, 12, QStringLiteral("%1 ")));
             EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).entry(0), QStringLiteral("30"));
             EXPECT_EQ(r.extraTasksCaption, QStringLiteral("+ 0 задачи"));
         }},
        {"negative listed lists none", withTasks(20, -3), ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading&) {
             EXPECT_EQ(t.ofDulem_n.List_Un(1).count(), 0);
         }},
        {"level -13 reads -3 and 27 reads 7",
         [] { return classroomFile().value(2, 0, -13).value(2, 1, 27).bytes(); },
         ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading&) {
             // Levels keep their last decimal digit with its sign: -13 becomes -3 and 27 becomes
             // 7.
             EXPECT_EQ(t.ofDulem_Glos.Wremena(4).entry(1), QStringLiteral("-3"));
             EXPECT_EQ(t.ofDulem_Glos.Wremena(4).entry(2), QStringLiteral("7"));
         }},
        {"only bit 0 of a switch counts",
         [] { return classroomFile().value(1, 6, -1).value(1, 7, -2).value(1, 0, 0).bytes(); },
         ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading&) {
             // Index 0 set to 0 clears switch 1. Index 6 is -1, stored FF FF, so its bit 0 gives 1
             // at entry 7. Index 7 is -2, stored FE FF, so bit 0 gives 0 at entry 8.
             EXPECT_EQ(t.Otgowori(2).entry(1), QStringLiteral("0"));
             EXPECT_EQ(t.Otgowori(2).entry(7), QStringLiteral("1"));
             EXPECT_EQ(t.Otgowori(2).entry(8), QStringLiteral("0"));
             EXPECT_EQ(t.ofDulem_n.List_Un(4).entry(7), QStringLiteral("1"));
         }},
        {"negative version and date in sign-blank form",
         [] { return classroomFile().number(3, -5).number(4, 0).bytes(); }, ConfigVerdict::Accepted,
         [](const model::Tables& t, const files::ConfigReading&) {
             // In sign-blank form, -5 keeps its minus with no blank, while 0 gets the blank of a
             // non-negative number.
             EXPECT_EQ(t.ofDulem.List_Ur(3).entry(3), QStringLiteral("-5"));
             EXPECT_EQ(t.ofDulem.List_Ur(3).entry(10), QStringLiteral(" 0"));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh tables for each case, so no case sees another's writes.
        model::Tables t;
        fillLesson(t);
        const auto before = snapshot(t);
        const files::ConfigReading r = files::readConfig(c.bytes(), t);
        EXPECT_EQ(r.verdict, c.verdict);
        // A wrong length must leave every table untouched.
        if (c.verdict == ConfigVerdict::WrongLength) {
            EXPECT_EQ(snapshot(t), before);
        }
        if (c.verdict == ConfigVerdict::ForeignIdentity) {
            // Only the identity entry keeps the file's text.
            auto after = snapshot(t);
            // Because snapshot puts List_Ur(3) last, back()[1] is the identity entry. Restoring it
            // lets every other table and entry be compared whole.
            after.back()[1] = before.back()[1];
            EXPECT_EQ(after, before);
        }
        if (c.check) {
            c.check(t, r);
        }
    }
}

// With 25 tasks in both the lesson and the file, Wremena(4) grows from 21 entries to 26 and
// List_Un(1) lists all 25.
TEST(ConfigReader, LongerTaskIndexExtendsTheShippedPerTaskLists) {
    model::Tables t;
    fillLesson(t, 25);
    const files::ConfigReading r =
        files::readConfig(classroomFile().number(1, 25).number(2, 25).bytes(), t);
    EXPECT_EQ(r.verdict, files::ConfigVerdict::Accepted);
    EXPECT_EQ(t.ofDulem_Glos.Wremena(4).count(), 26);
    EXPECT_EQ(t.ofDulem_Glos.Wremena(4).entry(25), QStringLiteral("1"));  // 1 + 24 % 4
    EXPECT_EQ(t.ofDulem_n.List_Un(1).count(), 25);
}

TEST(ConfigReader, ReadingTheSameFileAgainChangesNothing) {
    model::Tables t;
    fillLesson(t);
    // Twelve tasks kept is fewer than the lesson's 20, so the second read meets tables the first
    // read already changed. Equal snapshots show that nothing is appended or shifted.
    const QByteArray bytes = classroomFile().number(1, 12).bytes();
    files::readConfig(bytes, t);
    const auto once = snapshot(t);
    files::readConfig(bytes, t);
    EXPECT_EQ(snapshot(t), once);
}

TEST(ConfigReader, ShortTablesNeverReachOutOfRange) {
    model::Tables t;
    // Apart from the identity and a plan of 40 points, every table starts empty.
    t.ofDulem_Gra.Spi_GR(2).assign({QStringLiteral("KRAG4")});
    // A plan longer than the point texts that exist.
    t.ofDulem_Dis.Plan_Dulem(0).assign(QStringList(40, QStringLiteral("001 point")));
    const files::ConfigReading r = files::readConfig(classroomFile().bytes(), t);
    EXPECT_EQ(r.verdict, files::ConfigVerdict::Accepted);
    // The lesson has no task entries, so only entry 0 is written.
    EXPECT_EQ(t.ofDulem_Zad.Uslowie_L(0).count(), 1);
    // The 40th plan entry still gets the 2 of a point without text, although no point texts exist
    // at all.
    EXPECT_EQ(t.ofDulem_Glos.Wremena(2).entry(39), QStringLiteral("2"));
}

// A device that fails every read, as a vanished network file does.
class UnreadableDevice : public QIODevice {
  public:
    // Opens itself so the reader meets an open device whose every read reports an error.
    UnreadableDevice() { open(QIODevice::ReadOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(ConfigReader, ReadsFromDevices) {
    model::Tables t;
    fillLesson(t);
    QByteArray bytes = classroomFile().bytes();
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(files::readConfig(buffer, t).verdict, files::ConfigVerdict::Accepted);

    UnreadableDevice broken;
    const auto before = snapshot(t);
    // A failed read must leave the tables as they were.
    const files::ConfigReading r = files::readConfig(broken, t);
    EXPECT_EQ(r.verdict, files::ConfigVerdict::Unreadable);
    EXPECT_EQ(r.message(), files::ConfigMessage::NoUsableFile);
    EXPECT_EQ(snapshot(t), before);
}

class ConfigFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The ASSERT in SetUp stops the test before it writes into a directory that could not be
        // made.
        ASSERT_TRUE(m_dir.isValid());
        fillLesson(tables);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        // For a QFile, WriteOnly truncates an existing file, so a later write replaces an earlier
        // one rather than overlaying it.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    model::Tables tables;

  private:
    QTemporaryDir m_dir;
};

TEST_F(ConfigFileTest, ChecksExistenceAndLengthByName) {
    // The file name is the lesson's identity with .DLM appended.
    EXPECT_EQ(files::configFileName(tables), QStringLiteral("KRAG4.DLM"));
    EXPECT_EQ(files::readConfigFile(path("KRAG4.DLM"), tables).verdict,
              files::ConfigVerdict::Missing);
    // ReportFileStatus gives 0 both for a missing name and for a directory.
    EXPECT_EQ(files::ReportFileStatus(path("KRAG4.DLM")), 0);

    // A folder of that name is not a configuration file.
    ASSERT_TRUE(QDir().mkpath(path("dir.DLM")));
    EXPECT_EQ(files::ReportFileStatus(path("dir.DLM")), 0);
    EXPECT_EQ(files::readConfigFile(path("dir.DLM"), tables).message(),
              files::ConfigMessage::NoUsableFile);

    write("KRAG4.DLM", classroomFile().bytes().left(599));
    files::ConfigReading r = files::readConfigFile(path("KRAG4.DLM"), tables);
    EXPECT_EQ(r.verdict, files::ConfigVerdict::WrongLength);
    // The reading carries the actual length found, 599, for the wrong-length message.
    EXPECT_EQ(r.length, 599);
    EXPECT_EQ(r.message(), files::ConfigMessage::WrongLength);

    write("KRAG4.DLM", classroomFile().bytes());
    r = files::readConfigFile(path("KRAG4.DLM"), tables);
    EXPECT_EQ(r.verdict, files::ConfigVerdict::Accepted);
    // Reading through a path fills the fixture's tables, as reading bytes does.
    EXPECT_EQ(tables.Otgowori(2).count(), 41);
}

TEST(ConfigRecord, BytesRoundTripAndTextScrambling) {
    files::ConfigRecord record;
    record.Values[0] = -13;
    // 32767 and -123456 check that the limit and the sign survive toBytes and fromBytes.
    record.Values[39] = 32767;
    record.Number = -123456;
    ASSERT_TRUE(files::ScrambleRecordText(QStringLiteral("Рекурсия"), record));
    EXPECT_EQ(files::ConfigRecord::fromBytes(record.toBytes()), record);
    EXPECT_EQ(files::DescrambleRecordText(record), QStringLiteral("Рекурсия"));
    EXPECT_EQ(record.toBytes().size(), 100);

    const files::ConfigRecord before = record;
    // Sixteen characters are one more than the 15 the reader accepts, and characters without a
    // code are refused too; either refusal must leave the record as it was.
    EXPECT_FALSE(files::ScrambleRecordText(QString(16, u'a'), record));
    EXPECT_FALSE(files::ScrambleRecordText(QStringLiteral("日本"), record));
    EXPECT_EQ(record, before);

    ASSERT_TRUE(files::ScrambleRecordText(QStringLiteral("KRAG4"), record));
    // The five codes land at byte 85 of the record, equal to the constant the reader tests rely
    // on.
    EXPECT_EQ(record.toBytes().mid(85, 5), kScrambledKrag4);
    // A record cut short reads its missing bytes as zero.
    EXPECT_EQ(files::ConfigRecord::fromBytes(QByteArray(3, '\x01')).Values[1], 1);
    EXPECT_EQ(files::ConfigRecord::fromBytes(QByteArray(3, '\x01')).Number, 0);
}

// Each record is named by what it holds and found at its place in the file.
TEST(ConfigRecords, EachNameReachesItsHundredBytes) {
    QByteArray file;
    // Fills each record with its own byte 1 to 6, so record 3's values, for example, all read
    // 0x0303.
    for (char k = 1; k <= 6; ++k) {
        file += QByteArray(100, k);
    }
    const files::ConfigRecords records(file);
    const std::pair<files::ConfigRecordId, qint16> cases[] = {
        {files::ConfigRecordId::Switches, 0x0101},     {files::ConfigRecordId::Levels, 0x0202},
        {files::ConfigRecordId::HintTimes, 0x0303},    {files::ConfigRecordId::Countdowns, 0x0404},
        {files::ConfigRecordId::ReadingRates, 0x0505}, {files::ConfigRecordId::Spare, 0x0606},
    };
    for (const auto& [which, value] : cases) {
        // The ids follow file order, from Switches first to Spare sixth.
        EXPECT_EQ(records[which].Values[0], value) << static_cast<int>(which);
    }
    EXPECT_EQ(records.toBytes(), file);
    // Records past the end of a short file read as zero.
    const files::ConfigRecords cut(file.left(150));
    EXPECT_EQ(cut[files::ConfigRecordId::Levels].Values[0], 0x0202);
    EXPECT_EQ(cut[files::ConfigRecordId::Levels].Number, 0);
    EXPECT_EQ(cut[files::ConfigRecordId::HintTimes], files::ConfigRecord());
}

// A wrong length has a message of its own; every other refusal says that no
// usable file was found.
TEST(ConfigReading, EachVerdictIsToldByItsCatalogueMessage) {
    const std::pair<files::ConfigVerdict, files::ConfigMessage> cases[] = {
        {files::ConfigVerdict::Accepted, files::ConfigMessage::None},
        {files::ConfigVerdict::WrongLength, files::ConfigMessage::WrongLength},
        {files::ConfigVerdict::Missing, files::ConfigMessage::NoUsableFile},
        {files::ConfigVerdict::Unreadable, files::ConfigMessage::NoUsableFile},
        {files::ConfigVerdict::ForeignIdentity, files::ConfigMessage::NoUsableFile},
    };
    for (const auto& [verdict, message] : cases) {
        files::ConfigReading reading;
        reading.verdict = verdict;
        EXPECT_EQ(reading.message(), message) << static_cast<int>(verdict);
    }
}

}  // namespace
