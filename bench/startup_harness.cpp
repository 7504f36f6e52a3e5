// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the lesson exactly as the program does (platform, name, icon,
// translations, the run) and quits at the first expose of the lesson screen,
// so that a whole-process timer measures the start-up to the first shown window.
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "expose_quitter.h"
#include "run.h"

int main(int argc, char* argv[]) {
    app::Run::choosePlatform();
    QApplication application(argc, argv);
    app::Run::prepareApplication(application);
    app::Run run;
    if (!run.start()) {
        return 1;
    }
    ui::FormWidget* form = run.host().formOf(run.lessonScreen());
    bench::quitOnFirstExpose(form);
    return QApplication::exec();
}
