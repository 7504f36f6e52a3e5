#include "answers_file.h"

#include "numbers.h"
#include "text_file.h"
#include "windows1251.h"

namespace files {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kTaskLine = QStringLiteral("Задача ");

int recordSwitch(const model::Tables& tables, int k) {
    return model::GetSwitch(tables.Otgowori(2), k);
}

}  // namespace

QString answersFileName(const model::Tables& tables) {
    return recordSwitch(tables, model::kScrambledSwitch) == 1 ? kFirstAnswersFileName
                                                              : kSecondAnswersFileName;
}

bool shouldRecordAnswers(const model::Tables& tables, platform::DriveType drive) {
    return recordSwitch(tables, model::kRecordAnswersSwitch) >= 1 &&
           (drive == platform::DriveType::Removable || drive == platform::DriveType::Fixed);
}

QString answersText(const model::Tables& tables) {
    const model::List& answers = tables.Dulem_n.List_Un(3);
    const int taskCount = tables.Dulem_Zad.Uslowie_L(0).count() - 1;
    QString text = kAnswersHeading + kLineEnd;
    for (int n = 1; n <= taskCount; ++n) {
        const QString answer = answers.entry(n);
        if (answer.size() >= kShortestRecordedAnswer) {
            text += kTaskLine + model::signBlankForm(n) + kLineEnd + answer + kLineEnd;
        }
    }
    return text;
}

bool writeAnswers(QIODevice& device, const model::Tables& tables) {
    return writeAll(device, toWindows1251Replacing(answersText(tables)));
}

AnswersRecord RecordAnswers(const model::Tables& tables, platform::DriveType drive) {
    if (!shouldRecordAnswers(tables, drive)) {
        return {};
    }
    AnswersRecord record{AnswersRecord::Outcome::Written, answersFileName(tables)};
    if (!saveFile(record.fileName,
                  [&](QIODevice& device) { return writeAnswers(device, tables); })) {
        record.outcome = AnswersRecord::Outcome::Failed;
    }
    return record;
}

}  // namespace files
