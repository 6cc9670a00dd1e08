#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("progrozpocet"));
    QMainWindow shell;
    shell.setWindowTitle(QStringLiteral("Programový rozpočet"));
    shell.resize(1024, 700);
    shell.show();
    return app.exec();
}
