// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_places.h"
#include "setup_window.h"

#include "bulgarian_locale.h"
#include "information_options.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QScreen>

#include <cstdio>
#include <cstring>

namespace {

const char* const kHelp =
    "Употреба: dulem-setup [ПАПКА | KRAG4.DLM | НАСТРОЙКИ.toml]\n"
    "\n"
    "Прозорецът „Дулем — настройка на урока“: подготвя конфигурационния файл KRAG4.DLM\n"
    "на урока „Рекурсия“ като формуляр. Отваря дадената папка на урока, файла KRAG4.DLM\n"
    "или файла с настройки.\n"
    "\n"
    "  --help      тази помощ\n"
    "  --version   версията\n";

// A long option other than the two above, before "--": the window opens
// only on a path, so a mistyped option is said here, not as a file that
// cannot be opened. Qt's own single-dash options still reach Qt.
const char* unknownOption(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            return nullptr;
        }
        if (std::strncmp(argv[i], "--", 2) == 0) {
            return argv[i];
        }
    }
    return nullptr;
}

}  // namespace

// dulem-setup [folder | KRAG4.DLM | settings.toml]
int main(int argc, char* argv[]) {
    if (const std::optional<int> answered =
            platform::answerInformationOption(argc, argv, "dulem-setup", kHelp)) {
        return *answered;
    }
    if (const char* option = unknownOption(argc, argv)) {
        std::fprintf(stderr,
                     "dulem-setup: непозната възможност „%s“\n(dulem-setup --help казва как)\n",
                     option);
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dulem-setup"));
    platform::speakBulgarian(application);
    setup::SetupWindow window;
    window.setWindowIcon(QIcon::fromTheme(QStringLiteral("dulem")));
    QStringList arguments = QApplication::arguments().mid(1);
    arguments.removeOne(QStringLiteral("--"));
    // Without an argument, the teacher's own lesson folder when it has settings.
    const QString lessonFile = QDir(setup::lessonFolder()).filePath(window.form().configFileName());
    if (!arguments.isEmpty()) {
        window.openPath(arguments.first());
    } else if (QFileInfo(lessonFile).isFile()) {
        window.openPath(lessonFile);
    }
    // Room for the task table beside its switches, within the screen.
    const QFontMetrics metrics = window.fontMetrics();
    window.resize(QSize(metrics.averageCharWidth() * 180, metrics.lineSpacing() * 48)
                      .boundedTo(window.screen()->availableGeometry().size() * 0.95));
    window.show();
    return QApplication::exec();
}
