// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up and memory benchmarks: both main screens' bare
// widgets, the lesson screen shown and the tasks screen built and hidden as
// in the program. Quits at the first expose of the lesson screen.
#include <QApplication>

#include "bare_screens.h"
#include "expose_quitter.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    bench::BareScreens screens;
    screens.lesson.show();
    bench::quitOnFirstExpose(&screens.lesson);
    return QApplication::exec();
}
