// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <vector>

#include "platform.h"
#include "timer.h"
#include "window_host.h"

// Records every message, answers questions from a script (No once the
// script runs out), counts clipboard clears and fakes the drive type.
class FakePlatform : public platform::Platform {
  public:
    platform::MessageButton showMessage(const model::CatalogueMessage& message) override {
        messages.push_back(message);
        if (message.style != model::MessageStyle::Question) {
            return platform::MessageButton::Ok;
        }
        if (answers.empty()) {
            return platform::MessageButton::No;
        }
        const platform::MessageButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void clearClipboard() override { ++clipboardClears; }
    platform::DriveType currentDriveType() override { return driveType; }
    QStringList screenFonts() override { return fonts; }
    // A face the fake system lacks is shown as its substitute.
    QString shownFontFace(const QString& face) override {
        return fonts.contains(face) ? face : substituteFace;
    }
    void quit() override { ++quitCalls; }

    // Texts of the messages shown so far.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : messages) {
            texts.append(m.text);
        }
        return texts;
    }

    std::vector<model::CatalogueMessage> messages;
    std::deque<platform::MessageButton> answers;
    int clipboardClears = 0;
    int quitCalls = 0;
    platform::DriveType driveType = platform::DriveType::Fixed;
    QStringList fonts{QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
    QString substituteFace = QStringLiteral("DejaVu Sans");
};

// Records whether a screen's timer ran while each message waited.
class TimerWatchingPlatform : public FakePlatform {
  public:
    platform::MessageButton showMessage(const model::CatalogueMessage& message) override {
        timerRanDuringQuestion.push_back(timer != nullptr && timer->isEnabled());
        return FakePlatform::showMessage(message);
    }
    const controls::Timer* timer = nullptr;
    std::vector<bool> timerRanDuringQuestion;
};

// A window host for tests that run without widgets. Deferred jobs wait
// until the test runs them, as the event loop would once a handler returns.
class NullWindowHost : public controls::WindowHost {
  public:
    void attach(controls::Window&) override {}
    void detach(controls::Window&) override {}
    void later(std::function<void()> job) override { m_later.push_back(std::move(job)); }

    void runLater() {
        while (!m_later.empty()) {
            const std::function<void()> job = std::move(m_later.front());
            m_later.pop_front();
            job();
        }
    }

  private:
    std::deque<std::function<void()>> m_later;
};
