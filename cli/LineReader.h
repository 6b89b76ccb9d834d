#pragma once

#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Reads a stream line by line in large blocks. A line ends at "\n"; a "\r"
// before it is dropped; a last line without an ending still counts. Only the
// current line is held, and of a line longer than maxCharacters (UTF-8
// characters) nothing is: it is passed over to its end, so any input is read
// in bounded memory.
class LineReader {
public:
    explicit LineReader(std::FILE* stream, std::size_t maxCharacters = std::numeric_limits<std::size_t>::max())
        : stream_(stream), maxCharacters_(maxCharacters), block_(1 << 16)
    {
    }

    // The next line, or false at the end of the input or when reading
    // failed. A line that was too long is given as an empty one, and
    // TooLong() then says so.
    bool Next(std::string_view& line);
    bool TooLong() const { return tooLong_; }

    // Reading failed (the input is a folder, a device gave an error, ...);
    // the error number says why.
    bool Failed() const { return error_ != 0; }
    int ErrorNumber() const { return error_; }

private:
    bool Fill();
    // Keeps a piece of the current line; false once the line is too long.
    bool Carry(const char* piece, std::size_t length);

    std::FILE* stream_;
    std::size_t maxCharacters_;
    std::vector<char> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    int error_ = 0;
    std::string carried_;
    std::size_t carriedCharacters_ = 0;
    bool tooLong_ = false;
};
