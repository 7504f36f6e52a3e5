// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_line.h"
#include "room_file.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace config_tool {

// What one fixed remote command gave back.
struct RemoteRun {
    bool ended = false;  // false: ssh could not be started, or was stopped
    int exitCode = -1;
    QByteArray output;
    QString errors;
    QString stopped;  // why it was stopped: too long, too much output
};

// How long a computer may take, and how much it may send.
struct RemoteLimits {
    int seconds = 60;
    qint64 outputBytes = 32 << 20;
};

// Runs a fixed command of ours on the computer with OpenSSH's client in batch
// mode, the computer's lesson folder as its input's first line and input
// after it. The teacher's ~/.ssh/config, agent and known hosts apply, but a
// host key not known, or changed, is always refused, and nothing of the
// teacher's (agent, X, ports) is forwarded to a student's computer.
RemoteRun runRemote(const RoomComputer& computer, const QString& command, const QByteArray& input,
                    const RemoteLimits& limits = {});

// Why a run failed before or outside the command (the computer is off,
// refused the key, its host key changed); empty when ssh itself was fine.
QString connectionProblem(const RemoteRun& run);

// The word the command ended with on its last line ("DULEM done" gives
// "done"), or empty when it did not end.
QString remoteVerdict(const QByteArray& output);

// Runs work for every computer, a few at once, in room order of results;
// progress hears each computer that is finished.
void forEachComputer(const QList<RoomComputer>& computers,
                     const std::function<void(qsizetype index)>& work,
                     const command_line::ProgressLine& progress);

}  // namespace config_tool
