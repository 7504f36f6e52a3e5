#include <QApplication>

#include "run.h"

int main(int argc, char* argv[]) {
    app::Run::choosePlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dulem"));
    app::Run::installTranslations(application);
    app::Run run;
    run.start();
    return QApplication::exec();
}
