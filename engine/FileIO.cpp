#include "engine/FileIO.h"

#include "engine/Cp1251.h"
#include "engine/Exceptions.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::string PathText(const fs::path& path)
{
    auto u8 = path.u8string();
    return cp1251::FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || fs::is_directory(path, ec))
        throw EFileError("Cannot open file " + PathText(path));
    std::string bytes;
    // Reserve the size the file has now; a file that grows meanwhile is still
    // read to its end.
    auto size = fs::file_size(path, ec);
    if (!ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw EFileError("Cannot open file " + PathText(path));
    return bytes;
}
