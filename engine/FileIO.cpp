#include "engine/FileIO.h"

#include "engine/Cp1251.h"
#include "engine/Exceptions.h"

#include <atomic>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::string PathText(const fs::path& path)
{
    auto u8 = path.u8string();
    return cp1251::FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes)
{
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    temp += ".tmp" + std::to_string(counter++);
    auto fail = [&]() {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw EFileError("Cannot create file " + PathText(path));
    };
    std::error_code ec;
    if (fs::is_directory(path, ec))
        fail();
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            fail();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            fail();
    }
    fs::rename(temp, path, ec);
    if (ec)
        fail();
}
