// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up benchmark: an empty Qt window with the lesson
// screen's size and menu bar and no logic, quitting at its first expose.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "expose_quitter.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char* caption :
         {"Изход", "Фокус", "Цвят/шрифт", "Задачи/Речник", "Информация за урока", "Автори"}) {
        window.menuBar()->addMenu(QString::fromUtf8(caption));
    }
    window.resize(792, 566);
    window.show();
    bench::quitOnFirstExpose(&window);
    return QApplication::exec();
}
