// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a class's answers files and naming them after their computers.

#include "class_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qt_print.h"

namespace {

// Raw bytes of an answers file with CRLF line ends. Its last line, "answer", is what the tests
// expect readClass to record as task 1's answer.
const QByteArray kFile =
    "\xc8\xec\xe0 \xe2\xfa\xe2\xe5\xe4\xe5\xed \xf2\xe5\xea\xf1\xf2 \xef\xee "
    "\xf1\xeb\xe5\xe4\xed\xe8\xf2\xe5 \xe7\xe0\xe4\xe0\xf7\xe8:\r\n"
    "\xc7\xe0\xe4\xe0\xf7\xe0  1\r\nanswer\r\n";

// Each test gets a fresh temporary directory. QTemporaryDir deletes it, and everything put there,
// when the test ends.
class ClassReader : public ::testing::Test {
  protected:
    // Creates the parent folders first, so a nested path such as stick/pc2/... needs no separate
    // mkpath, then returns the absolute path. A failed open is only recorded as a failure, so the
    // test goes on and later checks show what was missing.
    QString put(const QString& relative, const QByteArray& bytes = kFile) {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Keeps readClass's order, so comparing the returned list checks ordering and naming at once.
    static QStringList names(const results::ClassAnswers& answers) {
        QStringList out;
        for (const auto& s : answers.students) {
            out << s.name;
        }
        return out;
    }

    QTemporaryDir m_dir;
};

// Seven files are put in place; one is not an answers file. The expected list shows several rules.
// Names sort by their number, so pc10 comes after pc5, not before pc2 as plain string order would
// put it. pc4 holds two answers files, so each gets its file name in parentheses. The loose
// pc5.txt is named after itself without ".txt". An otgowori@urok file counts like otgowori@klas.
TEST_F(ClassReader, NamesCollectedCopiesAfterTheirComputers) {
    put("stick/pc10/otgowori@klas");
    put("stick/pc2/otgowori@klas");
    put("stick/pc2/KRAG4_01.TXT", "export");
    put("stick/pc3/otgowori@urok");
    put("stick/pc4/otgowori@klas");
    put("stick/pc4/otgowori@klas.2026-12-01");
    put("stick/pc5.txt");
    // Given as a relative path, as a teacher types it in the stick's folder.
    const QString previous = QDir::currentPath();
    // readClass gets the relative path "stick", so the current directory must be the temporary one
    // during the call. It is restored right after, so later tests do not resolve paths inside a
    // folder that is about to be deleted.
    QDir::setCurrent(m_dir.path());
    const results::ClassAnswers answers = results::readClass({"stick"});
    QDir::setCurrent(previous);
    EXPECT_EQ(names(answers), QStringList({"pc2", "pc3", "pc4 (otgowori@klas)",
                                           "pc4 (otgowori@klas.2026-12-01)", "pc5", "pc10"}));
    // KRAG4_01.TXT is counted once in otherFiles and named in the one problem line, relative to
    // the folder that was given.
    EXPECT_EQ(answers.otherFiles, 1);
    EXPECT_EQ(answers.problems,
              QStringList{"stick: 1 файл не е файл с отговори и не е прочетен (pc2/KRAG4_01.TXT)"});
    // students[0] is pc2 after sorting, and its sheet was read from kFile.
    EXPECT_EQ(answers.students[0].sheet.answers.value(1), "answer");
}

// A copy inside a computer's folder is that computer's, whatever its name.
TEST_F(ClassReader, ACopyNamedLikeAnotherComputerStaysInItsFolder) {
    put("stick/pc03/otgowori@klas");
    put("stick/pc07/pc03.txt");
    // The file's own name would make it pc03. Because it lies in pc07's folder it becomes pc07's
    // row, and the mismatch becomes a problem line instead of a second pc03.
    const results::ClassAnswers answers = results::readClass({path("stick")});
    EXPECT_EQ(names(answers), QStringList({"pc03", "pc07"}));
    EXPECT_EQ(answers.problems,
              QStringList{path("stick/pc07/pc03.txt") +
                          ": файл с отговори с име „pc03.txt“ в папката на pc07; в таблицата е "
                          "на pc07"});
}

TEST_F(ClassReader, SingleFilesAreNamedByFolderOrOwnName) {
    const QString plain = put("room/pc07/otgowori@klas");
    const QString renamed = put("mail/Иван Петров.txt");
    // plain is given twice. The repeat adds no row, only one problem line. The file in "mail" has
    // no computer folder above it, so its row takes its own base name.
    const results::ClassAnswers answers = results::readClass({plain, renamed, plain});
    EXPECT_EQ(names(answers), QStringList({"pc07", "Иван Петров"}));
    EXPECT_EQ(answers.problems.size(), 1);
    EXPECT_TRUE(answers.problems.value(0).contains("повече от веднъж"));
}

// Two folders each give a pc01. Both rows are kept, and the second is renamed "pc01 [2]". The
// notes-only folder and the missing path each add a problem line instead of a row.
TEST_F(ClassReader, ReportsEveryPathThatGivesNothingAndKeepsDuplicateNames) {
    put("a/pc01/otgowori@klas");
    put("b/pc01/otgowori@klas");
    put("empty/notes.txt", "x");
    const results::ClassAnswers answers =
        results::readClass({path("a"), path("b"), path("empty"), path("missing")});
    EXPECT_EQ(names(answers), QStringList({"pc01", "pc01 [2]"}));
    const QString problems = answers.problems.join('\n');
    EXPECT_TRUE(problems.contains("името „pc01“ се повтаря")) << problems.toStdString();
    EXPECT_TRUE(problems.contains(path("empty") + ": в папката няма файлове с отговори"));
    EXPECT_TRUE(problems.contains(path("missing") + ": няма такъв файл или папка"));
}

// pc05's answers file is a named pipe. Opening a FIFO for reading blocks until a writer appears,
// so it has to be refused before any open.
TEST_F(ClassReader, NeitherAPipeNorALinkIsReadAndEachIsNoted) {
    QDir().mkpath(path("pc05"));
    ASSERT_EQ(mkfifo(path("pc05/otgowori@klas").toLocal8Bit().constData(), 0600), 0);
    put("pc06/otgowori@klas");
    // A link to ".." would lead the walk back up into the tree if it were followed.
    ASSERT_EQ(symlink("..", path("pc06/loop").toLocal8Bit().constData()), 0);
    put("secret", "teacher's");
    QDir().mkpath(path("pc07"));
    // pc07's answers file is a link to a file outside every computer folder, whose contents must
    // not show up as an answer.
    ASSERT_EQ(symlink(path("secret").toLocal8Bit().constData(),
                      path("pc07/otgowori@klas").toLocal8Bit().constData()),
              0);
    const results::ClassAnswers answers =
        results::readClass({path("pc05"), path("pc06"), path("pc07")});
    // pc05 still gets a row, with the refusal on its own sheet. pc07 gets none, because its only
    // file was skipped, so its folder also reports no answers files.
    EXPECT_EQ(names(answers), QStringList({"pc05", "pc06"}));
    EXPECT_EQ(answers.students[0].sheet.problems,
              QStringList{"не е обикновен файл; не е прочетен"});
    EXPECT_EQ(answers.students[1].sheet.answers.value(1), "answer");
    EXPECT_EQ(answers.problems,
              QStringList({path("pc06/loop") + ": символна връзка към папка; не е прочетена",
                           path("pc07/otgowori@klas") + ": символна връзка; не е прочетена",
                           path("pc07") + ": в папката няма файлове с отговори"}));
    // Named on the command line, a link is not read either.
    const results::ClassAnswers named = results::readClass({path("pc07/otgowori@klas")});
    // A link named directly becomes a row whose sheet carries the refusal, not an entry in
    // answers.problems.
    EXPECT_EQ(named.students.value(0).sheet.problems,
              QStringList{"символна връзка; не е прочетена"});
}

// The lesson keeps a computer's earlier run beside the new one; the report
// shows it apart.
TEST_F(ClassReader, AnEarlierRunsCopyIsKnownByItsName) {
    put("pc08/otgowori@klas");
    put("pc08/otgowori@klas.2026-03-05_10-40-00");
    const results::ClassAnswers answers = results::readClass({path("pc08")});
    // Both files become rows, and only the one with the suffix added is marked earlierCopy. A
    // ".bak" suffix does not count as an earlier run's name.
    ASSERT_EQ(answers.students.size(), 2);
    EXPECT_FALSE(answers.students[0].earlierCopy);
    EXPECT_TRUE(answers.students[1].earlierCopy);
    EXPECT_FALSE(results::isEarlierCopyName("otgowori@klas.bak"));
}

}  // namespace
