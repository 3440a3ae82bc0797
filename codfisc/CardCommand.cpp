#include "CardCommand.h"

#include "CardDocument.h"
#include "CodeReader.h"
#include "DateText.h"
#include "OptionParser.h"
#include "QtSession.h"
#include "SexText.h"
#include "SystemErrorText.h"
#include "Utf8Check.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

namespace tessiora {

namespace {

QString text(const OptionParser& options, std::string_view option)
{
    const std::string_view value = options.value(option);
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// A sex word encode takes becomes the word the calculation page shows;
// empty for any other text.
QString sexText(const QString& sex)
{
    const std::optional<Sex> read = SexText::read(sex.toStdString());
    if (!read)
        return {};
    return *read == Sex::Male ? QStringLiteral("Maschile") : QStringLiteral("Femminile");
}

// A date encode takes as the date box shows it; empty for any other text.
QString dateText(const QString& date)
{
    const DateText::Reading read = DateText::read(date.toStdString());
    return read.ok() ? QString::fromStdString(DateText::format(read.date)) : QString();
}

// Why the options cannot go on a card as they are; empty when they can. A
// card is a document people rely on: what it shows must be sound, so any
// doubtful text is refused rather than printed.
std::string refusal(const OptionParser& options)
{
    for (const char* option :
         {"--codice", "--cognome", "--nome", "--luogo", "--provincia", "--data", "--sesso"}) {
        const std::string_view value = options.value(option);
        if (const std::size_t bad = invalidUtf8Position(value); bad != 0)
            return std::string(option) + " non è testo UTF-8 valido (byte " + std::to_string(bad) + ")";
        if (const std::size_t at = controlCharacterPosition(value); at != 0)
            return std::string(option) + " contiene un carattere di controllo (byte " + std::to_string(at) +
                   ")";
    }
    const auto quoted = [](std::string_view value) { return "«" + std::string(value) + "»"; };
    if (const std::string_view code = options.value("--codice"); !code.empty()) {
        if (const CodeFields fields = readCode(code); !fields.valid())
            return "codice fiscale " + quoted(code) + " non valido: " + describe(fields.fault);
    }
    if (const std::string_view date = options.value("--data"); !date.empty()) {
        if (const DateText::Reading read = DateText::read(date); !read.ok())
            return DateText::describe(read.fault, date);
    }
    if (const std::string_view sex = options.value("--sesso"); !sex.empty() && !SexText::read(sex))
        return SexText::describe(sex);
    return {};
}

// The code as it goes on the card: a valid code's letters upper-cased, as
// the calculation page writes it.
QString codeText(const OptionParser& options)
{
    const std::string_view code = options.value("--codice");
    if (code.empty())
        return {};
    const std::string_view read = readCode(code).code;
    return QString::fromLatin1(read.data(), static_cast<qsizetype>(read.size())).toUpper();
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
        return describeSystemError(error);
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

    if (const std::string reason = refusal(options); !reason.empty())
        return failure(reason);

    m_session->ensureGui();
    CalculationPageTexts texts;
    texts.code = codeText(options);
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
