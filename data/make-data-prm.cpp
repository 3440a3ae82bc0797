// Build step: turns the places text file into the database the program reads.
//     make-data-prm places.csv Data.prm

#include "PlacesDatabaseBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "usage: make-data-prm <places.csv> <Data.prm>\n";
        return 2;
    }
    tessiora::PlacesDatabaseBuilder builder;
    if (!builder.readCsv(args.at(1)) || !builder.write(args.at(2))) {
        err << "make-data-prm: " << builder.lastError() << '\n';
        return 1;
    }
    return 0;
}
