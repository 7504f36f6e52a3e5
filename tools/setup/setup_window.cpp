// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "cell_editors.h"
#include "number_box.h"
#include "room_menu.h"
#include "task_times.h"
#include "tool_text.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>
#include <tuple>

namespace setup {

namespace {

using config_tool::utf8;
using model::SwitchScreen;

// A tab's page scrolls only when the screen is smaller than the window needs.
QWidget* scrolled(QWidget* page) {
    // The page is resized to fill the scroll area, so scroll bars appear only when the area is
    // smaller than the page's minimum size; without a frame the tab looks like a plain page.
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QTableWidget* table(const QStringList& headers, const QString& name, const QString& accessible,
                    CellEditors* editors, QWidget* parent) {
    // The table starts with no rows and one column per header. The editors object is reparented to
    // the table, so Qt deletes it together with the table.
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setItemDelegate(editors);
    editors->setParent(t);
    // Besides a double click and the platform's edit key, any typed key starts editing the current
    // cell, so a number can be typed over a cell straight away.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    t->setHorizontalHeaderLabels(headers);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setTabKeyNavigation(false);  // Tab leaves the table; arrows move inside
    // The titles carry the numbers; rows as low as their spin boxes allow.
    t->verticalHeader()->hide();
    // Each row is one text line plus 8 pixels: with a line spacing of 16 pixels, rows are 24
    // pixels high.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().lineSpacing() + 8);
    return t;
}

// Numbers commit when the teacher finishes (Enter, leaving, the arrows), never
// on a digit: "12" typed over 15 must not pass through 1.
NumberBox* numberBox(const QString& name, const QString& accessible, QWidget* parent) {
    auto* box = new NumberBox(parent);
    box->setAccessibleName(accessible);
    box->setKeyboardTracking(false);
    box->setObjectName(name);
    return box;
}

// Beside a field: what was typed there and not taken, in the warnings' colour.
QLabel* fieldNote(const QString& name, QWidget* parent) {
    auto* note = new QLabel(parent);
    note->setObjectName(name);
    note->setWordWrap(true);
    // The note stays hidden until a refusal shows it. It uses the same colour as the warnings
    // label below the tabs.
    note->setStyleSheet(QStringLiteral("color: #a00000;"));
    note->setVisible(false);
    return note;
}

}  // namespace

SetupWindow::SetupWindow(QWidget* parent) : QMainWindow(parent) {
    buildMenus();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    m_file = new QLabel(central);
    m_file->setObjectName(QStringLiteral("file"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_file);

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("pages"));
    m_tabs->setAccessibleName(QStringLiteral("Страници на настройките"));
    // The first two tabs share buildSwitches. One shows the lesson-screen and both-screens
    // switches, the other shows the task-screen switches, each set in two columns.
    m_tabs->addTab(scrolled(buildSwitches({SwitchScreen::Lesson, SwitchScreen::Both}, 2)),
                   QStringLiteral("&Урок"));
    m_tabs->addTab(scrolled(buildSwitches({SwitchScreen::Tasks}, 2)),
                   QStringLiteral("Задачи и ре&чник"));
    m_tabs->addTab(scrolled(buildTasks()), QStringLiteral("&Задачи"));
    m_tabs->addTab(scrolled(buildPoints()), QStringLiteral("&Точки от плана"));
    m_tabs->addTab(scrolled(buildAdvanced()), QStringLiteral("Раз&ширени"));
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buildChecks());
    setCentralWidget(central);
    // QMainWindow creates its status bar on the first call to statusBar(), so the window has one
    // from the start.
    statusBar();
    // This runs last, after every widget the window fills has been created.
    showAll();
}

void SetupWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    // Connecting with the window as context ties each action's connection to the window's
    // lifetime. The action is returned so that undo and redo can keep theirs and adjust their
    // shortcuts.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys,
                            auto&& act) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, act);
        return action;
    };
    add(file, QStringLiteral("&Нов за клас"), QKeySequence::New,
        [this] { mayDropChanges() && (startFrom(ShippedSetup::Classroom), true); });
    add(file, QStringLiteral("Нов за урок &2"), {},
        [this] { mayDropChanges() && (startFrom(ShippedSetup::SecondLesson), true); });
    add(file, QStringLiteral("Нов за &упражнение"), {},
        [this] { mayDropChanges() && (startFrom(ShippedSetup::Exercise), true); });
    add(file, QStringLiteral("Нов за &изпит"), {},
        [this] { mayDropChanges() && (startFrom(ShippedSetup::Exam), true); });
    add(file, QStringLiteral("&Отвори…"), QKeySequence::Open, [this] { askOpenFile(); });
    add(file, QStringLiteral("Отвори &папка на урок…"), {}, [this] { askOpenFolder(); });
    file->addSeparator();
    add(file, QStringLiteral("&Запиши"), QKeySequence::Save, [this] { save(); });
    // Not every desktop binds "save as"; the guide promises Ctrl+Shift+S.
    add(file, QStringLiteral("Запиши &като…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { askSaveAs(); });
    file->addSeparator();
    add(file, QStringLiteral("Опи&тай урока"), QKeySequence(Qt::Key_F5), [this] { tryLesson(); });
    file->addSeparator();
    add(file, QStringLiteral("Из&ход"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Редактиране"));
    // Undo and redo are added without a key and then given a whole list of shortcuts. A single
    // setShortcut call would allow only one key sequence.
    m_undo = add(edit, QStringLiteral("&Отмени"), QKeySequence(), [this] { undo(); });
    m_undo->setShortcuts(undoKeys());
    m_redo = add(edit, QStringLiteral("&Върни"), QKeySequence(), [this] { redo(); });
    m_redo->setShortcuts(redoKeys());

    // The menu gets a callback rather than bytes, so it reads the configuration as it stands when
    // the callback is called, not as it was when the window was built.
    new RoomMenu(this, [this] { return m_form.configBytes(); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Помощ"));
    add(help, QStringLiteral("&Ръководство за учителя"), QKeySequence::HelpContents,
        [this] { showGuide(); });
}

QWidget* SetupWindow::switchRow(const model::SwitchMeaning& s, QWidget* parent) {
    // k is the switch's number from 1. Its widgets are stored at k - 1, the same position
    // SetupForm::switchOn(number) reads in the settings' switches.
    const int k = s.number;
    auto* check = new QCheckBox(QStringLiteral("%1. %2").arg(k).arg(utf8(s.label)), parent);
    check->setObjectName(QStringLiteral("switch_%1").arg(k));
    auto* meaning = new QLabel(parent);
    meaning->setWordWrap(true);
    meaning->setObjectName(QStringLiteral("meaning_%1").arg(k));
    // An indent of four average character widths puts the meaning roughly under the check box's
    // text instead of under the box itself.
    meaning->setIndent(fontMetrics().averageCharWidth() * 4);
    m_switchBoxes[k - 1] = check;
    m_meanings[k - 1] = meaning;
    // k is captured by value, so each box always writes its own switch. Every toggle goes straight
    // to the form, and showDerived runs after it.
    connect(check, &QCheckBox::toggled, this, [this, k](bool on) {
        m_form.setSwitch(k, on);
        showDerived();
    });
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(check);
    column->addWidget(meaning);
    return row;
}

QWidget* SetupWindow::buildSwitches(const QList<SwitchScreen>& screens, int columns) {
    auto* page = new QWidget;
    auto* groups = new QVBoxLayout(page);
    // resize keeps the entries that an earlier call filled. The two switch tabs and the switch on
    // the advanced page therefore all fill one shared array of kSwitchCount slots.
    m_switchBoxes.resize(model::kSwitchCount, nullptr);
    m_meanings.resize(model::kSwitchCount, nullptr);
    for (const SwitchScreen screen : screens) {
        // Switches of both screens are said to be so, not given a screen of their own.
        auto* group =
            new QGroupBox(screen == SwitchScreen::Both
                              ? QStringLiteral("И на двата екрана")
                              : QStringLiteral("Екран „%1“").arg(utf8(model::screenName(screen))),
                          page);
        group->setObjectName(QStringLiteral("switches%1").arg(static_cast<int>(screen)));
        auto* grid = new QGridLayout(group);
        std::vector<const model::SwitchMeaning*> shown;
        // Only the switches of this group's screen are kept. The advanced page picks the excluded
        // switch from switchTable() by the position kScrambledSwitch - 1.
        for (const model::SwitchMeaning& s : model::switchTable()) {
            // Switch 31 tells how the texts are stored; it sits with the advanced settings.
            if (s.screen == screen && s.number != model::kScrambledSwitch) {
                shown.push_back(&s);
            }
        }
        // Down the first column, then down the next: the numbers read in order.
        const auto perColumn = static_cast<int>((shown.size() + columns - 1) / columns);
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            grid->addWidget(switchRow(*shown[static_cast<std::size_t>(i)], group), i % perColumn,
                            i / perColumn, Qt::AlignTop);
        }
        // Equal stretch makes the columns share the group's width evenly.
        for (int c = 0; c < columns; ++c) {
            grid->setColumnStretch(c, 1);
        }
        groups->addWidget(group);
    }
    groups->addStretch(1);
    return page;
}

QWidget* SetupWindow::buildTasks() {
    auto* right = new QWidget;
    auto* layout = new QVBoxLayout(right);
    auto* counts = new QHBoxLayout;
    m_taskCount = numberBox(QStringLiteral("taskCount"), QStringLiteral("Брой задачи"), right);
    m_listedTasks =
        numberBox(QStringLiteral("listedTasks"), QStringLiteral("В списъка при старт"), right);
    m_taskCountRange = new QLabel(right);
    m_listedRange = new QLabel(right);
    // Each tuple gives one count its label, box and range label. The label's buddy makes its
    // mnemonic letter move focus to the box.
    for (const auto& [text, box, range] :
         {std::tuple{QStringLiteral("&Брой задачи:"), m_taskCount, m_taskCountRange},
          std::tuple{QStringLiteral("В списъка при &старт:"), m_listedTasks, m_listedRange}}) {
        auto* label = new QLabel(text, right);
        label->setBuddy(box);
        counts->addWidget(label);
        counts->addWidget(box);
        counts->addWidget(range);
        counts->addSpacing(fontMetrics().averageCharWidth() * 2);
        // The field's name comes from the label text: "&Брой задачи:" loses the '&' and the
        // chopped colon and becomes "Брой задачи". The refusal note also gets the box's allowed
        // range.
        box->onRefused([this, box, text](const QString& typed) {
            refuse(m_countsNote, typed, QString(text).remove(u'&').chopped(1), box->rangeText());
        });
        // Typing that has not yet committed does not edit the form; it only makes the window call
        // showModified.
        box->onTyped([this] { showModified(); });
    }
    m_countsNote = fieldNote(QStringLiteral("countsNote"), right);
    counts->addWidget(m_countsNote, 1);
    counts->addStretch(1);
    layout->addLayout(counts);
    // The level column accepts only 1 to 4. The editors start out owned by the window until
    // table() reparents them to the tasks table.
    auto* editors = new CellEditors({{kLevelColumn, {1, 4}}}, this);
    m_tasks = table({QStringLiteral("Задача"), QStringLiteral("Ниво (1–4)"),
                     QStringLiteral("Подсказка след"), QStringLiteral("Време за решаване")},
                    QStringLiteral("tasks"), QStringLiteral("Таблица на задачите"), editors, right);
    editors->onRefused([this](const QString& typed, const QString& range) {
        refuse(m_tasksNote, typed, QStringLiteral("Нивото"), range);
    });
    editors->onTyped([this] { showModified(); });
    layout->addWidget(m_tasks, 1);
    m_tasksNote = fieldNote(QStringLiteral("tasksNote"), right);
    layout->addWidget(m_tasksNote);
    // The step sizes in this note come from levelMultiplier, so the text stays in line with the
    // levels themselves. The level-3 step is printed with durationText.
    auto* note = new QLabel(
        QStringLiteral("Времената са в минути:секунди, каквито ги вижда ученикът (7:30, или само "
                       "минути: 12). На ниво 2 времето върви на стъпки от %1 секунди, на ниво 3 и "
                       "4 — от %2.")
            .arg(levelMultiplier(2))
            .arg(durationText(levelMultiplier(3))),
        right);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Committed values reach the form only through these handlers, because the number boxes emit
    // valueChanged only when the teacher finishes.
    connect(m_taskCount, &QSpinBox::valueChanged, this, &SetupWindow::editTaskCount);
    connect(m_listedTasks, &QSpinBox::valueChanged, this, &SetupWindow::editListedTasks);
    connect(m_tasks, &QTableWidget::cellChanged, this, &SetupWindow::editTaskCell);
    return right;
}

QWidget* SetupWindow::buildPoints() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The rate column's range matches the qint16 of PointRow::rate, from 0 to 32767.
    auto* editors = new CellEditors({{kRateColumn, {0, std::numeric_limits<qint16>::max()}}}, this);
    m_points = table({QStringLiteral("Точка"), QStringLiteral("Време за четене на знак"),
                      QStringLiteral("Време на точката")},
                     QStringLiteral("points"), QStringLiteral("Таблица на точките"), editors, page);
    editors->onRefused([this](const QString& typed, const QString& range) {
        refuse(m_pointsNote, typed, QStringLiteral("Времето на знак"), range);
    });
    editors->onTyped([this] { showModified(); });
    layout->addWidget(m_points, 1);
    m_pointsNote = fieldNote(QStringLiteral("pointsNote"), page);
    layout->addWidget(m_pointsNote);
    // Whichever column changed, the row's rate text is read and passed on. toInt returns 0 for
    // text that is not a number.
    connect(m_points, &QTableWidget::cellChanged, this, [this](int row, int) {
        editRate(row, m_points->item(row, kRateColumn)->text().toInt());
    });
    auto* note = new QLabel(QStringLiteral("Времето за четене на знак е в стотни от секундата: "
                                           "колкото е по-голямо, толкова по-дълго трае точката. "
                                           "Времето на точката е знаците на текста ѝ по него и "
                                           "още 2 секунди."),
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);
    return page;
}

QWidget* SetupWindow::buildAdvanced() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* fields = new QGroupBox(QStringLiteral("Урокът, за който е файлът"), page);
    fields->setObjectName(QStringLiteral("advanced"));
    auto* form = new QFormLayout(fields);
    m_identity = new QLineEdit(fields);
    m_identity->setObjectName(QStringLiteral("identity"));
    m_version = numberBox(QStringLiteral("version"), QStringLiteral("Версия"), fields);
    // Both boxes allow the full qint32 range, the type of the form's setVersion and setDate.
    m_version->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    m_date = numberBox(QStringLiteral("date"), QStringLiteral("Дата"), fields);
    m_date->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    for (NumberBox* box : {m_version, m_date}) {
        box->onTyped([this] { showModified(); });
    }
    form->addRow(QStringLiteral("И&ме на урока:"), m_identity);
    form->addRow(QStringLiteral("&Версия (96 се показва като .96):"), m_version);
    form->addRow(QStringLiteral("Д&ата (ГГГГММДД, например 20240915):"), m_date);
    layout->addWidget(fields);
    m_advancedNote = fieldNote(QStringLiteral("advancedNote"), page);
    layout->addWidget(m_advancedNote);

    auto* texts = new QGroupBox(QStringLiteral("Текстовете на урока"), page);
    auto* rows = new QVBoxLayout(texts);
    rows->addWidget(switchRow(model::switchTable()[model::kScrambledSwitch - 1], texts));
    auto* caution = new QLabel(
        QStringLiteral("Включете само за урок, чиито текстове са шифровани. С доставения урок "
                       "всички задачи ще се покажат като безсмислени знаци."),
        texts);
    caution->setWordWrap(true);
    rows->addWidget(caution);
    layout->addWidget(texts);
    layout->addStretch(1);

    // textChanged: the field's own undo (Ctrl+Z in it) reaches the form too.
    connect(m_identity, &QLineEdit::textChanged, this, [this](const QString& identity) {
        m_form.setIdentity(identity);
        showDerived();
    });
    connect(m_version, &QSpinBox::valueChanged, this, [this](int version) {
        m_form.setVersion(version);
        showDerived();
    });
    // The lesson shows the number as it is: only a day of the calendar is taken.
    connect(m_date, &QSpinBox::valueChanged, this, [this](int date) {
        // The number must read as yyyyMMdd: 20240915 passes, while 20240231, a negative number or
        // a shorter number fails. A refused date puts back the stored one.
        if (!QDate::fromString(QString::number(date), QStringLiteral("yyyyMMdd")).isValid()) {
            refuse(m_advancedNote, QString::number(date), QStringLiteral("Дата"),
                   QStringLiteral("ден от календара, например 20240915"));
            // With signals blocked, putting back the stored date does not call this handler again.
            const QSignalBlocker block(m_date);
            m_date->setValue(m_form.settings().date);
            return;
        }
        // A valid date hides any earlier refusal note before the form takes the value.
        m_advancedNote->setVisible(false);
        m_form.setDate(date);
        showDerived();
    });
    return page;
}

// The area under the tabs holds the summary, the warnings, the known items and the trial label.
// The trial label stays hidden until something shows it and can be selected with the mouse so that
// its text can be copied.
QWidget* SetupWindow::buildChecks() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(box);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_warnings = new QLabel(box);
    m_warnings->setObjectName(QStringLiteral("warnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_known = new QLabel(box);
    m_known->setObjectName(QStringLiteral("known"));
    m_known->setWordWrap(true);
    m_trial = new QLabel(box);
    m_trial->setObjectName(QStringLiteral("trial"));
    m_trial->setWordWrap(true);
    m_trial->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_trial->setVisible(false);
    layout->addWidget(m_summary);
    layout->addWidget(m_warnings);
    layout->addWidget(m_known);
    layout->addWidget(m_trial);

    auto* row = new QHBoxLayout;
    m_withSettingsText =
        new QCheckBox(QStringLiteral("Запиши до файла и настройките като те&кст"), box);
    m_withSettingsText->setObjectName(QStringLiteral("withSettingsText"));
    // The check box only sets the form's flag. It changes nothing in the settings, so no derived
    // view is refreshed.
    connect(m_withSettingsText, &QCheckBox::toggled, this,
            [this](bool on) { m_form.setWithSettingsText(on); });
    row->addWidget(m_withSettingsText);
    row->addStretch(1);
    // The lambda captures box and row by reference, which is safe only because it is used within
    // this function. The buttons call the same slots as the matching menu entries.
    const auto add = [&](const QString& text, const QString& name, auto&& act) {
        auto* button = new QPushButton(text, box);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, act);
        row->addWidget(button);
    };
    add(QStringLiteral("Опитай урока"), QStringLiteral("try"), [this] { tryLesson(); });
    add(QStringLiteral("Запиши"), QStringLiteral("save"), [this] { save(); });
    add(QStringLiteral("Запиши като…"), QStringLiteral("saveAs"), [this] { askSaveAs(); });
    layout->addLayout(row);
    return box;
}

}  // namespace setup
