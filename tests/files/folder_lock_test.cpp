// SPDX-License-Identifier: GPL-3.0-or-later
// One lesson per folder: only a live copy refuses the start, whatever a
// student (or another account) left in the folder.
#include "folder_lock.h"

#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using Claim = files::FolderLock::Claim;

constexpr uid_t kNobody = 65534;
constexpr int kNotDropped = 99;

// The lesson folder is shared by every account, as a sticky 1777 folder is.
class FolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    }
    QString configName() const { return dir.filePath(QStringLiteral("KRAG4.DLM")); }
    QString lockName() const { return configName() + QStringLiteral(".lock"); }

    // What a lesson started in a child process gets, run as this account
    // or as the unprivileged "nobody" (kNotDropped when that cannot be).
    std::optional<int> claimInChild(bool asAnotherAccount) const {
        return exitCodeInChild([&] {
            if (asAnotherAccount && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
                return kNotDropped;
            }
            files::FolderLock lesson(configName());
            return static_cast<int>(lesson.claim());
        });
    }

    QTemporaryDir dir;
};

std::optional<int> told(Claim claim) {
    return static_cast<int>(claim);
}

struct LockCase {
    const char* what;
    std::function<void(const QString& lockName)> plant;
    bool livingCopy;        // a lesson of the test's own account holds the folder
    bool asAnotherAccount;  // the lesson that starts is "nobody"'s
    Claim expected;
};

TEST_F(FolderLockTest, OnlyALiveCopyRefusesTheStart) {
    const auto file = [](const QString& name, QFileDevice::Permissions mode) {
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write("4242\ndulem\nroom-7\n");
        f.setPermissions(mode);
    };
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QList<LockCase> cases = {
        {"nothing there", [](const QString&) {}, false, false, Claim::Held},
        {"a folder at the lock's name", [](const QString& lock) { QDir().mkdir(lock); }, false,
         false, Claim::Held},
        {"a link at the lock's name",
         [](const QString& lock) { QFile::link(QStringLiteral("/etc/passwd"), lock); }, false,
         false, Claim::Held},
        {"a crashed lesson's lock file", [&](const QString& lock) { file(lock, readable); }, false,
         false, Claim::Held},
        {"another account's old lock file in the sticky folder",
         [&](const QString& lock) { file(lock, readable); }, false, true, Claim::Held},
        {"another account's unreadable file in the sticky folder",
         [&](const QString& lock) { file(lock, QFileDevice::ReadOwner); }, false, true,
         Claim::Held},
        {"another account's folder at the lock's name",
         [](const QString& lock) { QDir().mkdir(lock); }, false, true, Claim::Held},
        {"a live copy", [](const QString&) {}, true, false, Claim::HeldByAnother},
        {"a live copy of another account", [](const QString&) {}, true, true, Claim::HeldByAnother},
    };
    for (const LockCase& c : cases) {
        if (c.asAnotherAccount && ::geteuid() != 0) {
            continue;  // no other account to start a lesson as
        }
        c.plant(lockName());
        std::unique_ptr<files::FolderLock> living;
        if (c.livingCopy) {
            living = std::make_unique<files::FolderLock>(configName());
            ASSERT_EQ(living->claim(), Claim::Held) << c.what;
        }
        EXPECT_EQ(claimInChild(c.asAnotherAccount), told(c.expected)) << c.what;
        living.reset();
        QDir(lockName()).removeRecursively();
        QFile::remove(lockName());
    }
}

TEST_F(FolderLockTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<files::FolderLock>(configName());
    ASSERT_EQ(first->claim(), Claim::Held);
    files::FolderLock second(configName());
    EXPECT_EQ(second.claim(), Claim::HeldByAnother);
    first.reset();
    EXPECT_EQ(second.claim(), Claim::Held);
    // The hold leaves nothing behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList());
}

// A copy killed while it held the folder leaves no hold.
TEST_F(FolderLockTest, AKilledCopyLeavesNoHold) {
    ASSERT_EQ(exitCodeInChild([&] {
                  static files::FolderLock crashed(configName());
                  return crashed.claim() == Claim::Held ? 0 : 1;
              }),
              std::optional<int>(0));
    files::FolderLock next(configName());
    EXPECT_EQ(next.claim(), Claim::Held);
}

// A folder the account may enter but not read cannot be held; the cause
// says why. A read-only folder is held all the same.
TEST_F(FolderLockTest, AFolderThatCannotBeOpenedCannotBeLocked) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "no other account to run as";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    const std::optional<int> code = exitCodeInChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            return kNotDropped;
        }
        files::FolderLock lesson(configName());
        return lesson.claim() == Claim::Impossible && lesson.error() == EACCES ? 0 : 1;
    });
    EXPECT_EQ(code, std::optional<int>(0));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    EXPECT_EQ(claimInChild(true), told(Claim::Held));
    EXPECT_EQ(files::FolderLock(configName()).folder(), QDir::toNativeSeparators(dir.path()));
}

}  // namespace
