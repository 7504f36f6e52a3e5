// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "desktop_window_host.h"
#include "window_slot.h"

#include <optional>
#include <string>

namespace {

// A secondary window that counts how many of its kind exist.
class Counted : public controls::Window {
  public:
    explicit Counted(controls::WindowHost* host)
        : Window(QStringLiteral("Counted"), QStringLiteral("Проба"), host) {
        setClientSize(3000, 2000);
        ++created;
        ++alive;
        attachToHost();
    }
    ~Counted() override { --alive; }
    static inline int created = 0;
    static inline int alive = 0;
};

class WindowSlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Counted::created = 0;
        Counted::alive = 0;
    }
    void TearDown() override {
        slot.reset();
        returnToTheEventLoop();
        EXPECT_EQ(Counted::alive, 0);
    }
    Counted& open() {
        Counted& window = slot->open([this] { return std::make_unique<Counted>(&host); });
        window.show();
        return window;
    }
    void closeByTheFrame() {
        ASSERT_NE(slot->get(), nullptr);
        host.formOf(*slot->get())->close();
    }
    static void returnToTheEventLoop() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::DesktopWindowHost host;
    std::optional<controls::WindowSlot<Counted>> slot{std::in_place, &host};
};

// Steps: o open, f close by the frame, c close from code, l back in the
// event loop, x the slot goes away (its job then finds nothing to do).
TEST_F(WindowSlotTest, ClosedWindowsGoOnlyOnceBackInTheEventLoop) {
    struct Case {
        std::string steps;
        bool open;
        int alive;
        int created;
    };
    const Case cases[] = {
        {"o", true, 1, 1},     {"of", false, 1, 1},     {"ofl", false, 0, 1}, {"oc", false, 1, 1},
        {"occl", false, 0, 1}, {"c", false, 0, 0},      {"oo", true, 1, 1},   {"ofo", true, 2, 2},
        {"ofol", true, 1, 2},  {"ofolfl", false, 0, 2}, {"ocx", false, 0, 1}, {"ocxl", false, 0, 1},
    };
    for (const Case& c : cases) {
        Counted::created = 0;
        slot.emplace(&host);
        for (const char step : c.steps) {
            switch (step) {
                case 'o':
                    open();
                    break;
                case 'f':
                    closeByTheFrame();
                    break;
                case 'c':
                    slot->close();
                    break;
                case 'l':
                    returnToTheEventLoop();
                    break;
                default:
                    slot.reset();
                    break;
            }
        }
        EXPECT_EQ(slot && slot->get() != nullptr, c.open) << c.steps;
        EXPECT_EQ(Counted::alive, c.alive) << c.steps;
        EXPECT_EQ(Counted::created, c.created) << c.steps;
        if (slot && slot->get()) {
            EXPECT_TRUE(host.formOf(*slot->get())->isVisible()) << c.steps;
        }
        slot.reset();
        returnToTheEventLoop();
    }
}

// A handler that closes its window and then asks a question (a nested event
// loop), as a pick in the level window does, still has its window when the
// question is answered.
TEST_F(WindowSlotTest, AWindowClosedInAHandlerOutlivesANestedEventLoop) {
    open();
    int aliveAfterTheQuestion = -1;
    QEventLoop lesson;
    QTimer::singleShot(0, &lesson, [&] {
        slot->close();
        QEventLoop question;
        QTimer::singleShot(0, &question, &QEventLoop::quit);
        question.exec();
        aliveAfterTheQuestion = Counted::alive;
        lesson.quit();
    });
    lesson.exec();
    EXPECT_EQ(aliveAfterTheQuestion, 1);
    EXPECT_EQ(slot->get(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
