/*
 * Holds two builds of each system call codfisc needs, chosen at compile time: Windows API calls
 * under _WIN32, else /proc and dlopen. ModuleLauncher and PlaceAnswers go through executablePath
 * to find files beside the program, and loadModuleFunction finds a module's factory function.
 */
#include "Platform.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tessiora {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

std::string lastErrorText()
{
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer != nullptr) {
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), text.data(), bytes, nullptr,
                            nullptr);
        // FormatMessageW ends its text with a line break, which is trimmed here; an empty message
        // falls back to «errore» and the code number.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
    }
    LocalFree(buffer);
    return text.empty() ? "errore " + std::to_string(code) : text;
}

} // namespace

fs::path Platform::executablePath(const std::string& programPath)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            break;
        // A length equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call is tried again.
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    std::error_code ec;
    // argv[0] is read as UTF-8 bytes through u8string, so a non-ASCII path keeps its characters.
    return fs::absolute(fs::path(std::u8string(programPath.begin(), programPath.end())), ec);
}

void* Platform::loadModuleFunction(const fs::path& module, const char* function, std::string& error)
{
    HMODULE handle = LoadLibraryW(module.wstring().c_str());
    if (handle == nullptr) {
        error = lastErrorText();
        return nullptr;
    }
    FARPROC found = GetProcAddress(handle, function);
    if (found == nullptr) {
        error = lastErrorText();
        return nullptr;
    }
    return reinterpret_cast<void*>(found);
}

void Platform::prepareConsole()
{
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

#else

fs::path Platform::executablePath(const std::string& programPath)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        self = fs::absolute(programPath, ec);
    return self;
}

void* Platform::loadModuleFunction(const fs::path& module, const char* function, std::string& error)
{
    // RTLD_NOW resolves every symbol of the module and its libraries at load, so a missing library
    // fails here with dlerror's text rather than in the middle of a command. RTLD_LOCAL keeps the
    // module's symbols out of later lookups.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = handle != nullptr ? dlsym(handle, function) : nullptr;
    if (found == nullptr) {
        const char* detail = dlerror();
        error = detail != nullptr ? detail : "";
    }
    return found;
}

void Platform::prepareConsole() {}

#endif

} // namespace tessiora
