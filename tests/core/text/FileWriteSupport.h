#pragma once

// What the file writer's cases on every system read back and expect.
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace file_write_support {

inline std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "" when the write succeeded, else the message of its EFileError.
inline std::string Outcome(const std::filesystem::path& path, const std::string& bytes)
{
    try {
        WriteFileAtomically(path, bytes);
        return "";
    } catch (const EFileError& error) {
        return error.Message();
    }
}

inline std::string Refusal(const std::filesystem::path& path)
{
    return "Cannot create file " + PathText(path);
}

} // namespace file_write_support
