// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "switches.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace setup {

namespace {

using model::SwitchScreen;

enum TaskColumn { kLevel, kHint, kTime, kHintMinutes, kTimeMinutes, kTaskColumns };
enum PointColumn { kPointTitle, kRate, kPointMinutes, kPointColumns };

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString minutesText(double minutes) {
    return QString::number(minutes, 'f', 1).replace(u'.', u',') + QStringLiteral(" мин");
}

QPushButton* button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(QString(text).remove(u'&').remove(QStringLiteral("…")));
    return b;
}

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem* numberItem(int value) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, value);
    return item;
}

// A cell as a record value: the file holds 16-bit numbers.
qint16 cellValue(const QTableWidget* table, int row, int column) {
    const int v = table->item(row, column)->data(Qt::EditRole).toInt();
    return static_cast<qint16>(
        std::clamp<int>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

QTableWidget* table(const QStringList& headers, const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->setObjectName(name);
    t->setAccessibleName(name == QLatin1String("tasks") ? QStringLiteral("Задачи")
                                                        : QStringLiteral("Точки от плана"));
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->setTabKeyNavigation(false);  // Tab leaves the table; arrows move inside
    return t;
}

}  // namespace

SetupWindow::SetupWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Дулем — настройка на урока[*]"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(buildFileButtons());
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildSwitches(), 5);
    auto* right = new QVBoxLayout;
    right->addWidget(buildTasks(), 3);
    right->addWidget(buildPoints(), 1);
    columns->addLayout(right, 4);
    layout->addLayout(columns);
    layout->addWidget(buildAdvanced());

    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->addWidget(scroll, 1);
    outer->addWidget(buildChecks());
    setCentralWidget(central);
    showAll();
    // Wrapped meanings hint at no width of their own: measured in text, the
    // switches and the task table fit side by side at any font size.
    m_wholeForm = QSize(fontMetrics().averageCharWidth() * 220, fontMetrics().lineSpacing() * 60);
}

QWidget* SetupWindow::buildFileButtons() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const struct {
        QString text;
        void (SetupWindow::*act)();
    } buttons[] = {
        {QStringLiteral("&Отвори файл…"), &SetupWindow::askOpenFile},
        {QStringLiteral("Отвори &папка на урок…"), &SetupWindow::askOpenFolder},
    };
    for (const auto& b : buttons) {
        connect(button(b.text, box), &QPushButton::clicked, this, b.act);
    }
    for (const auto& [text, setup] :
         {std::pair{QStringLiteral("Нов за &клас"), ShippedSetup::Classroom},
          std::pair{QStringLiteral("Нов за &изпит"), ShippedSetup::Exam}}) {
        connect(button(text, box), &QPushButton::clicked, this, [this, setup = setup] {
            if (mayDropChanges()) {
                startFrom(setup);
            }
        });
    }
    for (QPushButton* b : box->findChildren<QPushButton*>()) {
        row->addWidget(b);
    }
    m_folder = new QLabel(box);
    m_folder->setObjectName(QStringLiteral("folder"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_folder, 1);
    return box;
}

QWidget* SetupWindow::buildSwitches() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    m_switchBoxes.assign(model::kSwitchCount, nullptr);
    m_meanings.assign(model::kSwitchCount, nullptr);
    for (const SwitchScreen screen :
         {SwitchScreen::Lesson, SwitchScreen::Tasks, SwitchScreen::Both}) {
        auto* group =
            new QGroupBox(QStringLiteral("Екран „%1“").arg(utf8(model::screenName(screen))));
        group->setObjectName(QStringLiteral("switches%1").arg(static_cast<int>(screen)));
        auto* grid = new QGridLayout(group);
        grid->setColumnStretch(1, 1);
        for (const model::SwitchMeaning& s : model::switchTable()) {
            if (s.screen != screen) {
                continue;
            }
            const int k = s.number;
            auto* check = new QCheckBox(QStringLiteral("%1. %2").arg(k).arg(utf8(s.label)), group);
            check->setObjectName(QStringLiteral("switch_%1").arg(k));
            auto* meaning = new QLabel(group);
            meaning->setWordWrap(true);
            meaning->setObjectName(QStringLiteral("meaning_%1").arg(k));
            const int row = grid->rowCount();
            grid->addWidget(check, row, 0, Qt::AlignTop);
            grid->addWidget(meaning, row, 1);
            m_switchBoxes[k - 1] = check;
            m_meanings[k - 1] = meaning;
            connect(check, &QCheckBox::toggled, this, [this, k](bool on) {
                m_form.setSwitch(k, on);
                showDerived();
            });
        }
        if (grid->rowCount() > 0 && grid->itemAtPosition(grid->rowCount() - 1, 0)) {
            column->addWidget(group);
        } else {
            delete group;
        }
    }
    column->addStretch(1);
    return box;
}

QWidget* SetupWindow::buildTasks() {
    auto* group = new QGroupBox(QStringLiteral("Задачи"));
    group->setObjectName(QStringLiteral("tasksGroup"));
    auto* layout = new QVBoxLayout(group);
    auto* counts = new QFormLayout;
    m_taskCount = new QSpinBox(group);
    m_taskCount->setRange(0, config_tool::kMaxTasks);
    m_taskCount->setObjectName(QStringLiteral("taskCount"));
    m_listedTasks = new QSpinBox(group);
    m_listedTasks->setRange(0, config_tool::kMaxTasks);
    m_listedTasks->setObjectName(QStringLiteral("listedTasks"));
    counts->addRow(QStringLiteral("&Брой задачи:"), m_taskCount);
    counts->addRow(QStringLiteral("В списъка при &старт:"), m_listedTasks);
    layout->addLayout(counts);
    m_tasks =
        table({QStringLiteral("Ниво"), QStringLiteral("Подсказка, s"), QStringLiteral("Време, s"),
               QStringLiteral("Подсказка след"), QStringLiteral("Време за решаване")},
              QStringLiteral("tasks"), group);
    layout->addWidget(m_tasks);
    auto* note = new QLabel(
        QStringLiteral("Секундите се умножават по множителя на нивото: 1 за ниво 1, 10 за ниво 2, "
                       "1000 за ниво 3 и 4. Минутите вдясно са реалните."),
        group);
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(m_taskCount, &QSpinBox::valueChanged, this, [this](int count) {
        m_form.setTaskCount(count);
        showAll();
    });
    connect(m_listedTasks, &QSpinBox::valueChanged, this, [this](int listed) {
        m_form.setListedTasks(listed);
        showDerived();
    });
    connect(m_tasks, &QTableWidget::cellChanged, this, &SetupWindow::editTask);
    return group;
}

QWidget* SetupWindow::buildPoints() {
    auto* group = new QGroupBox(QStringLiteral("Точки от плана"));
    group->setObjectName(QStringLiteral("pointsGroup"));
    auto* layout = new QVBoxLayout(group);
    m_points = table(
        {QStringLiteral("Точка"), QStringLiteral("Скорост на четене"), QStringLiteral("Време")},
        QStringLiteral("points"), group);
    layout->addWidget(m_points);
    auto* note = new QLabel(
        QStringLiteral("Скоростта е в стотни от секундата на знак от текста на точката."), group);
    note->setWordWrap(true);
    layout->addWidget(note);
    connect(m_points, &QTableWidget::cellChanged, this, &SetupWindow::editRate);
    return group;
}

QWidget* SetupWindow::buildAdvanced() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fold = new QToolButton(box);
    fold->setText(QStringLiteral("Раз&ширени: име, версия и дата на урока"));
    fold->setAccessibleName(QStringLiteral("Разширени"));
    fold->setObjectName(QStringLiteral("advancedFold"));
    fold->setCheckable(true);
    fold->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fold->setArrowType(Qt::RightArrow);
    layout->addWidget(fold);

    auto* fields = new QGroupBox(box);
    fields->setObjectName(QStringLiteral("advanced"));
    auto* form = new QFormLayout(fields);
    m_identity = new QLineEdit(fields);
    m_identity->setObjectName(QStringLiteral("identity"));
    m_version = new QSpinBox(fields);
    m_version->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    m_version->setObjectName(QStringLiteral("version"));
    m_date = new QSpinBox(fields);
    m_date->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    m_date->setObjectName(QStringLiteral("date"));
    form->addRow(QStringLiteral("И&ме на урока:"), m_identity);
    form->addRow(QStringLiteral("&Версия × 100:"), m_version);
    form->addRow(QStringLiteral("Д&ата (ГГГГММДД):"), m_date);
    fields->setVisible(false);
    layout->addWidget(fields);

    connect(fold, &QToolButton::toggled, this, [fold, fields](bool open) {
        fields->setVisible(open);
        fold->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    connect(m_identity, &QLineEdit::textEdited, this, [this](const QString& identity) {
        m_form.setIdentity(identity);
        showDerived();
    });
    connect(m_version, &QSpinBox::valueChanged, this, [this](int version) {
        m_form.setVersion(version);
        showDerived();
    });
    connect(m_date, &QSpinBox::valueChanged, this, [this](int date) {
        m_form.setDate(date);
        showDerived();
    });
    return box;
}

QWidget* SetupWindow::buildChecks() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(box);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_summary->setAccessibleName(QStringLiteral("Какво ще виждат учениците"));
    m_warnings = new QLabel(box);
    m_warnings->setObjectName(QStringLiteral("warnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setAccessibleName(QStringLiteral("Предупреждения"));
    m_warnings->setStyleSheet(QStringLiteral("color: #a00000;"));
    layout->addWidget(m_summary);
    layout->addWidget(m_warnings);

    auto* row = new QHBoxLayout;
    m_withSettingsText = new QCheckBox(
        QStringLiteral("Запиши и &четими настройки (%1)").arg(kSettingsFileName), box);
    m_withSettingsText->setObjectName(QStringLiteral("withSettingsText"));
    row->addWidget(m_withSettingsText);
    row->addStretch(1);
    auto* tryButton = button(QStringLiteral("Опи&тай"), box);
    tryButton->setObjectName(QStringLiteral("try"));
    tryButton->setToolTip(QStringLiteral("Пуска урока с тези настройки във временна папка"));
    row->addWidget(tryButton);
    connect(tryButton, &QPushButton::clicked, this, &SetupWindow::tryLesson);
    auto* saveButton = button(QStringLiteral("&Запиши"), box);
    saveButton->setObjectName(QStringLiteral("save"));
    saveButton->setDefault(true);
    auto* saveAs = button(QStringLiteral("Запиши в &друга папка…"), box);
    row->addWidget(saveButton);
    row->addWidget(saveAs);
    layout->addLayout(row);
    connect(saveButton, &QPushButton::clicked, this, &SetupWindow::save);
    connect(saveAs, &QPushButton::clicked, this, &SetupWindow::askSaveFolder);
    return box;
}

bool SetupWindow::openPath(const QString& path) {
    QString error;
    if (!m_form.open(path, error)) {
        tell(error);
        return false;
    }
    showAll();
    return true;
}

bool SetupWindow::saveInto(const QString& folder) {
    QString error;
    if (!m_form.save(folder, m_withSettingsText->isChecked(), error)) {
        tell(error);
        return false;
    }
    showDerived();
    return true;
}

void SetupWindow::startFrom(ShippedSetup setup) {
    m_form.startFrom(setup);
    showAll();
}

bool SetupWindow::tryLesson() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dulem"));
    const QString lesson = QFileInfo(beside).isExecutable()
                               ? beside
                               : QStandardPaths::findExecutable(QStringLiteral("dulem"));
    if (lesson.isEmpty()) {
        tell(QStringLiteral("Урокът (dulem) не е намерен до dulem-setup."));
        return false;
    }
    auto scratch = std::make_unique<QTemporaryDir>();
    QString error;
    if (!scratch->isValid() || !m_form.saveTrialCopy(scratch->path(), error)) {
        tell(error.isEmpty() ? QStringLiteral("Не може да се създаде временна папка.") : error);
        return false;
    }
    if (!QProcess::startDetached(lesson, {}, scratch->path())) {
        tell(QStringLiteral("Урокът (%1) не може да се стартира.").arg(lesson));
        return false;
    }
    m_trials.push_back(std::move(scratch));
    return true;
}

void SetupWindow::closeEvent(QCloseEvent* event) {
    if (mayDropChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void SetupWindow::askOpenFile() {
    if (!mayDropChanges()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Отваряне на настройки"), m_form.folder(),
        QStringLiteral("Настройки на урока (*.DLM *.dlm *.toml);;Всички файлове (*)"));
    if (!path.isEmpty()) {
        openPath(path);
    }
}

void SetupWindow::askOpenFolder() {
    if (!mayDropChanges()) {
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка на урока с %1").arg(m_form.configFileName()), m_form.folder());
    if (!folder.isEmpty()) {
        openPath(folder);
    }
}

void SetupWindow::save() {
    if (m_form.folder().isEmpty()) {
        askSaveFolder();
    } else {
        saveInto(m_form.folder());
    }
}

void SetupWindow::askSaveFolder() {
    askSaveFolderIsDone();
}

bool SetupWindow::askSaveFolderIsDone() {
    const QString folder = QFileDialog::getExistingDirectory(
        this,
        QStringLiteral("Папка на урока, в която да се запише %1").arg(m_form.configFileName()),
        m_form.folder());
    return !folder.isEmpty() && saveInto(folder);
}

bool SetupWindow::mayDropChanges() {
    if (!m_form.isModified()) {
        return true;
    }
    const auto answer = QMessageBox::question(
        this, windowTitle().remove(QStringLiteral("[*]")),
        QStringLiteral("Настройките са променени и не са записани. Да се запишат ли?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard) {
        return true;
    }
    if (answer != QMessageBox::Save) {
        return false;
    }
    return m_form.folder().isEmpty() ? askSaveFolderIsDone() : saveInto(m_form.folder());
}

void SetupWindow::showAll() {
    const config_tool::LessonSettings& s = m_form.settings();
    for (int k = 1; k <= model::kSwitchCount; ++k) {
        if (QCheckBox* check = m_switchBoxes[k - 1]) {
            const QSignalBlocker block(check);
            check->setChecked(m_form.switchOn(k));
        }
    }
    {
        const QSignalBlocker blockCount(m_taskCount);
        const QSignalBlocker blockListed(m_listedTasks);
        const QSignalBlocker blockIdentity(m_identity);
        const QSignalBlocker blockVersion(m_version);
        const QSignalBlocker blockDate(m_date);
        m_taskCount->setValue(s.taskCount);
        m_listedTasks->setMaximum(s.taskCount);
        m_listedTasks->setValue(s.listedTasks);
        m_identity->setText(s.identity);
        m_version->setValue(s.version);
        m_date->setValue(s.date);
    }
    {
        const QSignalBlocker block(m_tasks);
        m_tasks->setRowCount(static_cast<int>(s.tasks.size()));
        for (int row = 0; row < m_tasks->rowCount(); ++row) {
            const config_tool::TaskSettings& t = s.tasks[static_cast<std::size_t>(row)];
            m_tasks->setVerticalHeaderItem(
                row, new QTableWidgetItem(QStringLiteral("Задача %1").arg(row + 1)));
            m_tasks->setItem(row, kLevel, numberItem(t.level));
            m_tasks->setItem(row, kHint, numberItem(t.hintSeconds));
            m_tasks->setItem(row, kTime, numberItem(t.countdownSeconds));
        }
    }
    showDerived();
}

void SetupWindow::showDerived() {
    for (const model::SwitchMeaning& s : model::switchTable()) {
        if (QLabel* meaning = m_meanings[s.number - 1]) {
            // The table's meanings are Markdown for the guide; names stay, marks go.
            const QString text =
                utf8(m_form.switchOn(s.number) ? s.whenOn : s.whenOff).remove(u'`');
            meaning->setText(text);
            m_switchBoxes[s.number - 1]->setAccessibleDescription(text);
        }
    }
    {
        const QSignalBlocker block(m_tasks);
        for (int row = 0; row < m_tasks->rowCount(); ++row) {
            m_tasks->setItem(row, kHintMinutes, readOnlyItem(minutesText(m_form.hintMinutes(row))));
            m_tasks->setItem(row, kTimeMinutes, readOnlyItem(minutesText(m_form.taskMinutes(row))));
        }
    }
    {
        const QSignalBlocker block(m_points);
        const std::vector<PointRow> points = m_form.points();
        m_points->setRowCount(static_cast<int>(points.size()));
        for (int row = 0; row < m_points->rowCount(); ++row) {
            const PointRow& p = points[static_cast<std::size_t>(row)];
            m_points->setItem(row, kPointTitle, readOnlyItem(p.title));
            if (!m_points->item(row, kRate) ||
                m_points->item(row, kRate)->data(Qt::EditRole).toInt() != p.rate) {
                m_points->setItem(row, kRate, numberItem(p.rate));
            }
            m_points->setItem(row, kPointMinutes, readOnlyItem(minutesText(p.minutes)));
        }
    }
    m_summary->setText(m_form.summaryLine());
    const QStringList warnings = m_form.warnings();
    m_warnings->setText(warnings.isEmpty() ? QString()
                                           : QStringLiteral("Внимание: ") +
                                                 warnings.join(QStringLiteral("\nВнимание: ")));
    m_warnings->setVisible(!warnings.isEmpty());
    m_folder->setText(m_form.folder().isEmpty()
                          ? QStringLiteral("Нови настройки, още не са записани в папка.")
                          : QStringLiteral("Папка на урока: %1").arg(m_form.folder()));
    setWindowModified(m_form.isModified());
}

void SetupWindow::editTask(int row, int column) {
    if (column > kTime) {
        return;
    }
    m_form.setTask(row, {cellValue(m_tasks, row, kLevel), cellValue(m_tasks, row, kHint),
                         cellValue(m_tasks, row, kTime)});
    showDerived();
}

void SetupWindow::editRate(int row, int column) {
    if (column == kRate) {
        m_form.setReadingRate(row, cellValue(m_points, row, kRate));
        showDerived();
    }
}

void SetupWindow::tell(const QString& error) {
    QMessageBox::warning(this, windowTitle().remove(QStringLiteral("[*]")), error);
}

}  // namespace setup
