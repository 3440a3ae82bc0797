#include "BirthplaceValidity.h"

#include "Place.h"

namespace tessiora {

namespace {

const QString CheckTheBirthplace = QStringLiteral(" Controllare il luogo di nascita.");

QString italianDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The place as the message names it; foreign places carry no province of their own.
QString namedWithProvince(const Place& place)
{
    const QString name = QString::fromStdString(place.name);
    switch (place.kind) {
    case Place::Kind::State:
        return QStringLiteral("%1 (stato estero)").arg(name);
    case Place::Kind::Territory:
        return QStringLiteral("%1 (territorio estero)").arg(name);
    case Place::Kind::Municipality:
    case Place::Kind::Suppressed:
        break;
    }
    return QStringLiteral("%1 (%2)").arg(name, QString::fromStdString(place.province));
}

} // namespace

QString BirthplaceValidity::warning(const Place& place, const QDate& birth)
{
    if (!birth.isValid())
        return {};
    // Whether it existed is the resolver's rule, the one codfisc follows too;
    // this class only words the answer.
    if (place.existedOn({birth.year(), birth.month(), birth.day()}))
        return {};
    const bool foreign = place.isForeign();
    const QString named = namedWithProvince(place);
    // ValidoAl is the first day on which the place no longer exists.
    const QDate until = QDate::fromString(QString::fromStdString(place.validTo), Qt::ISODate);
    if (until.isValid() && birth >= until) {
        const QString successor = foreign ? QStringLiteral("lo stato che lo ha sostituito")
                                          : QStringLiteral("il comune che lo ha sostituito");
        return QStringLiteral("%1 è %2 il %3: per chi è nato dopo quella data il luogo di nascita è %4.")
                   .arg(named, foreign ? QStringLiteral("cessato") : QStringLiteral("stato soppresso"),
                        italianDate(until), successor) +
               CheckTheBirthplace;
    }
    const QDate from = QDate::fromString(QString::fromStdString(place.validFrom), Qt::ISODate);
    if (from.isValid() && birth < from) {
        return QStringLiteral("%1 esiste dal %2: per chi è nato prima di quella data il luogo di nascita è "
                              "quello di allora.")
                   .arg(named, italianDate(from)) +
               CheckTheBirthplace;
    }
    return {};
}

} // namespace tessiora
