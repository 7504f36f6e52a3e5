// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_check_seam.h"

namespace app {

void ExampleCheckSeam::prepare() {
    // The readiness callback forwards to onReadinessChanged only when one is set, so the checker
    // may become ready before anyone listens.
    m_checker.prepare([this] {
        if (onReadinessChanged) {
            onReadinessChanged();
        }
    });
}

void ExampleCheckSeam::check(int task, const QString& answer,
                             std::function<void(const QString&)> done) {
    m_checker.check(task, answer, std::move(done));
}

}  // namespace app
