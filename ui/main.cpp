#include "MainWindow.h"
#include "ProgramSetup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    tessiora::ProgramSetup::apply(application);

    tessiora::MainWindow window;
    window.show();
    return QApplication::exec();
}
