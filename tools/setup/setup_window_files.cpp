// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "lesson_places.h"
#include "number_box.h"
#include "tool_files.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <csignal>

namespace setup {

namespace {

// askOpenFile adds an all-files entry to this filter; the save dialog uses it as it is.
const QString kFileFilter =
    QStringLiteral("Конфигурационен файл (*.DLM *.dlm);;Четими настройки (*.toml)");
// How often, in milliseconds, watchTrial checks whether the trial lesson is still running.
constexpr int kTrialPollMs = 1000;
const QString kGuideHeading = QStringLiteral("### С прозореца „Дулем — настройка на урока“");

// The lesson beside this program, else on the PATH.
QString lessonProgram() {
    // The copy next to this executable is preferred. findExecutable returns an empty string when
    // the program is not on the PATH either, and tryLesson reports that case.
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dulem"));
    return QFileInfo(beside).isExecutable()
               ? beside
               : QStandardPaths::findExecutable(QStringLiteral("dulem"));
}

// Screenshots in the guide are wider than the dialog; they are shown at its width.
void fitImages(QTextDocument* document, qreal width) {
    // Every image fragment of every block gets the given width. A cursor selecting exactly that
    // fragment writes the changed format back, since the fragment's own format is only a copy.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.isValid()) {
                continue;
            }
            image.setWidth(width);
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

bool isRunning(qint64 pid) {
    // Signal 0 sends nothing and only tests whether the process exists. EPERM means it exists but
    // belongs to another user. errno is read only when kill failed, and any other failure, such as
    // ESRCH, counts as ended.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool SetupWindow::openPath(const QString& path) {
    // On failure the cause is shown and nothing is redrawn. On success the old refusal notes are
    // cleared, because they referred to the previous settings.
    if (const files::Result opened = m_form.open(path); !opened) {
        tell(opened.cause);
        return false;
    }
    clearRefusals();
    showAll();
    statusBar()->showMessage(QStringLiteral("Отворено: %1").arg(m_form.fileTitle()));
    return true;
}

bool SetupWindow::saveTo(const QString& path) {
    // Pending typing must be accepted first so that it reaches the file; if it is refused, nothing
    // is saved.
    if (!commitTyping()) {
        return false;
    }
    if (const files::Result saved = m_form.saveAs(path); !saved) {
        tell(saved.cause);
        return false;
    }
    // showDerived updates the title to the new file name and clears the modified mark once the
    // form reports it saved.
    showDerived();
    statusBar()->showMessage(QStringLiteral("Записано в %1").arg(m_form.fileTitle()));
    return true;
}

void SetupWindow::startFrom(ShippedSetup setup) {
    m_form.startFrom(setup);
    clearRefusals();
    showAll();
}

// Each step stops everything after it when it fails, in this order: commit typing, find the
// program, make a trial folder, save a copy there, start the lesson. So the lesson never starts
// without its settings copy.
bool SetupWindow::tryLesson() {
    if (!commitTyping()) {
        return false;
    }
    const QString lesson = lessonProgram();
    if (lesson.isEmpty()) {
        tell(QStringLiteral("Урокът (dulem) не е намерен до dulem-setup."));
        return false;
    }
    const TrialFolder trial = newTrialFolder();
    if (!trial.result) {
        tell(trial.result.cause);
        return false;
    }
    const QString& folder = trial.path;
    if (const files::Result saved = m_form.saveTrialCopy(folder); !saved) {
        tell(saved.cause);
        return false;
    }
    qint64 pid = 0;
    // The lesson starts detached, with no arguments and the trial folder as its working directory;
    // the pid is filled in for watching.
    if (!QProcess::startDetached(lesson, {}, folder, &pid)) {
        tell(QStringLiteral("Урокът (%1) не може да се стартира.").arg(lesson));
        return false;
    }
    // The trial folder is remembered only once the lesson has really started.
    m_trialFolder = folder;
    m_trial->setText(
        QStringLiteral("Опитът на урока записва отговорите в %1; папката остава и след като "
                       "затворите този прозорец.")
            .arg(QDir::toNativeSeparators(folder)));
    m_trial->setVisible(true);
    watchTrial(pid, folder);
    return true;
}

// The lesson runs on its own, so that closing this window leaves it and its
// answers alone; a timer notices when it has ended.
void SetupWindow::watchTrial(qint64 pid, const QString& folder) {
    // The timer is a child of the window, so it dies with the window; otherwise it deletes itself
    // once the process has ended. Each trial gets its own timer. The end message is opened without
    // blocking and deletes itself when closed; its finished handler checks which button was
    // clicked.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, timer, pid, folder] {
        if (isRunning(pid)) {
            return;
        }
        timer->deleteLater();
        statusBar()->showMessage(QStringLiteral("Опитът на урока свърши."));
        auto* done = new QMessageBox(
            QMessageBox::Question, windowTitle().remove(QStringLiteral("[*]")),
            QStringLiteral("Опитът на урока свърши. Отговорите са в %1.\nДа се отвори ли папката?")
                .arg(QDir::toNativeSeparators(folder)),
            QMessageBox::Open | QMessageBox::Close, this);
        done->setAttribute(Qt::WA_DeleteOnClose);
        connect(done, &QMessageBox::finished, this, [done, folder] {
            if (done->clickedButton() == done->button(QMessageBox::Open)) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
            }
        });
        done->open();
    });
    timer->start(kTrialPollMs);
}

void SetupWindow::closeEvent(QCloseEvent* event) {
    // mayDropChanges also commits typing, so a refused entry keeps the window open with its note
    // showing.
    if (commitTyping() && mayDropChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void SetupWindow::askOpenFile() {
    if (!mayDropChanges()) {
        return;
    }
    // The dialog starts at the current file, or at the lesson folder for settings that have not
    // been saved yet.
    const QString start = m_form.filePath().isEmpty() ? lessonFolder() : m_form.filePath();
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Отваряне на настройки"), start,
                                     kFileFilter + QStringLiteral(";;Всички файлове (*)"));
    if (!path.isEmpty()) {
        openPath(path);
    }
}

void SetupWindow::askOpenFolder() {
    if (!mayDropChanges()) {
        return;
    }
    // The dialog starts in the directory that holds the current file. The chosen folder goes to
    // openPath in place of a file.
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка на урока с %1").arg(m_form.configFileName()),
        QFileInfo(m_form.filePath().isEmpty() ? lessonFolder() : m_form.filePath()).path());
    if (!folder.isEmpty()) {
        openPath(folder);
    }
}

void SetupWindow::save() {
    if (!commitTyping()) {
        return;
    }
    // Settings that were never saved have no path, so they go through the save-as dialog.
    if (m_form.filePath().isEmpty()) {
        askSaveAs();
    } else {
        saveTo(m_form.filePath());
    }
}

// New settings are first offered to the lesson folder the launcher reads,
// made if it is not there yet, so that Enter never saves where the lesson
// does not look.
bool SetupWindow::askSaveAs() {
    if (!commitTyping()) {
        return false;
    }
    QString start = m_form.filePath();
    // If the lesson folder cannot be made, the home folder is offered instead; the reason it
    // failed, collected in output, is not shown.
    if (start.isEmpty()) {
        config_tool::ToolOutput output;
        start = config_tool::makeFolder(lessonFolder(), output)
                    ? QDir(lessonFolder()).filePath(m_form.configFileName())
                    : QDir::home().filePath(m_form.configFileName());
    }
    QFileDialog dialog(this, QStringLiteral("Запис на настройките като"), QFileInfo(start).path(),
                       kFileFilter);
    dialog.setObjectName(QStringLiteral("saveAsDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's overwrite question is turned off because the window asks its own, below, which
    // describes the file being replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QFileInfo(start).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // An empty description means nothing is replaced, so no question is asked.
    const QString replaced = m_form.replacedFileDescription(path);
    if (!replaced.isEmpty() &&
        !ask(replaced + QStringLiteral("\nДа се замени ли? Сегашният файл се запазва като %1.bak.")
                            .arg(QFileInfo(path).fileName()))) {
        return false;
    }
    return saveTo(path);
}

bool SetupWindow::mayDropChanges() {
    if (!commitTyping()) {
        return false;
    }
    if (!m_form.isModified()) {
        return true;
    }
    QMessageBox question(
        QMessageBox::Question, windowTitle().remove(QStringLiteral("[*]")),
        QStringLiteral("Настройките (%1) са променени и не са записани. Да се запишат ли?")
            .arg(m_form.fileTitle()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    // The window's own words for its actions.
    question.button(QMessageBox::Save)->setText(QStringLiteral("Запиши"));
    question.button(QMessageBox::Discard)->setText(QStringLiteral("Не записвай"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("Отказ"));
    question.setDefaultButton(QMessageBox::Save);
    // exec returns the standard button that was clicked. Escape or closing the box gives Cancel,
    // which returns false and keeps the settings.
    const auto answer = static_cast<QMessageBox::StandardButton>(question.exec());
    if (answer == QMessageBox::Discard) {
        return true;
    }
    if (answer != QMessageBox::Save) {
        return false;
    }
    // Saving here can itself be refused or cancelled, and then the changes are not dropped.
    return m_form.filePath().isEmpty() ? askSaveAs() : saveTo(m_form.filePath());
}

// What is typed in a number field, or in an open cell of a table, goes into
// the form; a cell takes its text when it loses the focus.
bool SetupWindow::commitTyping() {
    // m_refused is reset here and set by refuse (or editTaskCell) while the typing is being taken,
    // so the return value covers only this commit. Focus outside this window means there is
    // nothing to take.
    m_refused = false;
    QWidget* field = QApplication::focusWidget();
    if (!field || !isAncestorOf(field)) {
        return true;
    }
    auto* box = qobject_cast<NumberBox*>(field);
    if (box) {
        box->commit();
    }
    // Moving the focus from a cell's editor to its table ends the edit, so the cell takes its text
    // and its change handler runs before this returns.
    for (QTableWidget* table : {m_tasks, m_points}) {
        if (table->isAncestorOf(field)) {
            field->clearFocus();
            table->setFocus();
        }
    }
    return !m_refused;
}

// The guide's chapter on this window, read inside it: no browser or viewer needed.
void SetupWindow::showGuide() {
    // An empty file name means the chapter was not found.
    const GuideChapter chapter = guideChapter(kGuideHeading);
    if (chapter.file.isEmpty()) {
        tell(QStringLiteral("Ръководството за учителя не е намерено."));
        return;
    }
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Ръководство за учителя"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QTextBrowser(dialog);
    // Relative image paths in the Markdown are resolved from the folder of the guide file.
    text->setSearchPaths({QFileInfo(chapter.file).absolutePath()});
    text->setOpenExternalLinks(true);
    text->setMarkdown(chapter.markdown);
    layout->addWidget(text);
    dialog->resize(size() * 0.8);
    // The dialog is 80% of the window and the images 90% of the dialog: a window 1000 px wide
    // gives an 800 px dialog and 720 px images.
    fitImages(text->document(), dialog->width() * 0.9);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->show();
}

void SetupWindow::tell(const QString& error) {
    // The window title is passed without "[*]", which only QWidget replaces; a message box would
    // show it as it stands.
    QMessageBox::warning(this, windowTitle().remove(QStringLiteral("[*]")), error);
}

bool SetupWindow::ask(const QString& question) {
    // No is the default, so pressing Enter never confirms.
    return QMessageBox::question(this, windowTitle().remove(QStringLiteral("[*]")), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace setup
