// SPDX-License-Identifier: GPL-3.0-or-later
#include "room_menu.h"

#include "config_check.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QVBoxLayout>

namespace setup {

// The menu's parent is the window, so it is deleted with it. Each action runs in a lambda on this
// object.
RoomMenu::RoomMenu(QMainWindow* window, std::function<QByteArray()> config)
    : QObject(window), m_window(window), m_config(std::move(config)) {
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("Ста&я"));
    menu->setObjectName(QStringLiteral("room_menu"));
    connect(menu->addAction(QStringLiteral("&Подготви стаята с тези настройки…")),
            &QAction::triggered, this, [this] { prepare(); });
    connect(menu->addAction(QStringLiteral("Със&тояние на стаята…")),
            &QAction::triggered, this, [this] { status(); });
    connect(menu->addAction(QStringLiteral("&Събери отговорите…")), &QAction::triggered, this,
            [this] { collect(); });
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("&Файл на стаята…")), &QAction::triggered, this,
            [this] { m_roomFile.clear(), pickRoomFile(); });
}

// The dialog opens only when no file is remembered. Cancelling it gives an empty name and so
// false.
bool RoomMenu::pickRoomFile() {
    if (m_roomFile.isEmpty()) {
        m_roomFile = QFileDialog::getOpenFileName(
            m_window, QStringLiteral("Файлът на стаята"), QDir::homePath(),
            QStringLiteral("Файл на стаята (*.txt);;Всички файлове (*)"));
    }
    return !m_roomFile.isEmpty();
}

// The configuration is taken and checked when the action is chosen, before any room file is asked
// for. It is then captured by value, so edits made while the action runs do not reach the
// computers.
void RoomMenu::prepare() {
    const QByteArray config = m_config();
    const config_tool::ConfigCheck check = config_tool::checkConfig(config);
    if (!check.accepted()) {
        QMessageBox::warning(m_window, QStringLiteral("Стая"),
                             QStringLiteral("Урокът ще откаже тези настройки: %1\nНищо не е "
                                            "изпратено.")
                                 .arg(check.refusal()));
        return;
    }
    runAction(QStringLiteral("Подготовка на стаята"),
              [config](const auto& computers, auto& output, const auto& progress) {
                  return config_tool::prepareRoom(computers, config, output, progress);
              });
}

// The room file is picked before the class folder. Cancelling either stops with nothing run.
void RoomMenu::collect() {
    if (!pickRoomFile()) {
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        m_window, QStringLiteral("Папката на класа (по папка за всеки компютър в нея)"),
        QDir::homePath());
    if (folder.isEmpty()) {
        return;
    }
    runAction(QStringLiteral("Събиране на отговорите"),
              [folder](const auto& computers, auto& output, const auto& progress) {
                  return config_tool::collectRoom(computers, folder, output, progress);
              });
}

void RoomMenu::status() {
    runAction(QStringLiteral("Състояние на стаята"),
              [](const auto& computers, auto& output, const auto& progress) {
                  return config_tool::roomStatus(computers, output, progress);
              });
}

// Range 0 to 0 makes the dialog a busy indicator, and an empty cancel text gives it no cancel
// button. Window-modal with no minimum duration, it blocks the window at once until the worker
// ends.
void RoomMenu::runAction(const QString& title, Action action) {
    if (!pickRoomFile()) {
        return;
    }
    auto* busy =
        new QProgressDialog(QStringLiteral("Свързване с компютрите…"), QString(), 0, 0, m_window);
    busy->setWindowTitle(title);
    busy->setWindowModality(Qt::WindowModal);
    busy->setMinimumDuration(0);
    busy->show();
    // The worker writes the text and code and the finished handler reads them. Shared ownership
    // keeps both alive for both lambdas, whichever ends first.
    auto text = std::make_shared<QString>();
    auto code = std::make_shared<int>(0);
    // The progress callback runs on the worker thread. It queues each line to the dialog's thread,
    // and the QPointer drops lines that arrive after the dialog is gone.
    const QPointer<QProgressDialog> shown(busy);
    const auto progress = [shown](const QString& line) {
        QMetaObject::invokeMethod(
            shown, [shown, line] { shown ? shown->setLabelText(line) : void(); },
            Qt::QueuedConnection);
    };
    // The room file name is copied in, so picking another file during the run does not change this
    // one. A room file that cannot be read gives kRefused, with the reason in output.
    QThread* worker = QThread::create([action, room = m_roomFile, text, code, progress] {
        config_tool::ToolOutput output;
        const auto computers = config_tool::readRoomFile(room, output);
        *code = computers ? action(*computers, output, progress) : config_tool::kRefused;
        *text = output.out + output.err;
    });
    // finished is handled on this object's thread after the worker's function has returned. Only
    // then are the text and code read. Anything but kDone marks the outcome as failed.
    connect(worker, &QThread::finished, this, [this, worker, busy, title, text, code] {
        busy->deleteLater();
        worker->deleteLater();
        showOutcome(title, *text, *code != config_tool::kDone);
    });
    worker->start();
}

// The dialog is not modal and is deleted when closed. Lines do not wrap and use a fixed font, so
// each computer's line stays one row. The dialog opens at nine tenths of the window's width and
// two thirds of its height.
void RoomMenu::showOutcome(const QString& title, const QString& text, bool failed) {
    auto* dialog = new QDialog(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(failed ? title + QStringLiteral(" — не всички компютри са готови")
                                  : title);
    auto* layout = new QVBoxLayout(dialog);
    auto* lines = new QPlainTextEdit(text, dialog);
    lines->setObjectName(QStringLiteral("room_outcome"));
    lines->setReadOnly(true);
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(m_window->width() * 9 / 10, m_window->height() * 2 / 3);
    dialog->show();
}

}  // namespace setup
