// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer of the lesson folder against the ways a write fails on a real
// system: a file-size limit at the first byte and part-way, a full disk, a
// read-only folder, a name taken by a folder, a planted link.
#include "answers_file.h"
#include "export_file.h"
#include "file_error.h"
#include "text_file.h"

#include "file_size_limit.h"
#include "full_disk.h"
#include "saved_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using platform::DriveType;

const QByteArray kEarlier = "an earlier file, which has to stay as it was\r\n";
const QString kLongAnswer =
    QStringLiteral("int f(int n) { return n < 2 ? 1 : n * f(n - 1); }\r\n").repeated(8);

// The answers of a lesson of 5 tasks with the recording switch on.
const model::Tables& answeredLesson() {
    static model::Tables tables;
    tables.ofDulem_Zad.Uslowie_L(0).assign({"5", "1", "2", "3", "4", "5"});
    tables.ofDulem_n.List_Un(3).assign(QStringList(6, QString()));
    tables.ofDulem_n.List_Un(3).setEntry(3, kLongAnswer);
    tables.Otgowori(2).assign(QStringList(41, QStringLiteral("0")));
    tables.Otgowori(2).setEntry(12, QStringLiteral("1"));
    return tables;
}

struct Writer {
    const char* what;
    QString fileName;
    std::function<files::Result()> save;
};

// Each writer saves into the current directory.
std::vector<Writer> writers() {
    return {
        {"answers record", files::kSecondAnswersFileName,
         [] {
             files::AnswersRecorder recorder;
             const files::AnswersRecord record =
                 recorder.record(answeredLesson(), DriveType::Fixed);
             return files::Result{record.outcome == files::AnswersRecord::Outcome::Written,
                                  record.cause};
         }},
        {"export file", QStringLiteral("KRAG4_05.TXT"),
         [] {
             return files::saveExportFile(QStringLiteral("KRAG4_05.TXT"),
                                          files::ExportMode::AnswerOnly, {{}, kLongAnswer, {}});
         }},
    };
}

// Names that a failed save left behind (its file beside, a copy).
QStringList hiddenEntries(const QString& dir) {
    return QDir(dir)
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

class CurrentDirectory {
  public:
    explicit CurrentDirectory(const QString& dir) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(dir);
    }
    ~CurrentDirectory() { QDir::setCurrent(m_previous); }

  private:
    QString m_previous;
};

class SaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

// The child reports 0 when the writer claimed success, 1 when it failed with
// the file-size cause, 2 when it failed with another cause.
TEST_F(SaveFileTest, AFileSizeLimitFailsEveryWriterAndKeepsTheEarlierFile) {
    const CurrentDirectory current(dir.path());
    const QString sizeCause = QStringLiteral("Файлът надхвърля разрешения размер.");
    for (const Writer& writer : writers()) {
        for (const rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{300}}) {
            writeBytes(writer.fileName, kEarlier);
            const std::optional<int> code = exitCodeInChild(
                [&] {
                    const files::Result saved = writer.save();
                    return saved ? 0 : saved.cause == sizeCause ? 1 : 2;
                },
                limit);
            EXPECT_EQ(code, std::optional<int>(1)) << writer.what << " limit " << limit;
            EXPECT_EQ(readBytes(writer.fileName), kEarlier) << writer.what << " limit " << limit;
            EXPECT_EQ(hiddenEntries(dir.path()), QStringList()) << writer.what;
        }
    }
}

TEST_F(SaveFileTest, AFullDiskFailsEveryWriterAndKeepsTheEarlierFile) {
    FullDisk disk;
    if (!disk.isMounted()) {
        GTEST_SKIP() << "a loop device cannot be mounted here";
    }
    const CurrentDirectory current(disk.path());
    for (const Writer& writer : writers()) {
        disk.place(writer.fileName, kEarlier);
        const files::Result saved = writer.save();
        EXPECT_FALSE(saved) << writer.what;
        EXPECT_EQ(saved.cause, QStringLiteral("Няма свободно място на диска.")) << writer.what;
        EXPECT_EQ(readBytes(writer.fileName), kEarlier) << writer.what;
        EXPECT_EQ(hiddenEntries(disk.path()), QStringList()) << writer.what;
    }
}

// The user reads every cause in Bulgarian, never the system's English text.
TEST(ErrorCause, EveryErrorNumberIsToldAsABulgarianSentence) {
    const QRegularExpression latinLetter(QStringLiteral("[A-Za-z]"));
    for (int error = 1; error < 134; ++error) {
        const QString cause = files::errorCause(error);
        EXPECT_FALSE(cause.contains(latinLetter)) << error << " " << cause.toStdString();
        EXPECT_TRUE(cause.endsWith(u'.')) << error << " " << cause.toStdString();
    }
    EXPECT_EQ(files::errorCause(9999), QStringLiteral("Системна грешка номер 9999."));
}

// rename would take a folder's name with an error, a FIFO's without a word.
TEST_F(SaveFileTest, ANameTakenByAFolderOrAFifoFailsWithItsCause) {
    const CurrentDirectory current(dir.path());
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        QString cause;
    } holders[] = {
        {"folder", [](const QString& name) { return QDir().mkdir(name); },
         QStringLiteral("Името е заето от папка.")},
        {"FIFO",
         [](const QString& name) {
             return ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0;
         },
         QStringLiteral("Това е именуван канал (FIFO), а не обикновен файл.")},
    };
    for (const auto& holder : holders) {
        for (const Writer& writer : writers()) {
            SCOPED_TRACE(std::string(writer.what) + " over a " + holder.what);
            ASSERT_TRUE(holder.make(writer.fileName));
            const files::Result saved = writer.save();
            EXPECT_FALSE(saved);
            EXPECT_EQ(saved.cause, holder.cause);
            EXPECT_FALSE(QFileInfo(writer.fileName).isFile());
            EXPECT_EQ(hiddenEntries(dir.path()), QStringList());
            ASSERT_TRUE(QDir().rmdir(writer.fileName) || QFile::remove(writer.fileName));
        }
    }
}

// The one bounded read: what it gave, and how far it got, for each thing a
// name can hold.
TEST_F(SaveFileTest, ABoundedReadTellsWhatTheNameHeldAndReadsNoMoreThanTheCap) {
    const CurrentDirectory current(dir.path());
    writeBytes("file", "0123456789");
    ASSERT_TRUE(QFile::link("file", "link"));
    ASSERT_TRUE(QDir().mkdir("folder"));
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    const struct {
        const char* name;
        qint64 cap;
        files::Links links;
        QByteArray bytes;
        int error;
        bool opened;
        mode_t type;
        bool cut;
    } cases[] = {
        {"file", 10, files::Links::Refused, "0123456789", 0, true, S_IFREG, false},
        {"file", 4, files::Links::Refused, "0123", 0, true, S_IFREG, true},
        {"link", 10, files::Links::Refused, "", ELOOP, false, 0, false},
        {"link", 10, files::Links::Followed, "0123456789", 0, true, S_IFREG, false},
        {"missing", 10, files::Links::Followed, "", ENOENT, false, 0, false},
        {"folder", 10, files::Links::Refused, "", EISDIR, true, S_IFDIR, false},
        {"fifo", 10, files::Links::Followed, "", EINVAL, true, S_IFIFO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " capped at " + std::to_string(c.cap));
        const files::BoundedRead read = files::readBounded(c.name, c.cap, c.links);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.opened, c.opened);
        EXPECT_EQ(read.mode & S_IFMT, c.type);
        EXPECT_EQ(read.cut, c.cut);
    }
    EXPECT_EQ(files::readBounded("file", 4).size, 10);
}

constexpr int kStillPrivileged = 99;

// Runs job in a child process for which dir is read-only. Root writes into
// any folder, so root's child runs as an unprivileged user in a folder that
// is not its own; kStillPrivileged when that cannot be arranged.
std::optional<int> exitCodeInReadOnlyFolder(const QString& dir, const std::function<int()>& job) {
    constexpr uid_t kNobody = 65534;
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(dir, readOnly);
    const std::optional<int> code = exitCodeInChild([&] {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            return kStillPrivileged;
        }
        return ReadOnlyDirectory(dir).enforced() ? job() : kStillPrivileged;
    });
    QFile::setPermissions(dir, readOnly | QFileDevice::WriteOwner);
    return code;
}

// The child's code names the failing writer.
TEST_F(SaveFileTest, AReadOnlyFolderFailsEveryWriterAndKeepsTheEarlierFile) {
    const CurrentDirectory current(dir.path());
    for (const Writer& writer : writers()) {
        writeBytes(writer.fileName, kEarlier);
    }
    const std::optional<int> code = exitCodeInReadOnlyFolder(dir.path(), [] {
        const std::vector<Writer> all = writers();
        for (size_t i = 0; i < all.size(); ++i) {
            const files::Result saved = all[i].save();
            if (saved || saved.cause != QStringLiteral("Няма разрешение за достъп.")) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    });
    if (code == std::optional<int>(kStillPrivileged)) {
        GTEST_SKIP() << "no unprivileged user to run as";
    }
    EXPECT_EQ(code, std::optional<int>(0));
    for (const Writer& writer : writers()) {
        EXPECT_EQ(readBytes(writer.fileName), kEarlier) << writer.what;
    }
}

// A student plants a link to another's file under the name the lesson writes.
TEST_F(SaveFileTest, APlantedLinkIsReplacedAndItsTargetIsUntouched) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("someone-elses-work.txt"));
    writeBytes(target, kEarlier);
    const CurrentDirectory current(dir.path());
    for (const Writer& writer : writers()) {
        ASSERT_TRUE(QFile::link(target, writer.fileName));
        EXPECT_TRUE(writer.save()) << writer.what;
        EXPECT_EQ(readBytes(target), kEarlier) << writer.what;
        EXPECT_FALSE(QFileInfo(writer.fileName).isSymLink()) << writer.what;
        EXPECT_TRUE(readBytes(writer.fileName).contains("return n < 2")) << writer.what;
    }
    // No copy of the link's target is kept as an earlier run's answers.
    EXPECT_EQ(entriesOf(dir.path()).size(), writers().size());
}

TEST_F(SaveFileTest, AnExistingFileKeepsItsPermissions) {
    const QString name = dir.filePath(QStringLiteral("KRAG4_01.TXT"));
    writeBytes(name, kEarlier);
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(name, mode));

    ASSERT_TRUE(files::saveBytes(name, "new"));

    const auto byOwnerGroupOthers = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(name) & byOwnerGroupOthers, mode);
    EXPECT_EQ(readBytes(name), QByteArray("new"));
}

// A student's answers and saved tasks are the student's alone, whatever the
// umask, and also where an earlier version left them readable by all.
TEST_F(SaveFileTest, EveryWriterLeavesItsFileToItsOwnerOnly) {
    const CurrentDirectory current(dir.path());
    const mode_t previousMask = ::umask(0);
    for (const bool earlier : {false, true}) {
        for (const Writer& writer : writers()) {
            QFile::remove(writer.fileName);
            if (earlier) {
                writeBytes(writer.fileName, kEarlier);
                ::chmod(QFile::encodeName(writer.fileName).constData(), 0644);
            }
            ASSERT_TRUE(writer.save()) << writer.what;
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(writer.fileName).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u) << writer.what << (earlier ? " over 0644" : "");
        }
    }
    ::umask(previousMask);
}

class EarlierRunTest : public SaveFileTest {
  protected:
    QStringList copies() const {
        return QDir(dir.path()).entryList({files::kSecondAnswersFileName + ".*"}, QDir::Files);
    }
};

// A restart after a crash: the earlier run's file is kept once per run, and
// an existing copy is never overwritten.
TEST_F(EarlierRunTest, TheFirstWriteOfARunKeepsTheEarlierFileUnderADatedName) {
    const CurrentDirectory current(dir.path());
    writeBytes(files::kSecondAnswersFileName, kEarlier);
    const QDateTime written = QFileInfo(files::kSecondAnswersFileName).lastModified();
    const model::Tables& tables = answeredLesson();

    files::AnswersRecorder firstRun;
    const files::AnswersRecord first = firstRun.record(tables, DriveType::Fixed);
    const QString copyName = files::kSecondAnswersFileName + "." +
                             written.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    EXPECT_EQ(first.keptCopy, copyName);
    EXPECT_EQ(readBytes(copyName), kEarlier);
    EXPECT_EQ(QFileInfo(copyName).lastModified(), written);
    EXPECT_EQ(firstRun.record(tables, DriveType::Fixed).keptCopy, QString());
    EXPECT_EQ(copies(), QStringList{copyName});

    // The next run finds this run's file; a copy of the same second gets a
    // number instead of replacing the first copy.
    const QByteArray thisRun = readBytes(files::kSecondAnswersFileName);
    QFile thisRunsFile(files::kSecondAnswersFileName);
    ASSERT_TRUE(thisRunsFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(thisRunsFile.setFileTime(written, QFileDevice::FileModificationTime));
    thisRunsFile.close();
    files::AnswersRecorder nextRun;
    EXPECT_EQ(nextRun.record(tables, DriveType::Fixed).keptCopy, copyName + "_2");
    EXPECT_EQ(readBytes(copyName), kEarlier);
    EXPECT_EQ(readBytes(copyName + "_2"), thisRun);
}

TEST_F(EarlierRunTest, NothingIsKeptWithoutAnEarlierFileOrWhenNothingIsRecorded) {
    const CurrentDirectory current(dir.path());
    files::AnswersRecorder run;
    EXPECT_EQ(run.record(answeredLesson(), DriveType::Network).outcome,
              files::AnswersRecord::Outcome::NotRequired);
    EXPECT_EQ(run.record(answeredLesson(), DriveType::Fixed).keptCopy, QString());
    EXPECT_EQ(entriesOf(dir.path()), QStringList{files::kSecondAnswersFileName});
}

// A save killed before its rename left hidden files; the next start shows
// them under dated names the teacher's tools collect, a link excepted.
TEST_F(EarlierRunTest, UnfinishedSavesAreShownUnderDatedNames) {
    const CurrentDirectory current(dir.path());
    const auto put = [](const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(8, 45, 10)),
                         QFileDevice::FileModificationTime);
    };
    put(".otgowori@klas.Ab3xYz", "first");
    put(".otgowori@klas.Qw8zUi", "second");
    put(".KRAG4_01.TXT.Zx9cVb", "export");
    put("KRAG4.DLM", "setup");
    ASSERT_TRUE(QFile::link("KRAG4.DLM", ".otgowori@urok.Lnk123"));
    const QStringList shown = files::showUnfinishedAnswers();
    EXPECT_EQ(shown, QStringList({"otgowori@klas.2026-12-14_08-45-10.незавършен",
                                  "otgowori@klas.2026-12-14_08-45-10.незавършен_2"}));
    EXPECT_EQ(entriesOf(dir.path()),
              QStringList({".KRAG4_01.TXT.Zx9cVb", ".otgowori@urok.Lnk123", "KRAG4.DLM",
                           "otgowori@klas.2026-12-14_08-45-10.незавършен",
                           "otgowori@klas.2026-12-14_08-45-10.незавършен_2"}));
}

}  // namespace
