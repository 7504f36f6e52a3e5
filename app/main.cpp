#include <QApplication>

#include "run.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dulem"));
    app::Run::installTranslations(application);
    app::Run run;
    if (!run.start()) {
        return 1;
    }
    return QApplication::exec();
}
