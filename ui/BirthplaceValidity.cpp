#include "BirthplaceValidity.h"

namespace tessiora {

namespace {

const QString CheckTheBirthplace = QStringLiteral(" Controllare il luogo di nascita.");

QString italianDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString BirthplaceValidity::warning(const PlaceRow& place, const QDate& birth)
{
    if (!birth.isValid())
        return {};
    const bool state = place.kind == QLatin1String("stato");
    const QString named = state ? QStringLiteral("%1 (stato estero)").arg(place.name)
                                : QStringLiteral("%1 (%2)").arg(place.name, place.province);

    // ValidoAl is the first day on which the place no longer exists.
    const QDate until = QDate::fromString(place.validTo, Qt::ISODate);
    if (until.isValid() && birth >= until) {
        const QString successor = state ? QStringLiteral("lo stato che lo ha sostituito")
                                        : QStringLiteral("il comune che lo ha sostituito");
        return QStringLiteral("%1 è %2 il %3: per chi è nato dopo quella data il luogo di nascita è %4.")
                   .arg(named, state ? QStringLiteral("cessato") : QStringLiteral("stato soppresso"),
                        italianDate(until), successor) +
               CheckTheBirthplace;
    }
    const QDate from = QDate::fromString(place.validFrom, Qt::ISODate);
    if (from.isValid() && birth < from) {
        return QStringLiteral("%1 esiste dal %2: per chi è nato prima di quella data il luogo di nascita è "
                              "quello di allora.")
                   .arg(named, italianDate(from)) +
               CheckTheBirthplace;
    }
    return {};
}

} // namespace tessiora
