// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <utility>

namespace files {

// How an act on a file (a save, a read, a folder made) or a tool's command
// ended: done, or not with its cause, a short Bulgarian sentence
// (file_error.h) for the line under the message that says what failed.
struct Result {
    bool ok = false;
    QString cause;

    static Result done() { return {true, {}}; }
    static Result failed(QString cause) { return {false, std::move(cause)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace files
