// SPDX-License-Identifier: GPL-3.0-or-later
#include "switch_guide.h"

#include "switches.h"
#include "text_file.h"
#include "tool_files.h"
#include "tool_text.h"

namespace config_tool {

namespace {

// Caps the guide at 1 MiB; readWholeFile refuses anything larger.
constexpr qint64 kMaxGuideBytes = 1 << 20;

// "2, 27–30 и 32–40" for the unused switches.
QString unusedRanges() {
    // Joins each run of consecutive unused entries into one range: entries 27 to 30 all unused
    // give "27–30", and a lone unused entry gives its number. The text shows the entries' own
    // numbers and relies on the table's order.
    QStringList ranges;
    const auto& table = model::switchTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].screen != model::SwitchScreen::None) {
            continue;
        }
        size_t last = i;
        while (last + 1 < table.size() && table[last + 1].screen == model::SwitchScreen::None) {
            ++last;
        }
        ranges.append(last == i
                          ? QString::number(table[i].number)
                          : QStringLiteral("%1–%2").arg(table[i].number).arg(table[last].number));
        // Jumping to the end of the run lets the loop's ++i continue after it.
        i = last;
    }
    // All ranges but the last are joined with ", " and the last is added with " и ", as in "2,
    // 27–30 и 32–40".
    const QString lastRange = ranges.takeLast();
    return ranges.isEmpty() ? lastRange
                            : ranges.join(QStringLiteral(", ")) + QStringLiteral(" и ") + lastRange;
}

}  // namespace

QString switchGuideSection() {
    QString text = QStringLiteral(
                       "1 = включено, 0 = изключено. Ключове %1 не се използват.\n\n"
                       "| ключ | екран | при 1 (включено) | при 0 (изключено) |\n"
                       "|---|---|---|---|\n")
                       .arg(unusedRanges());
    for (const model::SwitchMeaning& s : model::switchTable()) {
        // Only switches that have a screen get a row; the unused ones are covered by the sentence
        // above the table.
        if (s.screen != model::SwitchScreen::None) {
            text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                        .arg(s.number)
                        .arg(utf8(model::screenName(s.screen)), utf8(s.whenOn), utf8(s.whenOff));
        }
    }
    return text;
}

std::optional<QString> withSwitchGuide(const QString& guide) {
    const qsizetype begin = guide.indexOf(kSwitchGuideBegin);
    const qsizetype end = guide.indexOf(kSwitchGuideEnd);
    // The first occurrence of each marker is used, and the end marker must not come before the
    // begin marker.
    if (begin < 0 || end < begin) {
        return std::nullopt;
    }
    const qsizetype from = begin + kSwitchGuideBegin.size();
    // Everything up to and including the begin marker is kept, then a fresh table, then the end
    // marker and everything after it; the old section is dropped, so running the command again
    // gives the same text.
    return guide.left(from) + QStringLiteral("\n") + switchGuideSection() + guide.mid(end);
}

int switchGuideCommand(const Arguments& args, ToolOutput& output) {
    const QString& path = args.positional[0];
    QByteArray bytes;
    if (!readWholeFile(path, kMaxGuideBytes, bytes, output)) {
        return kRefused;
    }
    const std::optional<QString> guide = withSwitchGuide(QString::fromUtf8(bytes));
    if (!guide) {
        output.err += QStringLiteral("%1: няма раздел между „%2“ и „%3“.\n")
                          .arg(path, kSwitchGuideBegin, kSwitchGuideEnd);
        return kRefused;
    }
    if (!reportSave(path, files::saveBytes(path, guide->toUtf8()), output)) {
        return kRefused;
    }
    output.out += QStringLiteral("Таблицата на ключовете е записана в %1.\n").arg(path);
    return kDone;
}

}  // namespace config_tool
