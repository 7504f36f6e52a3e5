// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Both main screens as bare Qt widgets: the same kinds, geometry, menus and
// font and about as much text as the program shows, with no logic behind them. The
// floor that the lesson's start-up, memory and per-operation costs are set
// against.
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <initializer_list>
#include <utility>
#include <vector>

namespace bench {

// The constructor builds the lesson screen and then the tasks screen; each widget is parented to
// its screen's central canvas, so the two windows own and delete them, while placed only keeps raw
// pointers to them.
class BareScreens {
  public:
    // Design geometry in twips, at 15 twips a pixel.
    struct Place {
        // Dividing by 15 in integers truncates: a left of 1150 twips becomes pixel 76, not 76.67.
        int left, top, width, height;
    };

    BareScreens() {
        buildLesson();
        buildTasks();
    }

    QMainWindow lesson;
    QMainWindow tasks;
    // Every placed widget with its design place, for resizing.
    std::vector<std::pair<QWidget*, Place>> placed;
    // The tasks screen's five text fields, in the order buildTasks lists their places.
    std::vector<QPlainTextEdit*> taskFields;
    QListWidget* taskList = nullptr;
    // Only the lesson screen's last label, the one at {360, 7200, 11000, 355}, because addLabels
    // returns the last it makes.
    QLabel* countdown = nullptr;

    // Places every widget as a proportional layout would for the given
    // scale of the design size.
    void scaleTo(double factor) {
        // The factor is applied before the division by 15, in double: at 1.5 a width of 10000
        // twips becomes 1000 px; the windows themselves are not resized here.
        for (const auto& [widget, p] : placed) {
            widget->setGeometry(
                static_cast<int>(p.left * factor / 15), static_cast<int>(p.top * factor / 15),
                static_cast<int>(p.width * factor / 15), static_cast<int>(p.height * factor / 15));
        }
    }

  private:
    // W must take a parent widget in its constructor; every widget made here is also recorded in
    // placed with its design place.
    template <typename W>
    W* place(QWidget* canvas, Place p) {
        auto* widget = new W(canvas);
        widget->setGeometry(p.left / 15, p.top / 15, p.width / 15, p.height / 15);
        // Every control of the program starts in the design font.
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(12);
        widget->setFont(font);
        placed.emplace_back(widget, p);
        return widget;
    }

    std::vector<QPlainTextEdit*> addTextFields(QWidget* canvas,
                                               std::initializer_list<Place> places) {
        std::vector<QPlainTextEdit*> fields;
        for (const Place p : places) {
            auto* edit = place<QPlainTextEdit>(canvas, p);
            // The vertical scroll bar shows even when the text fits.
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            edit->setPlainText(QStringLiteral("Съдържание на избраната точка/подточка от урока"));
            fields.push_back(edit);
        }
        return fields;
    }

    // Entries are numbered from 1, so 12 entries give items 1 to 12.
    QListWidget* addList(QWidget* canvas, Place p, int entries) {
        auto* list = place<QListWidget>(canvas, p);
        for (int i = 0; i < entries; ++i) {
            list->addItem(QStringLiteral("Рекурсия - точка %1").arg(i + 1));
        }
        return list;
    }

    // Returns nullptr when places is empty.
    QLabel* addLabels(QWidget* canvas, std::initializer_list<Place> places) {
        QLabel* last = nullptr;
        for (const Place p : places) {
            last = place<QLabel>(canvas, p);
            last->setAutoFillBackground(true);
            last->setWordWrap(true);
            last->setText(QStringLiteral("Време"));
        }
        return last;
    }

    void addPanels(QWidget* canvas, std::initializer_list<Place> places) {
        for (const Place p : places) {
            place<QWidget>(canvas, p)->setAutoFillBackground(true);
        }
    }

    // Menus are added before the resize so that the menu bar's size hint counts them; the window
    // is the client size in pixels plus that bar, e.g. 8190 twips give 546 px of canvas height.
    static QWidget* screen(QMainWindow& window, int clientWidth, int clientHeight,
                           std::initializer_list<const char*> menus) {
        for (const char* caption : menus) {
            window.menuBar()->addMenu(QString::fromUtf8(caption));
        }
        auto* canvas = new QWidget(&window);
        canvas->setAutoFillBackground(true);
        window.setCentralWidget(canvas);
        window.resize(clientWidth / 15, clientHeight / 15 + window.menuBar()->sizeHint().height());
        return canvas;
    }

    // Widgets made later stack above earlier siblings, so the panels added last are drawn over
    // labels they share a place with, as at top 7200.
    void buildLesson() {
        QWidget* l = screen(
            lesson, 11880, 8190,
            {"Изход", "Фокус", "Цвят/шрифт", "Задачи/Речник", "Информация за урока", "Автори"});
        countdown = addLabels(l, {{100, 1200, 735, 420},
                                  {100, 165, 735, 420},
                                  {11400, 495, 1195, 5000},
                                  {360, 7200, 11000, 355}});
        addTextFields(l, {{1150, 160, 10000, 900}, {1845, 2505, 9360, 4305}});
        addList(l, {1150, 1200, 10000, 1200}, 12);
        addPanels(l, {{150, 2520, 1545, 2160},
                      {11500, 495, 195, 5000},
                      {11500, 5500, 195, 15},
                      {360, 7200, 11000, 195},
                      {360, 7200, 15, 195}});
    }

    void buildTasks() {
        QWidget* t =
            screen(tasks, 11910, 8220,
                   {"Връщане към урока", "Ниво/Вид на задачи", "Фокус", "Допълнително", "Запис"});
        taskFields = addTextFields(t, {{480, 6150, 11050, 1500},
                                       {3820, 1000, 7700, 1605},
                                       {1680, 2650, 9850, 1035},
                                       {480, 4245, 11055, 1890},
                                       {1680, 3720, 9850, 450}});
        addLabels(t, {{480, 3750, 1095, 375}});
        addPanels(t, {{480, 50, 3300, 2580}});
        addList(t, {3820, 50, 7700, 915}, 40);
        // Only the second 40-entry list is kept; the first is reachable only through placed.
        taskList = addList(t, {480, 2650, 1125, 915}, 40);
    }
};

}  // namespace bench
