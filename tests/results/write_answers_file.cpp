// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an answers file with the lesson's own writer, so that the fixture
// class is what a lesson records:
//   write_answers_file FILE < answers.json     ({"7": "the answer to task 7", ...})
// Lines of an answer end in CR LF, as the lesson's answer field holds them.

#include "answers_file.h"
#include "content_loader.h"
#include "text_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char* argv[]) {
    QFile input;
    if (argc != 2 || !input.open(stdin, QIODevice::ReadOnly)) {
        std::fputs("usage: write_answers_file FILE < answers.json\n", stderr);
        return 2;
    }
    const QJsonObject answers = QJsonDocument::fromJson(input.readAll()).object();
    model::Tables tables;
    model::ContentLoader().load(tables);
    for (auto it = answers.constBegin(); it != answers.constEnd(); ++it) {
        tables.ofDulem_n.List_Un(3).setEntry(it.key().toInt(),
                                             it.value().toString().replace(u'\n', files::kLineEnd));
    }
    const files::Result saved =
        files::saveFile(QString::fromLocal8Bit(argv[1]),
                        [&](QIODevice& device) { return files::writeAnswers(device, tables); });
    if (!saved) {
        std::fprintf(stderr, "%s\n", saved.cause.toUtf8().constData());
        return 1;
    }
    return 0;
}
