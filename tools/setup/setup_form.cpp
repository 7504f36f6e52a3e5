// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_form.h"

#include "content_loader.h"
#include "numbers.h"
#include "settings_edit.h"
#include "settings_text.h"
#include "switches.h"
#include "task_tests.h"
#include "text_file.h"
#include "tool_files.h"
#include "tool_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace setup {

namespace {

using config_tool::failedWith;
using config_tool::LessonSettings;
using config_tool::utf8;

// A task past the shipped ones: level 1, a hint after 2 minutes, 5 to solve it.
constexpr config_tool::TaskSettings kNewTask{1, 120, 300};

// Settings text is short; a huge file is a mistake, not settings.
constexpr qint64 kMaxFileBytes = 1 << 20;

// Classroom falls through the switch to the final return, as does any value not listed.
QString shippedPath(ShippedSetup setup) {
    switch (setup) {
        case ShippedSetup::Classroom:
            break;
        case ShippedSetup::SecondLesson:
            return QStringLiteral(":/setups/lesson2.toml");
        case ShippedSetup::Exercise:
            return QStringLiteral(":/setups/exercise.toml");
        case ShippedSetup::Exam:
            return QStringLiteral(":/setups/exam.toml");
    }
    return QStringLiteral(":/setups/classroom.toml");
}

// The suffix is compared without case, so "a.TOML" counts; "a.toml.bak" has the suffix "bak" and
// does not.
bool isSettingsFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("toml"), Qt::CaseInsensitive) == 0;
}

// The settings a file holds, or why it holds none.
struct SettingsRead {
    files::Result result;
    LessonSettings settings;
};

// A parse error is reported as "path:line: message".
SettingsRead settingsFromText(const QByteArray& text, const QString& path) {
    const config_tool::ParsedSettings parsed = config_tool::parseSettings(QString::fromUtf8(text));
    if (!parsed.settings) {
        return {files::Result::failed(QStringLiteral("%1:%2: %3")
                                          .arg(path)
                                          .arg(parsed.error.line)
                                          .arg(parsed.error.message)),
                {}};
    }
    return {files::Result::done(), *parsed.settings};
}

// The shipped setups are checked by the tests; they always parse.
LessonSettings shippedSettings(ShippedSetup setup) {
    QFile file(shippedPath(setup));
    file.open(QIODevice::ReadOnly);
    return settingsFromText(file.readAll(), file.fileName()).settings;
}

// The settings a file holds, whichever of the two forms it is in.
SettingsRead settingsOfFile(const QString& file, const QByteArray& bytes) {
    // A .toml file is read as text. Any other file must have exactly the configuration size in
    // bytes, then pass the lesson's check, before settings are decoded from it.
    if (isSettingsFile(file)) {
        return settingsFromText(bytes, file);
    }
    if (bytes.size() != files::config_layout::kFileSize) {
        return {files::Result::failed(
                    QStringLiteral("%1: не е конфигурационен файл: дължината е %2 байта, а не %3.")
                        .arg(file)
                        .arg(bytes.size())
                        .arg(files::config_layout::kFileSize)),
                {}};
    }
    const config_tool::ConfigCheck check = config_tool::checkConfig(bytes);
    if (!check.accepted()) {
        return {
            files::Result::failed(
                QStringLiteral("%1: урокът ще откаже този файл: %2").arg(file, check.refusal())),
            {}};
    }
    return {files::Result::done(), config_tool::settingsFromConfig(bytes)};
}

// What kind of settings they are, told by their switches.
QString settingsKind(const LessonSettings& settings) {
    // Only the switches are compared. Exam is tried first, so switches matching both shipped
    // setups are called exam settings. Each call reads the shipped setups again.
    if (settings.switches == shippedSettings(ShippedSetup::Exam).switches) {
        return QStringLiteral("настройки за изпит");
    }
    if (settings.switches == shippedSettings(ShippedSetup::Classroom).switches) {
        return QStringLiteral("настройки за урок в клас");
    }
    return QStringLiteral("настройки на урока");
}

// With home /home/u, "/home/u/x" becomes "~/x". "/home/user2/x" is left whole, because the home
// must be followed by '/'.
QString homeShortened(const QString& path) {
    const QString home = QDir::homePath();
    return path.startsWith(home + u'/') ? u'~' + path.mid(home.size()) : path;
}

// "1. Факториел": the number the students see and the title the tests give.
QStringList taskTitles() {
    // The list always has kMaxTasks entries, one per task number, with index 0 for task 1. A
    // number without a title in the tests gets "Задача n".
    const check::TaskTestsLoad load = check::loadTaskTests(QStringLiteral(":/task_tests"));
    QStringList titles;
    for (int n = 1; n <= config_tool::kMaxTasks; ++n) {
        const QString title = load.tasks.value(n).title;
        titles.append(title.isEmpty() ? QStringLiteral("Задача %1").arg(n)
                                      : QStringLiteral("%1. %2").arg(n).arg(title));
    }
    return titles;
}

// How many tasks the lesson holds: a count above it gives the students nothing more.
int lessonTaskCount() {
    // The count is one less than the size of that list, and never below zero.
    model::Tables tables;
    model::ContentLoader().load(tables);
    return std::max(tables.ofDulem_Zad.Uslowie_L(0).count() - 1, 0);
}

// Writes a file; an earlier file of other content is kept as NAME.bak first,
// so that a save over the wrong file can be undone by hand. The bytes are
// made from the earlier ones, so that a settings text keeps its notes. A
// protected or linked file is left alone with the reason.
bool saveKeepingEarlier(const QString& target,
                        const std::function<QByteArray(const QByteArray&)>& bytesFrom,
                        config_tool::ToolOutput& output) {
    // A non-empty refusal stops before anything is read or written.
    if (const QString refusal = config_tool::replaceRefusal(target); !refusal.isEmpty()) {
        output.err += refusal + u'\n';
        return false;
    }
    QByteArray earlier;
    config_tool::ToolOutput ignored;
    // An earlier file that cannot be read counts as absent: no .bak is made, and the new bytes are
    // built from nothing.
    const bool hadEarlier = QFileInfo(target).isFile() &&
                            config_tool::readWholeFile(target, kMaxFileBytes, earlier, ignored);
    const QByteArray bytes = bytesFrom(earlier);
    // The teacher asked for the target: a copy that cannot be made is told under its name.
    if (hadEarlier && earlier != bytes &&
        !config_tool::reportSave(target, files::saveBytes(target + QStringLiteral(".bak"), earlier),
                                 output)) {
        return false;
    }
    return config_tool::reportSave(target, files::saveBytes(target, bytes), output);
}

// The settings as text, over what an earlier text at the same place said.
QByteArray settingsBytes(const LessonSettings& settings, const QByteArray& earlier) {
    return config_tool::settingsTextKeeping(QString::fromUtf8(earlier), settings).toUtf8();
}

// The writer's own validator: settings that survive their text form can be written.
QString writeProblem(const LessonSettings& settings) {
    // The settings are turned into text and parsed back. Any parse error is the problem that
    // blocks writing.
    const config_tool::ParsedSettings parsed =
        config_tool::parseSettings(config_tool::settingsText(settings));
    return parsed.settings ? QString() : parsed.error.message;
}

// Plan points with the minutes the lesson computes from the rates, read the
// way the lesson reads its file.
std::vector<PointRow> pointRows(LessonSettings settings, const QString& lessonIdentity) {
    // The settings pass through the configuration bytes into freshly loaded tables, so the minutes
    // come from the same reading the lesson does.
    model::Tables tables;
    model::ContentLoader().load(tables);
    settings.identity = lessonIdentity;  // the minutes do not depend on the name
    files::readConfig(config_tool::configBytes(settings), tables);
    const model::List& plan = tables.ofDulem_Dis.Plan_Dulem(0);
    std::vector<PointRow> rows;
    // Plan entries start at 1 and rate i-1 belongs to entry i. Missing rates count as 0. The first
    // four characters of each entry are dropped. Minutes use integer division: 150 seconds give 2.
    for (int i = 1; i < plan.count(); ++i) {
        const auto rate = static_cast<std::size_t>(i - 1) < settings.readingRates.size()
                              ? settings.readingRates[i - 1]
                              : qint16{0};
        rows.push_back({plan.entry(i).mid(4).trimmed(), rate,
                        model::leadingNumber(tables.ofDulem_Glos.Wremena(2).entry(i)) / 60});
    }
    return rows;
}

// Switch 31 tells how the texts are stored and 28 how time is counted, not
// what the students may open.
QStringList switchLabels(const LessonSettings& settings, bool on) {
    // Switches are numbered from 1 and stored from index 0. Switches with no screen are skipped.
    QStringList labels;
    for (const model::SwitchMeaning& s : model::switchTable()) {
        if (s.screen != model::SwitchScreen::None && s.number != model::kScrambledSwitch &&
            s.number != model::kKeepTaskTimeSwitch && settings.switches[s.number - 1] == on) {
            labels.append(utf8(s.label));
        }
    }
    return labels;
}

}  // namespace

// Task titles and the lesson's task count are loaded once. The form starts as the shipped
// classroom setup with no file.
SetupForm::SetupForm() : m_taskTitles(taskTitles()), m_lessonTasks(lessonTaskCount()) {
    startFrom(ShippedSetup::Classroom);
}

void SetupForm::startFrom(ShippedSetup setup) {
    replace(shippedSettings(setup), {});
}

// A folder is opened through the configuration file inside it. On any failure the form keeps what
// it had; on success undo history is cleared by replace.
files::Result SetupForm::open(const QString& path) {
    const QFileInfo info(path);
    const QString file =
        QFileInfo(info.isDir() ? QDir(path).filePath(configFileName()) : path).absoluteFilePath();
    config_tool::ToolOutput output;
    QByteArray bytes;
    if (!config_tool::readWholeFile(file, kMaxFileBytes, bytes, output)) {
        return failedWith(output);
    }
    const SettingsRead read = settingsOfFile(file, bytes);
    if (!read.result) {
        return read.result;
    }
    replace(read.settings, file);
    return files::Result::done();
}

// With no file yet, nothing is written and the caller must ask for a place.
files::Result SetupForm::save() {
    if (m_file.isEmpty()) {
        return files::Result::failed(
            QStringLiteral("Настройките още нямат файл; изберете къде да се запишат."));
    }
    return saveAs(m_file);
}

// The file and the saved snapshot change only after the write succeeded, so a failed save-as keeps
// the old file as current.
files::Result SetupForm::saveAs(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    if (const files::Result written = writeTo(file); !written) {
        return written;
    }
    m_file = file;
    m_saved = m_settings;
    return files::Result::done();
}

// Only the configuration is written, without the settings text beside it. The form's own file and
// saved state stay unchanged.
files::Result SetupForm::saveTrialCopy(const QString& folder) const {
    config_tool::ToolOutput output;
    if (!config_tool::makeFolder(folder, output)) {
        return failedWith(output);
    }
    return writeConfig(QDir(folder).filePath(configFileName()), false);
}

QString SetupForm::fileTitle() const {
    return m_file.isEmpty() ? QStringLiteral("нови настройки") : homeShortened(m_file);
}

// Nothing is described when the path does not exist or is the form's own file. A folder or
// unreadable file is not parsed.
QString SetupForm::replacedFileDescription(const QString& path) const {
    const QFileInfo info(path);
    if (!info.exists() || (!m_file.isEmpty() && info.absoluteFilePath() == m_file)) {
        return {};
    }
    config_tool::ToolOutput output;
    QByteArray bytes;
    const SettingsRead read =
        info.isFile() && config_tool::readWholeFile(path, kMaxFileBytes, bytes, output)
            ? settingsOfFile(path, bytes)
            : SettingsRead{};
    const QString kind = read.result ? settingsKind(read.settings) : QStringLiteral("друг файл");
    return QStringLiteral("%1 вече съществува: %2, записан на %3.")
        .arg(homeShortened(info.absoluteFilePath()), kind,
             info.lastModified().toString(QStringLiteral("d.MM.yyyy 'в' H:mm")));
}

// Unwritable settings stop before any folder is made. A .toml target gets the text with a backup.
// Any other target gets the configuration, plus the settings text beside it when
// m_withSettingsText is set.
files::Result SetupForm::writeTo(const QString& file) const {
    if (!m_problem.isEmpty()) {
        return files::Result::failed(
            QStringLiteral("Настройките не могат да се запишат: %1").arg(m_problem));
    }
    config_tool::ToolOutput output;
    const QString folder = QFileInfo(file).absolutePath();
    if (!config_tool::makeFolder(folder, output)) {
        return failedWith(output);
    }
    if (!isSettingsFile(file)) {
        return writeConfig(file, m_withSettingsText);
    }
    const auto text = [this](const QByteArray& earlier) {
        return settingsBytes(m_settings, earlier);
    };
    return saveKeepingEarlier(file, text, output) ? files::Result::done() : failedWith(output);
}

// A configuration the lesson would refuse is never written. The settings text beside it is written
// only after the configuration saved, because of the &&. The configuration ignores earlier bytes,
// while the text keeps the earlier text's notes.
files::Result SetupForm::writeConfig(const QString& file, bool withSettingsText) const {
    if (!m_check.accepted()) {
        return files::Result::failed(
            QStringLiteral("Урокът ще откаже този файл: %1").arg(m_check.refusal()));
    }
    config_tool::ToolOutput output;
    const QString beside = QDir(QFileInfo(file).absolutePath()).filePath(kSettingsFileName);
    const auto config = [this](const QByteArray&) { return configBytes(); };
    const auto text = [this](const QByteArray& earlier) {
        return settingsBytes(m_settings, earlier);
    };
    const bool saved = saveKeepingEarlier(file, config, output) &&
                       (!withSettingsText || saveKeepingEarlier(beside, text, output));
    return saved ? files::Result::done() : failedWith(output);
}

// Naming the field "identity" makes a run of identity edits one undo step, since beginEdit records
// a state only when the field changes.
void SetupForm::setIdentity(const QString& identity) {
    if (identity != m_settings.identity) {
        beginEdit(QStringLiteral("identity"));
        m_settings.identity = identity;
        recheck();
    }
}

// An empty field name makes every version change its own undo step.
void SetupForm::setVersion(qint32 version) {
    if (version != m_settings.version) {
        beginEdit();
        m_settings.version = version;
        recheck();
    }
}

void SetupForm::setDate(qint32 date) {
    if (date != m_settings.date) {
        beginEdit();
        m_settings.date = date;
        recheck();
    }
}

void SetupForm::setSwitch(int number, bool on) {
    if (on != switchOn(number)) {
        beginEdit();
        m_settings.switches[number - 1] = on;
        recheck();
    }
}

// The count is clamped to 0..mostTasks(). The early return also needs the list size to match, so a
// list out of step with the count is repaired here.
void SetupForm::setTaskCount(int count) {
    count = std::clamp(count, 0, mostTasks());
    if (count == m_settings.taskCount &&
        m_settings.tasks.size() == static_cast<std::size_t>(count)) {
        return;
    }
    beginEdit();
    auto& tasks = m_settings.tasks;
    const auto wanted = static_cast<std::size_t>(count);
    // Removed tasks go to the front of the set-aside list. Cutting 5 tasks to 3 stores task 5,
    // then task 4 before it, giving [4, 5]; growing to 4 brings back task 4 first.
    while (tasks.size() > wanted) {
        m_setAside.insert(m_setAside.begin(), tasks.back());
        tasks.pop_back();
    }
    const LessonSettings shipped = shippedSettings(ShippedSetup::Classroom);
    while (tasks.size() < wanted) {
        if (!m_setAside.empty()) {
            tasks.push_back(m_setAside.front());
            m_setAside.erase(m_setAside.begin());
        } else {
            // Past the set-aside tasks, a new task copies the shipped classroom task at its
            // position, or kNewTask beyond those.
            tasks.push_back(tasks.size() < shipped.tasks.size() ? shipped.tasks[tasks.size()]
                                                                : kNewTask);
        }
    }
    m_settings.taskCount = count;
    // The listed tasks never exceed the new count.
    m_settings.listedTasks = std::min(m_settings.listedTasks, count);
    recheck();
}

void SetupForm::setListedTasks(int listed) {
    listed = std::clamp(listed, 0, m_settings.taskCount);
    if (listed != m_settings.listedTasks) {
        beginEdit();
        m_settings.listedTasks = listed;
        recheck();
    }
}

// Indexes are 0-based inside and returned 1-based. Tasks removed since they changed are left out.
QList<int> SetupForm::changedTasksFrom(int first) const {
    QList<int> numbers;
    for (const int index : m_changedTasks) {
        if (index >= first && static_cast<std::size_t>(index) < m_settings.tasks.size()) {
            numbers.append(index + 1);
        }
    }
    return numbers;
}

// The wanted times are taken before the level changes. Each is capped at the new level's longest
// time and stored. If both hint and countdown change, the countdown's notice replaces the hint's.
void SetupForm::setTaskLevel(int index, int level) {
    config_tool::TaskSettings& task = m_settings.tasks.at(static_cast<std::size_t>(index));
    if (level == task.level) {
        return;
    }
    beginEdit();
    // The times the teacher set are kept through levels whose steps cannot
    // hold them, and come back at a level that can.
    const WantedTimes wanted = wantedTimes(index);
    m_wanted[index] = wanted;
    task.level = static_cast<qint16>(level);
    const auto keep = [&](int real) {
        const StoredTime stored = storedTime(std::min(real, longestSeconds(level)), level);
        if (stored.realSeconds != real) {
            m_notice = QStringLiteral(
                           "„%1“: на ниво %2 %3 става %4 (времето върви на стъпки по %5); "
                           "на по-ниско ниво се връща %3.")
                           .arg(taskTitle(index))
                           .arg(level)
                           .arg(durationText(real), durationText(stored.realSeconds),
                                durationText(levelMultiplier(level)));
        }
        return stored.seconds;
    };
    task.hintSeconds = keep(wanted.hint);
    task.countdownSeconds = keep(wanted.countdown);
    taskChanged(index);
}

// Remembered wanted times win. Without them, the stored times at the current level are taken as
// wanted.
SetupForm::WantedTimes SetupForm::wantedTimes(int index) const {
    const auto found = m_wanted.find(index);
    return found != m_wanted.end() ? found->second
                                   : WantedTimes{realSeconds(index, TaskTime::Hint),
                                                 realSeconds(index, TaskTime::Countdown)};
}

// A time too long for the level leaves the task, undo history and wanted times unchanged, and only
// sets the notice.
StoredTime SetupForm::setTaskTime(int index, TaskTime which, int real) {
    config_tool::TaskSettings& task = m_settings.tasks.at(static_cast<std::size_t>(index));
    const StoredTime stored = storedTime(real, task.level);
    qint16& field = which == TaskTime::Hint ? task.hintSeconds : task.countdownSeconds;
    if (!stored.fits) {
        m_notice = QStringLiteral("„%1“: на ниво %2 времето е най-много %3; %4 не е записано.")
                       .arg(taskTitle(index))
                       .arg(task.level)
                       .arg(durationText(longestSeconds(task.level)), durationText(real));
        return stored;
    }
    if (stored.seconds != field) {
        beginEdit();
        field = stored.seconds;
        // Marked directly rather than through taskChanged, because recheck runs once below.
        m_changedTasks.insert(index);
    }
    // What was typed is what a later level starts from, even when rounded here.
    WantedTimes wanted = wantedTimes(index);
    (which == TaskTime::Hint ? wanted.hint : wanted.countdown) = real;
    m_wanted[index] = wanted;
    // Said even when the file keeps its value: the teacher typed another.
    if (stored.rounded) {
        m_notice = QStringLiteral(
                       "„%1“: %2 се записва като %3 (на ниво %4 времето върви на "
                       "стъпки по %5).")
                       .arg(taskTitle(index), durationText(real), durationText(stored.realSeconds))
                       .arg(task.level)
                       .arg(durationText(levelMultiplier(task.level)));
    }
    recheck();
    return stored;
}

// Replacing a whole task forgets its wanted times, so its given times become the base for later
// level changes.
void SetupForm::setTask(int index, const config_tool::TaskSettings& task) {
    if (task != m_settings.tasks.at(static_cast<std::size_t>(index))) {
        beginEdit();
        m_settings.tasks[static_cast<std::size_t>(index)] = task;
        m_wanted.erase(index);
        taskChanged(index);
    }
}

// Real seconds are the stored value times the level's multiplier.
int SetupForm::realSeconds(int index, TaskTime which) const {
    const config_tool::TaskSettings& t = m_settings.tasks.at(static_cast<std::size_t>(index));
    return levelMultiplier(t.level) *
           (which == TaskTime::Hint ? t.hintSeconds : t.countdownSeconds);
}

// An index past the title list gets "Задача n" with n = index + 1.
QString SetupForm::taskTitle(int index) const {
    return m_taskTitles.value(index, QStringLiteral("Задача %1").arg(index + 1));
}

void SetupForm::setReadingRate(int point, qint16 rate) {
    auto& rates = m_settings.readingRates;
    const auto at = static_cast<std::size_t>(point);
    if (at < rates.size() && rates[at] == rate) {
        return;
    }
    beginEdit();
    // Missing rates before the point are filled with 0: with 2 rates and point 4, the list grows
    // to 5 and indexes 2 and 3 become 0.
    if (rates.size() <= at) {
        rates.resize(at + 1, 0);
    }
    rates[at] = rate;
    recheck();
}

// The current state goes onto the redo stack before the last undo state is restored; redo mirrors
// this.
void SetupForm::undo() {
    if (m_undo.empty()) {
        return;
    }
    m_redo.push_back(state());
    restore(m_undo.back());
    m_undo.pop_back();
}

void SetupForm::redo() {
    if (m_redo.empty()) {
        return;
    }
    m_undo.push_back(state());
    restore(m_redo.back());
    m_redo.pop_back();
}

// The notice comes first. A write problem or a refusal ends the list there. Otherwise the check's
// warnings follow, and for an existing configuration file (not .toml) the warnings about its
// place.
QStringList SetupForm::warnings() const {
    QStringList warnings;
    if (!m_notice.isEmpty()) {
        warnings.append(m_notice);
    }
    if (!m_problem.isEmpty()) {
        return warnings << QStringLiteral("настройките не могат да се запишат: %1").arg(m_problem);
    }
    if (!m_check.accepted()) {
        return warnings << QStringLiteral("урокът ще откаже този файл: %1").arg(m_check.refusal());
    }
    warnings += m_check.warnings;
    if (!m_file.isEmpty() && !isSettingsFile(m_file) && QFileInfo(m_file).isFile()) {
        warnings += config_tool::placeWarnings(m_file, configFileName());
    }
    return warnings;
}

// The shorter of the two lists is shown, and a tie shows the closed one. With 3 closed and 10 open
// switches, the line says "всичко освен" and names the 3.
QString SetupForm::summaryLine() const {
    const QString tasks = QStringLiteral("%1 задачи, %2 в списъка при старт")
                              .arg(m_settings.taskCount)
                              .arg(m_settings.listedTasks);
    const QStringList open = switchLabels(m_settings, true);
    const QStringList closed = switchLabels(m_settings, false);
    if (closed.isEmpty()) {
        return QStringLiteral("Учениците ще виждат всичко; %1.").arg(tasks);
    }
    // The shorter list says more.
    return closed.size() <= open.size()
               ? QStringLiteral("Учениците ще виждат всичко освен: %1; %2.")
                     .arg(closed.join(QStringLiteral(", ")), tasks)
               : QStringLiteral("Учениците ще виждат само: %1; %2.")
                     .arg(open.isEmpty() ? QStringLiteral("нищо") : open.join(QStringLiteral(", ")),
                          tasks);
}

QByteArray SetupForm::configBytes() const {
    return config_tool::configBytes(m_settings);
}

// Everything tied to the earlier settings is reset, and the warnings the new settings bring are
// kept as they stood at opening.
void SetupForm::replace(const LessonSettings& settings, const QString& file) {
    m_settings = settings;
    m_saved = settings;
    m_file = file;
    m_setAside.clear();
    m_changedTasks.clear();
    m_wanted.clear();
    m_undo.clear();
    m_redo.clear();
    m_lastField.clear();
    m_notice.clear();
    recheck();
    m_openingWarnings = warnings();
}

// At most 500 undo steps are kept; the oldest is dropped first. Any edit clears redo and the
// notice.
void SetupForm::beginEdit(const QString& field) {
    if (field.isEmpty() || field != m_lastField) {
        m_undo.push_back(state());
        // A long session must not grow without end.
        constexpr std::size_t kMostSteps = 500;
        if (m_undo.size() > kMostSteps) {
            m_undo.erase(m_undo.begin());
        }
    }
    m_redo.clear();
    m_lastField = field;
    m_notice.clear();
}

// The last field and the notice are not part of a state, so undo never brings them back.
SetupForm::State SetupForm::state() const {
    return {m_settings, m_setAside, m_changedTasks, m_wanted};
}

void SetupForm::restore(const State& state) {
    m_settings = state.settings;
    m_setAside = state.setAside;
    m_changedTasks = state.changedTasks;
    m_wanted = state.wanted;
    m_lastField.clear();
    m_notice.clear();
    recheck();
}

void SetupForm::taskChanged(int index) {
    m_changedTasks.insert(index);
    recheck();
}

// The lesson's check runs only on settings whose text form parses back; otherwise it is an empty
// check. A check without a file name keeps the earlier name. The lesson identity is taken from the
// first check that gives one and then stays fixed.
void SetupForm::recheck() {
    m_problem = writeProblem(m_settings);
    const QString fileName = m_check.fileName;
    m_check =
        m_problem.isEmpty() ? config_tool::checkConfig(configBytes()) : config_tool::ConfigCheck{};
    if (m_check.fileName.isEmpty()) {
        m_check.fileName = fileName;
    }
    if (m_lessonIdentity.isEmpty()) {
        m_lessonIdentity = m_check.reading.expectedIdentity;
    }
    m_points = pointRows(m_settings, m_lessonIdentity);
}

}  // namespace setup
