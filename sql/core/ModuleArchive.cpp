/*
 * Builds a path next to the shared object that holds a given symbol, found with dladdr; the result
 * is empty when the loader cannot name that file.
 */
#include "ModuleArchive.h"

#include <dlfcn.h>
#include <filesystem>

namespace tessiora {

std::string moduleArchive(const void* symbol, const char* relative)
{
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code ec;
    const std::filesystem::path module = std::filesystem::absolute(info.dli_fname, ec);
    return (module.parent_path() / relative).lexically_normal().string();
}

} // namespace tessiora
