// SPDX-License-Identifier: GPL-3.0-or-later
#include "end_requests.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Each signal that asks the process to end reaches the callback on the event
// loop, not inside the handler, and the process goes on running.
TEST(EndRequests, EachEndSignalArrivesOnTheEventLoop) {
    int argc = 1;
    char name[] = "end_requests_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    std::vector<int> received;
    platform::EndRequests requests([&](int signal) { received.push_back(signal); });

    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        received.clear();
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(received.empty()) << "called inside the handler";
        QElapsedTimer waited;
        waited.start();
        while (received.empty() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        EXPECT_EQ(received, std::vector<int>{signal});
    }
}

}  // namespace
