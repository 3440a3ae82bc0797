// Ends a built module in the block DuckDB reads before it loads an
// extension: eight 32-byte fields, last one first, and a signature block
// left empty (such a file loads where unsigned extensions are allowed).
// Usage: append-metadata FILE PLATFORM API_VERSION EXTENSION_VERSION

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: append-metadata FILE PLATFORM API_VERSION EXTENSION_VERSION\n");
        return 2;
    }
    constexpr std::size_t FieldSize = 32;
    const std::array<std::string_view, 8> fields = {"4",     // what marks the block
                                                    argv[2], // platform
                                                    argv[3], // the C API version the module is built against
                                                    argv[4], // the extension's own version
                                                    "C_STRUCT", "", "", ""};
    std::array<char, 512> block{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[fields.size() - 1 - i];
        std::memcpy(block.data() + i * FieldSize, field.data(), std::min(field.size(), FieldSize));
    }
    std::FILE* file = std::fopen(argv[1], "ab");
    if (file == nullptr || std::fwrite(block.data(), 1, block.size(), file) != block.size() ||
        std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
