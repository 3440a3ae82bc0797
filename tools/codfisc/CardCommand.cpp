#include "CardCommand.h"

#include "CardDocument.h"
#include "OptionParser.h"
#include "QtSession.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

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

// Why a write failed, in Italian.
std::string writeFault(int error)
{
    switch (error) {
    case ENOSPC:
        return "spazio esaurito sul disco";
    case EACCES:
    case EPERM:
        return "permesso negato";
    case ENOENT:
    case ENOTDIR:
        return "la cartella non esiste";
    case EROFS:
        return "disco in sola lettura";
    default:
        return "errore di scrittura";
    }
}

// Writes bytes to file; false with reason set when any of them did not get there.
bool writeAll(const std::filesystem::path& file, const QByteArray& bytes, std::string& reason)
{
    errno = 0;
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr) {
        reason = writeFault(errno);
        return false;
    }
    const auto size = static_cast<std::size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
    const int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) {
        reason = writeFault(error != 0 ? error : errno);
        return false;
    }
    return true;
}

// The page goes to a scratch file beside the target, renamed over it only
// once every byte is on the disk: a full disk leaves no cut PDF behind. A
// target that is no regular file (a device, a pipe) is written directly.
bool savePdf(const std::filesystem::path& target, const QByteArray& bytes, std::string& reason)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
        return writeAll(target, bytes, reason);
    std::random_device random;
    fs::path scratch = target;
    scratch += ".tmp-" + std::to_string(random());
    if (!writeAll(scratch, bytes, reason)) {
        fs::remove(scratch, ec);
        return false;
    }
    fs::rename(scratch, target, ec);
    if (ec) {
        fs::remove(scratch, ec);
        reason = "impossibile sostituire il file";
        return false;
    }
    return true;
}

} // namespace

CardCommand::CardCommand(const std::string& programPath, const Streams& streams)
    : Command(streams)
    , m_session(std::make_unique<QtSession>(programPath))
{}

CardCommand::~CardCommand() = default;

std::string_view CardCommand::usage() const
{
    return CardUsage;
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

    m_session->ensureGui();
    CalculationPageTexts texts;
    texts.code = text(options, "--codice");
    texts.surname = text(options, "--cognome");
    texts.firstName = text(options, "--nome");
    texts.birthplace = text(options, "--luogo");
    texts.province = text(options, "--provincia");
    texts.birthDate = dateText(text(options, "--data"));
    texts.sex = sexText(text(options, "--sesso"));
    CardDocument document;
    document.fill(texts);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    std::string reason = "impossibile comporre la pagina";
    const std::string_view path = options.value("--pdf");
    if (!buffer.open(QIODevice::WriteOnly) || !document.writePdf(buffer) ||
        !savePdf(std::filesystem::path(path), pdf, reason)) {
        std::fprintf(m_io.err, "codfisc: impossibile scrivere il file PDF «%.*s»: %s\n",
                     static_cast<int>(path.size()), path.data(), reason.c_str());
        return Failure;
    }
    return Success;
}

} // namespace tessiora
