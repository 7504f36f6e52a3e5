// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_check.h"

#include "config_record.h"
#include "content_loader.h"
#include "drive_type.h"
#include "line_scrambler.h"
#include "numbers.h"
#include "tool_text.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace config_tool {

namespace {

using files::config_layout::kFileSize;

// Seconds are rounded to a whole number before formatting, so 89.6 s is shown as 90 s.
QString minutes(double seconds) {
    return durationText(static_cast<int>(std::lround(seconds))) + QStringLiteral(" мин");
}

// A switch value of 1 or more counts as on; 0 or a negative value is off.
bool switchOn(const model::Tables& t, int k) {
    return model::switchFromOtgowori(t, k) >= 1;
}

// The count is one less than the entries of Uslowie_L(0); with an empty list it is -1 and every
// loop over tasks runs zero times.
int taskCount(const model::Tables& t) {
    return t.ofDulem_Zad.Uslowie_L(0).count() - 1;
}

// Builds one block per screen in the fixed order Lesson, Tasks, Both, putting each switch of that
// screen under on or off. An empty side is shown as a dash.
QString switchesSummary(const model::Tables& t) {
    QString text;
    for (const model::SwitchScreen screen :
         {model::SwitchScreen::Lesson, model::SwitchScreen::Tasks, model::SwitchScreen::Both}) {
        QStringList on;
        QStringList off;
        for (const model::SwitchMeaning& s : model::switchTable()) {
            if (s.screen == screen) {
                (switchOn(t, s.number) ? on : off).append(utf8(s.label));
            }
        }
        text += QStringLiteral("Екран „%1“\n  включено: %2\n  изключено: %3\n")
                    .arg(utf8(model::screenName(screen)),
                         on.isEmpty() ? QStringLiteral("—") : on.join(QStringLiteral("; ")),
                         off.isEmpty() ? QStringLiteral("—") : off.join(QStringLiteral("; ")));
    }
    return text;
}

// Both the solving time and the hint time are scaled by the task's level multiplier; hint times
// appear only while the timed-hint switch is on. For example, a multiplier of 1.5 on 600 s shows
// 900 s.
QString tasksSummary(const model::Tables& t) {
    const int tasks = taskCount(t);
    // The listed count is shown as stored, even when it exceeds the task count; minutesOf clamps
    // it instead.
    const int listed = t.ofDulem_n.List_Un(1).count();
    QString text = QStringLiteral("Задачи: %1, в списъка при старт %2.\n").arg(tasks).arg(listed);
    const bool timedHints = switchOn(t, model::kTimedHintSwitch);
    for (int n = 1; n <= tasks; ++n) {
        const double level = model::taskValue(t, model::TaskValue::Level, n);
        const double factor = model::levelMultiplier(level);
        text += QStringLiteral("  задача %1: ниво %2, %3 за решаване")
                    .arg(n, 2)
                    .arg(model::plainForm(level),
                         minutes(factor * model::taskValue(t, model::TaskValue::TaskSeconds, n)));
        text +=
            timedHints
                ? QStringLiteral(", подсказка след %1\n")
                      .arg(minutes(factor * model::taskValue(t, model::TaskValue::HintSeconds, n)))
                : QStringLiteral("\n");
    }
    return text;
}

QString pointsSummary(const model::Tables& t) {
    const model::List& plan = t.ofDulem_Dis.Plan_Dulem(0);
    QString text = QStringLiteral("Точки от плана:\n");
    // Plan entries start at index 1, and entry i of Wremena(2) holds point i's countdown in
    // seconds. The label drops the first four characters of the plan entry.
    for (int i = 1; i < plan.count(); ++i) {
        text += QStringLiteral("  %1: %2\n")
                    .arg(plan.entry(i).mid(4).trimmed(),
                         minutes(model::leadingNumber(t.ofDulem_Glos.Wremena(2).entry(i))));
    }
    return text;
}

// Plan points take their countdowns only while the plan can be opened; a
// task counts with its level's multiplier once it is in the list at start.
LessonMinutes minutesOf(const model::Tables& t) {
    // Sums are kept in minutes by dividing seconds by 60. Only the first min(task count, listed
    // count) tasks count: with 5 tasks and 8 listed, tasks 1 to 5 are summed.
    LessonMinutes m;
    if (switchOn(t, model::kPlanSwitch)) {
        const int points = t.ofDulem_Dis.Plan_Dulem(0).count() - 1;
        for (int i = 1; i <= points; ++i) {
            m.plan += model::leadingNumber(t.ofDulem_Glos.Wremena(2).entry(i)) / 60;
        }
    }
    const int listed = std::min(taskCount(t), t.ofDulem_n.List_Un(1).count());
    for (int n = 1; n <= listed; ++n) {
        m.listedTasks += model::levelMultiplier(model::taskValue(t, model::TaskValue::Level, n)) *
                         model::taskValue(t, model::TaskValue::TaskSeconds, n) / 60;
    }
    return m;
}

// The minutes are multiplied back into seconds because minutes() takes seconds.
QString totalSummary(const model::Tables& t, const LessonMinutes& m) {
    const QString plan = switchOn(t, model::kPlanSwitch)
                             ? QStringLiteral("план %1").arg(minutes(60 * m.plan))
                             : QStringLiteral("планът е затворен");
    return QStringLiteral("Общо: %1 (%2, задачи в списъка %3).\n")
        .arg(minutes(60 * m.total()), plan, minutes(60 * m.listedTasks));
}

QString summaryOf(const model::Tables& t) {
    const model::List& data = t.ofDulem.List_Ur(3);
    // The stored number is in hundredths, so a leading 120 in entry 3 reads as version 1.2.
    const double version = model::leadingNumber(data.entry(3)) / 100;
    return QStringLiteral("Урок „%1“, версия%2 от%3.\n")
               .arg(data.entry(1), model::signBlankForm(version), data.entry(10)) +
           switchesSummary(t) + tasksSummary(t) + pointsSummary(t) + totalSummary(t, minutesOf(t));
}

// A scrambled lesson carries the filler first on every stored task line.
bool lessonIsScrambled(const model::Tables& t) {
    // Empty lines are ignored and the scan stops at the first task number with no list. A lesson
    // without any non-empty line returns false, so an empty lesson never counts as scrambled.
    bool any = false;
    for (int n = 1; n <= taskCount(t) && t.ofDulem_Zad.Uslowie_L.has(n); ++n) {
        for (const QString& line : t.ofDulem_Zad.Uslowie_L(n).entries()) {
            if (!line.isEmpty() && !line.startsWith(files::kScrambleFiller)) {
                return false;
            }
            any = any || !line.isEmpty();
        }
    }
    return any;
}

// "16, 17, 18" for the tasks counted that have no lines.
QStringList tasksWithoutContent(const model::Tables& t) {
    QStringList empty;
    for (int n = 1; n <= taskCount(t); ++n) {
        // A task counts as empty whether its list is absent or holds no entries.
        if (!t.ofDulem_Zad.Uslowie_L.has(n) || t.ofDulem_Zad.Uslowie_L(n).count() == 0) {
            empty.append(QString::number(n));
        }
    }
    return empty;
}

// "задачи 3, 5" or "задача 3", for a warning about some of them.
QString numbered(const QString& one, const QString& many, const QStringList& numbers) {
    // For example, {"3", "5"} gives "задачи 3, 5" and {"3"} gives "задача 3".
    return (numbers.size() == 1 ? one : many) + u' ' + numbers.join(QStringLiteral(", "));
}

// Times that make a task or a hint useless: a task closed at once, a hint
// shown at once or never.
QStringList taskTimeWarnings(const model::Tables& t) {
    // Each task lands in at most one list, and a zero solving time takes precedence over any hint
    // problem. Hint checks run only with timed hints on; a hint equal to the solving time, such as
    // 300 and 300, counts as never shown.
    QStringList noTime;
    QStringList hintAtOnce;
    QStringList hintNever;
    const bool timedHints = switchOn(t, model::kTimedHintSwitch);
    for (int n = 1; n <= taskCount(t); ++n) {
        const double time = model::taskValue(t, model::TaskValue::TaskSeconds, n);
        const double hint = model::taskValue(t, model::TaskValue::HintSeconds, n);
        if (time <= 0) {
            noTime.append(QString::number(n));
        } else if (timedHints && hint <= 0) {
            hintAtOnce.append(QString::number(n));
        } else if (timedHints && hint >= time) {
            hintNever.append(QString::number(n));
        }
    }
    QStringList warnings;
    if (!noTime.isEmpty()) {
        warnings.append(
            numbered(QStringLiteral("задача"), QStringLiteral("задачи"), noTime) +
            QStringLiteral(": времето за решаване е 0 и отговорът се заключва веднага."));
    }
    if (!hintAtOnce.isEmpty()) {
        warnings.append(numbered(QStringLiteral("задача"), QStringLiteral("задачи"), hintAtOnce) +
                        QStringLiteral(": подсказката е след 0 секунди, т.е. показва се веднага."));
    }
    if (!hintNever.isEmpty()) {
        warnings.append(numbered(QStringLiteral("задача"), QStringLiteral("задачи"), hintNever) +
                        QStringLiteral(": подсказката идва, когато времето за решаване вече е "
                                       "свършило, и не се показва по време на решаването."));
    }
    return warnings;
}

// A rate of 0 leaves a point its 2 fixed seconds: too short to read anything.
QStringList pointWarnings(const model::Tables& t) {
    const model::List& plan = t.ofDulem_Dis.Plan_Dulem(0);
    QStringList unread;
    for (int i = 1; i < plan.count(); ++i) {
        // Anything at or below 2 seconds is flagged, matching the fixed 2 seconds a point keeps at
        // a reading rate of 0.
        if (model::leadingNumber(t.ofDulem_Glos.Wremena(2).entry(i)) <= 2) {
            unread.append(QString::number(i));
        }
    }
    if (unread.isEmpty()) {
        return {};
    }
    return {numbered(QStringLiteral("точка"), QStringLiteral("точки"), unread) +
            QStringLiteral(" от плана: скоростта на четене е 0 и точката трае 2 секунди.")};
}

// Four school hours: more than any setup of this lesson means.
constexpr double kLongestLessonSeconds = 4 * 45 * 60;

// Unlike minutesOf, this adds every plan point regardless of the plan switch and every counted
// task, not only the listed ones, all in seconds. The limit is 4 × 45 × 60 = 10800 s, and exactly
// 10800 s passes without a warning.
QStringList lengthWarnings(const model::Tables& t) {
    const model::List& plan = t.ofDulem_Dis.Plan_Dulem(0);
    double total = 0;
    for (int i = 1; i < plan.count(); ++i) {
        total += model::leadingNumber(t.ofDulem_Glos.Wremena(2).entry(i));
    }
    for (int n = 1; n <= taskCount(t); ++n) {
        total += model::levelMultiplier(model::taskValue(t, model::TaskValue::Level, n)) *
                 model::taskValue(t, model::TaskValue::TaskSeconds, n);
    }
    if (total <= kLongestLessonSeconds) {
        return {};
    }
    return {QStringLiteral("планът и задачите траят общо %1, повече от четири учебни часа; "
                           "проверете времената и скоростите на четене.")
                .arg(minutes(total))};
}

QStringList warningsFor(const model::Tables& t) {
    QStringList warnings;
    // Only the on-but-not-scrambled case is warned about; scrambled texts with the switch off give
    // no warning here.
    if (switchOn(t, model::kScrambledSwitch) && !lessonIsScrambled(t)) {
        warnings.append(QStringLiteral(
            "ключ 31 е включен, а текстовете на урока не са шифровани: всички задачи ще се "
            "покажат като безсмислени знаци. Изключете „шифровани текстове“ (ключ 31)."));
    }
    const QStringList empty = tasksWithoutContent(t);
    if (!empty.isEmpty()) {
        warnings.append(QStringLiteral("задачи %1 са преброени, но нямат съдържание; урокът ги "
                                       "показва празни. Намалете броя на задачите.")
                            .arg(empty.join(QStringLiteral(", "))));
    }
    // Content warnings come first, then task times, plan points and total length.
    return warnings + taskTimeWarnings(t) + pointWarnings(t) + lengthWarnings(t);
}

}  // namespace

QStringList placeWarnings(const QString& lessonFile, const QString& expected) {
    QStringList warnings;
    const QFileInfo file(lessonFile);
    // The comparison is exact and case-sensitive, so krag4.dlm differs from KRAG4.DLM.
    if (file.fileName() != expected) {
        warnings.append(QStringLiteral("урокът търси файла с име %1, а този е %2.")
                            .arg(expected, file.fileName()));
    }
    // The folder is judged by its absolute path, so a bare file name is checked against the
    // current directory.
    const QString reason = unsaveableFolderReason(file.absolutePath());
    if (!reason.isEmpty()) {
        warnings.append(QStringLiteral("в папката %1 урокът не може да запише нищо (%2): нито "
                                       "отговорите, нито задачите от „Запис“.")
                            .arg(file.absolutePath(), reason));
    }
    return warnings;
}

// Turns the reader's verdict into a sentence; the foreign-identity case names both lessons. The
// return after the switch covers a value outside the listed verdicts.
QString ConfigCheck::refusal() const {
    switch (reading.verdict) {
        case files::ConfigVerdict::Accepted:
            return {};
        case files::ConfigVerdict::Missing:
            return QStringLiteral("няма такъв файл.");
        case files::ConfigVerdict::WrongLength:
            return QStringLiteral("дължината е %1 байта, а трябва да е точно %2.")
                .arg(reading.length)
                .arg(kFileSize);
        case files::ConfigVerdict::Unreadable:
            return QStringLiteral("файлът не може да се прочете.");
        case files::ConfigVerdict::ForeignIdentity:
            return QStringLiteral(
                       "файлът е за урок „%1“, а този урок е „%2“ "
                       "(главните и малките букви се различават).")
                .arg(reading.identity, reading.expectedIdentity);
    }
    return {};
}

// Each call loads fresh tables, and readConfig reads the bytes into them. The file name is set
// even for a refused file, but summary, minutes and warnings are filled only when accepted and
// stay empty or zero otherwise.
ConfigCheck checkConfig(QByteArrayView bytes) {
    model::Tables tables;
    model::ContentLoader().load(tables);
    ConfigCheck check;
    check.reading = files::readConfig(bytes, tables);
    check.fileName = files::configFileName(tables);
    if (check.accepted()) {
        check.summary = summaryOf(tables);
        check.minutes = minutesOf(tables);
        check.warnings = warningsFor(tables);
    }
    return check;
}

QString unsaveableFolderReason(const QString& folder) {
    // Network, RAM, CD-ROM and unknown drives are refused by type alone; only removable and fixed
    // drives go on to the write test.
    switch (platform::driveTypeOf(folder)) {
        case platform::DriveType::Network:
            return QStringLiteral("мрежов диск");
        case platform::DriveType::RamDisk:
            return QStringLiteral("RAM диск, изтрива се при изключване");
        case platform::DriveType::CdRom:
            return QStringLiteral("компактдиск");
        case platform::DriveType::Unknown:
            return QStringLiteral("видът на диска не може да се определи");
        case platform::DriveType::Removable:
        case platform::DriveType::Fixed:
            break;
    }
    // access() with W_OK checks write permission on the locally encoded path; any nonzero result
    // counts as read-only.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        return QStringLiteral("папката е само за четене");
    }
    return {};
}

}  // namespace config_tool
