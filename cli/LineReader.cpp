#include "cli/LineReader.h"

#include <cstring>

bool LineReader::Fill()
{
    if (eof_)
        return false;
    end_ = std::fread(block_.data(), 1, block_.size(), stream_);
    begin_ = 0;
    if (end_ == 0)
        eof_ = true;
    return end_ > 0;
}

bool LineReader::Next(std::string_view& line)
{
    carried_.clear();
    bool carrying = false;
    for (;;) {
        if (begin_ == end_ && !Fill()) {
            if (!carrying)
                return false;
            line = carried_;
            break;
        }
        const char* start = block_.data() + begin_;
        const void* found = std::memchr(start, '\n', end_ - begin_);
        if (!found) {
            carried_.append(start, end_ - begin_);
            carrying = true;
            begin_ = end_;
            continue;
        }
        std::size_t length = static_cast<const char*>(found) - start;
        begin_ += length + 1;
        if (carrying) {
            carried_.append(start, length);
            line = carried_;
        } else {
            line = std::string_view(start, length);
        }
        break;
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}
