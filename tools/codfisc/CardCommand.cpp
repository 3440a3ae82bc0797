#include "CardCommand.h"

#include "CardDocument.h"
#include "OptionParser.h"
#include "QtSession.h"

#include <QDate>
#include <QString>

#include <cstdio>

namespace tessiora {

namespace {

QString text(const OptionParser& options, std::string_view option)
{
    const std::string_view value = options.value(option);
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// M and F become the words the calculation page shows; anything else is
// printed as given.
QString sexText(const QString& sex)
{
    if (sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Maschile");
    if (sex.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Femminile");
    return sex;
}

// A date in the form encode takes (YYYY-MM-DD) is printed as the date box
// shows it; anything else as given.
QString dateText(const QString& date)
{
    const QDate parsed = QDate::fromString(date, Qt::ISODate);
    if (date.size() == 10 && parsed.isValid())
        return parsed.toString(QStringLiteral("dd/MM/yyyy"));
    return date;
}

} // namespace

CardCommand::CardCommand(QtSession& session, const Streams& streams)
    : Command(streams)
    , m_session(session)
{}

std::string_view CardCommand::usage() const
{
    return "codfisc card --pdf FILE [--codice C] [--cognome S] [--nome N] [--luogo L]\n"
           "              [--provincia P] [--data D] [--sesso X]\n"
           "    scrive in FILE la pagina delle tessere; un campo non dato resta vuoto\n"
           "    (SESSO M o F diventa Maschile o Femminile, DATA AAAA-MM-GG diventa GG/MM/AAAA)\n";
}

int CardCommand::run(std::span<const std::string_view> arguments)
{
    OptionParser options(
        {"--pdf", "--codice", "--cognome", "--nome", "--luogo", "--provincia", "--data", "--sesso"});
    if (const auto status = parseOptions(options, arguments))
        return *status;
    if (!options.positional().empty())
        return usageError("card vuole solo opzioni");
    if (options.value("--pdf").empty())
        return usageError("manca --pdf FILE");

    m_session.ensureGui();
    CalculationPageTexts texts;
    texts.codice = text(options, "--codice");
    texts.cognome = text(options, "--cognome");
    texts.nome = text(options, "--nome");
    texts.luogonascita = text(options, "--luogo");
    texts.provincia = text(options, "--provincia");
    texts.dataNascita = dateText(text(options, "--data"));
    texts.sesso = sexText(text(options, "--sesso"));
    CardDocument document;
    document.fill(texts);
    if (!document.writePdf(text(options, "--pdf"))) {
        const std::string_view path = options.value("--pdf");
        std::fprintf(m_io.err, "codfisc: impossibile scrivere il file PDF «%.*s»\n",
                     static_cast<int>(path.size()), path.data());
        return Failure;
    }
    return Success;
}

} // namespace tessiora
