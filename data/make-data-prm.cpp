// Build step: turns the places text files into the database the program reads.
//     make-data-prm places.csv Data.prm [former-names.csv [former-provinces.csv]]

#include "PlacesDatabaseBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 5) {
        err << "usage: make-data-prm <places.csv> <Data.prm> [<former-names.csv> [<former-provinces.csv>]]\n";
        return 2;
    }
    tessiora::PlacesDatabaseBuilder builder;
    if (!builder.readCsv(args.at(1)) || (args.size() >= 4 && !builder.readFormerNamesCsv(args.at(3))) ||
        (args.size() == 5 && !builder.readFormerProvincesCsv(args.at(4))) || !builder.write(args.at(2))) {
        err << "make-data-prm: " << builder.lastError() << '\n';
        return 1;
    }
    return 0;
}
