/*
 * Turns a file system path into CP1251 text by way of UTF-8.
 */
#include "engine/FileIO.h"

#include "engine/Cp1251.h"


namespace fs = std::filesystem;

std::string PathText(const fs::path& path)
{
    auto u8 = path.u8string();
    return cp1251::FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

