// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_form.h"

#include "content_loader.h"
#include "numbers.h"
#include "settings_text.h"
#include "switches.h"
#include "text_file.h"
#include "tool_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace setup {

namespace {

using config_tool::LessonSettings;

// Settings text is short; a huge file is a mistake, not settings.
constexpr qint64 kMaxFileBytes = 1 << 20;

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString shippedPath(ShippedSetup setup) {
    return setup == ShippedSetup::Classroom ? QStringLiteral(":/setups/classroom.toml")
                                            : QStringLiteral(":/setups/exam.toml");
}

bool isSettingsFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("toml"), Qt::CaseInsensitive) == 0;
}

std::optional<LessonSettings> settingsFromText(const QByteArray& text, const QString& path,
                                               QString& error) {
    const config_tool::ParsedSettings parsed = config_tool::parseSettings(QString::fromUtf8(text));
    if (!parsed.settings) {
        error =
            QStringLiteral("%1:%2: %3").arg(path).arg(parsed.error.line).arg(parsed.error.message);
    }
    return parsed.settings;
}

// The writer's own validator: settings that survive their text form can be written.
QString writeProblem(const LessonSettings& settings) {
    const config_tool::ParsedSettings parsed =
        config_tool::parseSettings(config_tool::settingsText(settings));
    return parsed.settings ? QString() : parsed.error.message;
}

// Plan points with the minutes the lesson computes from the rates, read the
// way the lesson reads its file.
std::vector<PointRow> pointRows(LessonSettings settings, const QString& lessonIdentity) {
    model::Tables tables;
    model::ContentLoader().load(tables);
    settings.identity = lessonIdentity;  // the minutes do not depend on the name
    files::readConfig(config_tool::configBytes(settings), tables);
    const model::List& plan = tables.ofDulem_Dis.Plan_Dulem(0);
    std::vector<PointRow> rows;
    for (int i = 1; i < plan.count(); ++i) {
        const auto rate = static_cast<std::size_t>(i - 1) < settings.readingRates.size()
                              ? settings.readingRates[i - 1]
                              : qint16{0};
        rows.push_back({plan.entry(i).mid(4).trimmed(), rate,
                        model::leadingNumber(tables.ofDulem_Glos.Wremena(2).entry(i)) / 60});
    }
    return rows;
}

// Switch 31 tells how the texts are stored, not what the students may open.
QStringList switchLabels(const LessonSettings& settings, bool on) {
    QStringList labels;
    for (const model::SwitchMeaning& s : model::switchTable()) {
        if (s.screen != model::SwitchScreen::None && s.number != model::kScrambledSwitch &&
            settings.switches[s.number - 1] == on) {
            labels.append(utf8(s.label));
        }
    }
    return labels;
}

}  // namespace

SetupForm::SetupForm() {
    startFrom(ShippedSetup::Classroom);
}

void SetupForm::startFrom(ShippedSetup setup) {
    QFile file(shippedPath(setup));
    file.open(QIODevice::ReadOnly);
    QString error;
    // The shipped setups are checked by the tests; they always parse.
    replace(settingsFromText(file.readAll(), file.fileName(), error).value_or(LessonSettings{}),
            {});
}

bool SetupForm::open(const QString& path, QString& error) {
    const QFileInfo info(path);
    const QString file = info.isDir() ? QDir(path).filePath(configFileName()) : path;
    config_tool::ToolOutput output;
    QByteArray bytes;
    if (!config_tool::readWholeFile(file, kMaxFileBytes, bytes, output)) {
        error = output.err.trimmed();
        return false;
    }
    if (isSettingsFile(file)) {
        const std::optional<LessonSettings> settings = settingsFromText(bytes, file, error);
        if (settings) {
            replace(*settings, {});
        }
        return settings.has_value();
    }
    if (bytes.size() != files::config_layout::kFileSize) {
        error = QStringLiteral("%1: не е конфигурационен файл: дължината е %2 байта, а не %3.")
                    .arg(file)
                    .arg(bytes.size())
                    .arg(files::config_layout::kFileSize);
        return false;
    }
    replace(config_tool::settingsFromConfig(bytes), QFileInfo(file).absolutePath());
    return true;
}

bool SetupForm::save(const QString& folder, bool withSettingsText, QString& error) {
    if (!writeInto(folder, withSettingsText, error)) {
        return false;
    }
    m_folder = QFileInfo(folder).absoluteFilePath();
    m_modified = false;
    return true;
}

bool SetupForm::saveTrialCopy(const QString& folder, QString& error) const {
    return writeInto(folder, false, error);
}

bool SetupForm::writeInto(const QString& folder, bool withSettingsText, QString& error) const {
    if (!m_problem.isEmpty()) {
        error = QStringLiteral("Настройките не могат да се запишат: %1").arg(m_problem);
        return false;
    }
    if (!m_check.accepted()) {
        error = QStringLiteral("Урокът ще откаже този файл: %1").arg(m_check.refusal());
        return false;
    }
    const QDir dir(folder);
    config_tool::ToolOutput output;
    const auto save = [&](const QString& name, const QByteArray& bytes) {
        const QString target = dir.filePath(name);
        return config_tool::reportSave(target, files::saveBytes(target, bytes), output);
    };
    const bool saved = config_tool::makeFolder(folder, output) &&
                       save(configFileName(), configBytes()) &&
                       (!withSettingsText ||
                        save(kSettingsFileName, config_tool::settingsText(m_settings).toUtf8()));
    if (!saved) {
        error = output.err.trimmed();
    }
    return saved;
}

void SetupForm::setIdentity(const QString& identity) {
    m_settings.identity = identity;
    changed();
}

void SetupForm::setVersion(qint32 version) {
    m_settings.version = version;
    changed();
}

void SetupForm::setDate(qint32 date) {
    m_settings.date = date;
    changed();
}

void SetupForm::setSwitch(int number, bool on) {
    m_settings.switches[number - 1] = on;
    changed();
}

void SetupForm::setTaskCount(int count) {
    m_settings.taskCount = count;
    m_settings.listedTasks = std::min(m_settings.listedTasks, count);
    m_settings.tasks.resize(static_cast<std::size_t>(std::clamp(count, 0, config_tool::kMaxTasks)));
    changed();
}

void SetupForm::setListedTasks(int listed) {
    m_settings.listedTasks = listed;
    changed();
}

void SetupForm::setTask(int index, const config_tool::TaskSettings& task) {
    m_settings.tasks.at(static_cast<std::size_t>(index)) = task;
    changed();
}

void SetupForm::setReadingRate(int point, qint16 rate) {
    auto& rates = m_settings.readingRates;
    if (rates.size() <= static_cast<std::size_t>(point)) {
        rates.resize(static_cast<std::size_t>(point) + 1, 0);
    }
    rates[static_cast<std::size_t>(point)] = rate;
    changed();
}

double SetupForm::taskMinutes(int index) const {
    const config_tool::TaskSettings& t = m_settings.tasks.at(static_cast<std::size_t>(index));
    return model::levelMultiplier(t.level) * t.countdownSeconds / 60;
}

double SetupForm::hintMinutes(int index) const {
    const config_tool::TaskSettings& t = m_settings.tasks.at(static_cast<std::size_t>(index));
    return model::levelMultiplier(t.level) * t.hintSeconds / 60;
}

QStringList SetupForm::warnings() const {
    if (!m_problem.isEmpty()) {
        return {QStringLiteral("настройките не могат да се запишат: %1").arg(m_problem)};
    }
    if (!m_check.accepted()) {
        return {QStringLiteral("урокът ще откаже този файл: %1").arg(m_check.refusal())};
    }
    QStringList warnings = m_check.warnings;
    if (!m_folder.isEmpty() && QFileInfo(m_folder).isDir()) {
        warnings +=
            config_tool::placeWarnings(QDir(m_folder).filePath(configFileName()), configFileName());
    }
    return warnings;
}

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

void SetupForm::replace(const LessonSettings& settings, const QString& folder) {
    m_settings = settings;
    m_folder = folder;
    recheck();
    m_modified = false;
}

void SetupForm::changed() {
    recheck();
    m_modified = true;
}

void SetupForm::recheck() {
    m_problem = writeProblem(m_settings);
    const QString fileName = m_check.fileName;
    m_check =
        m_problem.isEmpty() ? config_tool::checkConfig(configBytes()) : config_tool::LessonCheck{};
    if (m_check.fileName.isEmpty()) {
        m_check.fileName = fileName;
    }
    if (m_lessonIdentity.isEmpty()) {
        m_lessonIdentity = m_check.reading.expectedIdentity;
    }
    m_points = pointRows(m_settings, m_lessonIdentity);
}

}  // namespace setup
