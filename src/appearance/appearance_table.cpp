// SPDX-License-Identifier: GPL-3.0-or-later
#include "appearance_table.h"

#include <QLocale>

#include "numbers.h"

namespace appearance {

// Reads the number at the start of the entry text and narrows it to a 32-bit colour value.
controls::Color colourAt(const model::List& table, int entry) {
    return model::toInt32(model::leadingNumber(table.entry(entry)));
}

QString colourText(controls::Color colour) {
    return QString::number(colour);
}

QString fontSizeText(double size) {
    QLocale locale;
    // Group separators are left out, so the only locale-specific character left is the decimal
    // point, which fontSizeAt maps back.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(size, 'f', 4);
    const QString point = locale.decimalPoint();
    // Zeros are stripped only when there is a decimal point, so 10 stays "10"; with a decimal
    // comma, 12 gives "12,0000", then "12,", then "12".
    if (text.contains(point)) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(point)) {
            text.chop(point.size());
        }
    }
    return text;
}

double fontSizeAt(const model::List& table) {
    QString text = table.entry(kFontSizeEntry);
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return model::leadingNumber(text);
}

}  // namespace appearance
