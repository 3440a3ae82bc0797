#include "QtSession.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace tessiora {

namespace {

// codfisc tells its user about failures itself, in Italian; Qt's own warnings
// (a missing runtime directory under the offscreen platform, a painter that
// could not start) would only repeat them in English on standard error.
void keepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "codfisc: %s\n", message.toLocal8Bit().constData());
}

} // namespace

QtSession::QtSession(const std::string& programPath)
    : m_program(programPath)
    , m_argv{m_program.data(), nullptr}
{
    qInstallMessageHandler(keepSeriousMessages);
}

QtSession::~QtSession() = default;

void QtSession::ensureCore()
{
    if (!m_application)
        m_application = std::make_unique<QCoreApplication>(m_argc, m_argv.data());
}

void QtSession::ensureGui()
{
    if (m_application)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_application = std::make_unique<QGuiApplication>(m_argc, m_argv.data());
}

} // namespace tessiora
