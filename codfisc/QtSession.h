#pragma once

#include <array>
#include <memory>
#include <string>

class QCoreApplication;

namespace tessiora {

// The Qt application object, made only when a subcommand first needs Qt:
// encoding by cadastral code runs without it. Qt sees the program's name
// only, so that no argument meant for codfisc is taken as a Qt option.
class QtSession
{
public:
    explicit QtSession(const std::string& programPath);
    ~QtSession();
    QtSession(const QtSession&) = delete;
    QtSession& operator=(const QtSession&) = delete;

    // Enough for the places database.
    void ensureCore();
    // Enough for painting and writing PDF files; works without a display
    // (the offscreen platform unless QT_QPA_PLATFORM chooses another).
    void ensureGui();

private:
    std::string m_program;
    int m_argc = 1;
    std::array<char*, 2> m_argv;
    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace tessiora
