// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_catalogue.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Texts are compared exactly, including the leading message number, doubled spaces, trailing
// blanks and CRLF breaks, since these are the strings shown to the user.
TEST(MessageCatalogue, ExactTextsAndStyles) {
    const struct {
        model::CatalogueMessage message;
        const char* text;
        model::MessageStyle style;
    } cases[] = {
        {model::lessonMessage(1),
         "1\r\nЛипсва съответстващ конфигурационен файл  \r\nМоля, копирайте изпълнимия и "
         "коректния конфигурационен файл\r\nв основната директория на урока ",
         model::MessageStyle::Critical},
        {model::lessonMessage(2), "Желаете ли изход от урока?", model::MessageStyle::Question},
        {model::lessonMessage(3),
         "3\r\nИзползваният конфигурационния файл е некоректен!\r\nКодът на несъответствие е: "
         "\r\nМоля, минете през режим Настройка.",
         model::MessageStyle::Critical},
        {model::tasksMessage(2), "Да премина ли към друга задача?", model::MessageStyle::Question},
        {model::tasksMessage(3),
         "Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?",
         model::MessageStyle::Question},
    };
    for (const auto& c : cases) {
        // The expected text is a UTF-8 char literal, so it is converted with fromUtf8 before
        // comparing.
        EXPECT_EQ(c.message.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.message.style, c.style) << c.text;
    }
    // kMessageTitle is the caption shared by the catalogue's message boxes.
    EXPECT_EQ(model::kMessageTitle, QStringLiteral("Електронен урок"));
}

}  // namespace
