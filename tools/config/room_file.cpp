// SPDX-License-Identifier: GPL-3.0-or-later
#include "room_file.h"

#include "collect_command.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

#include <algorithm>

namespace config_tool {

namespace {

// The destination as ssh takes it, with any IPv6 brackets removed, and the port, which is 0 when
// none was written.
struct Address {
    QString destination;
    int port = 0;
};

// An account and a host name, an IPv4 address or a bracketed IPv6 one, and a
// port. Nothing may start with "-": ssh would take it for an option.
std::optional<Address> parseAddress(const QString& text, QString& why) {
    // The account and host must begin with a letter, digit or underscore, so neither can start
    // with "-". A bracketed host allows only hex digits, colons and dots, and the port takes one
    // to five digits.
    static const QRegularExpression form(
        QStringLiteral("^(?:([A-Za-z0-9_][A-Za-z0-9._-]*)@)?"
                       "([A-Za-z0-9][A-Za-z0-9.-]*|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        why = QStringLiteral("„%1“ не е адрес: [ПОТРЕБИТЕЛ@]АДРЕС[:ПОРТ]").arg(text);
        return std::nullopt;
    }
    Address address;
    QString host = match.captured(2);
    // Brackets only separate an IPv6 address from a port. For example, "ucenik@[fe80::1]:2222"
    // gives the destination "ucenik@fe80::1" and port 2222.
    if (host.startsWith(u'[')) {
        host = host.mid(1, host.size() - 2);
    }
    address.destination = match.captured(1).isEmpty() ? host : match.captured(1) + u'@' + host;
    if (match.hasCaptured(3)) {
        address.port = match.captured(3).toInt();
        // Five digits allow up to 99999, and 0 also matches the pattern, so the range is checked
        // here.
        if (address.port < 1 || address.port > 65535) {
            why = QStringLiteral("портът %1 не е между 1 и 65535").arg(match.captured(3));
            return std::nullopt;
        }
    }
    return address;
}

// The folder goes to the computer as one line of text.
bool validFolder(const QString& folder) {
    // Any character below U+0020, line breaks included, would break the folder's single line in
    // the script's input.
    return std::none_of(folder.begin(), folder.end(), [](QChar c) { return c.unicode() < 0x20; });
}

std::optional<RoomComputer> parseLine(const QString& line, int number, QString& why) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
    if (words.size() < 2) {
        why = QStringLiteral("липсва адресът: ИМЕ  [ПОТРЕБИТЕЛ@]АДРЕС[:ПОРТ]  [ПАПКА]");
        return std::nullopt;
    }
    RoomComputer computer;
    computer.line = number;
    computer.name = words[0];
    if (!validName(computer.name)) {
        why = QStringLiteral("„%1“ не става за име на папка: без / и \\, не . или ..")
                  .arg(computer.name);
        return std::nullopt;
    }
    const std::optional<Address> address = parseAddress(words[1], why);
    if (!address) {
        return std::nullopt;
    }
    computer.destination = address->destination;
    computer.port = address->port;
    // The folder is the rest of the line, so that it may hold blanks.
    const qsizetype at = line.indexOf(words[1]) + words[1].size();
    computer.folder = line.mid(at).trimmed();
    if (computer.folder.isEmpty()) {
        // With no folder written, the default lesson folder is used.
        computer.folder = kDefaultRoomFolder;
    }
    if (!validFolder(computer.folder)) {
        why = QStringLiteral("папката съдържа управляващ знак");
        return std::nullopt;
    }
    return computer;
}

}  // namespace

Room parseRoom(const QString& text) {
    Room room;
    QHash<QString, int> names;
    QHash<QString, int> places;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Numbers count from 1 and include comment and blank lines, so errors point to the line as
        // an editor shows it.
        const int number = static_cast<int>(i) + 1;
        QString line = lines[i];
        // Everything from # on is a comment. indexOf gives -1 when there is none, and left(-1)
        // keeps the whole line; trimmed also drops the \r of Windows line ends.
        line = line.left(line.indexOf(u'#')).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        QString why;
        const std::optional<RoomComputer> computer = parseLine(line, number, why);
        if (!computer) {
            room.errors.append(QStringLiteral("%1: %2").arg(number).arg(why));
            continue;
        }
        // The place key joins destination, port and folder, so the same account and folder listed
        // twice is refused even under two different names.
        const QString place = QStringLiteral("%1:%2 %3")
                                  .arg(computer->destination)
                                  .arg(computer->port)
                                  .arg(computer->folder);
        // Names must be unique because each becomes a folder under the class folder when
        // collecting. A duplicate is reported with the line that first used the name.
        if (names.contains(computer->name)) {
            room.errors.append(QStringLiteral("%1: името „%2“ вече е дадено на ред %3")
                                   .arg(number)
                                   .arg(computer->name)
                                   .arg(names.value(computer->name)));
        } else if (places.contains(place)) {
            room.errors.append(QStringLiteral("%1: същият компютър и папка като на ред %2")
                                   .arg(number)
                                   .arg(places.value(place)));
        } else {
            // Only a line that passes both checks is recorded, so later lines are compared only
            // against good earlier ones.
            names.insert(computer->name, number);
            places.insert(place, number);
            room.computers.append(*computer);
        }
    }
    return room;
}

}  // namespace config_tool
