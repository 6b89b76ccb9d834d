#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Reads a stream line by line in large blocks. A line ends at "\n"; a "\r"
// before it is dropped; a last line without an ending still counts. Only the
// current line is held, however long the input.
class LineReader {
public:
    explicit LineReader(std::FILE* stream) : stream_(stream), block_(1 << 16) {}

    // The next line, or false at the end of the input.
    bool Next(std::string_view& line);

private:
    bool Fill();

    std::FILE* stream_;
    std::vector<char> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    std::string carried_;
};
