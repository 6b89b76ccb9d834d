/*
 * Splits a stream into lines by searching 64 KiB blocks for "\n". A line that lies within one
 * block is handed out as a view into block_; one that crosses blocks is gathered in carried_. Both
 * are reused, so a view holds only until the next call of Next.
 */
#include "cli/LineReader.h"

#include <cerrno>
#include <cstring>

namespace {

// Characters of UTF-8 text: every byte but the continuation ones.
std::size_t Characters(const char* text, std::size_t length)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return count;
}

} // namespace

bool LineReader::Fill()
{
    if (eof_)
        return false;
    // Cleared so that an old errno is not reported; EIO stands in when fread sets none.
    errno = 0;
    end_ = std::fread(block_.data(), 1, block_.size(), stream_);
    begin_ = 0;
    if (end_ == 0) {
        eof_ = true;
        if (std::ferror(stream_))
            error_ = errno != 0 ? errno : EIO;
    }
    return end_ > 0;
}

// The bound is tested by subtracting, as maxCharacters_ + 1 would wrap to 0 for the default bound.
bool LineReader::Carry(const char* piece, std::size_t length)
{
    if (tooLong_)
        return false;
    carriedCharacters_ += Characters(piece, length);
    // One more for a "\r" that the line's end may drop.
    if (carriedCharacters_ > maxCharacters_ && carriedCharacters_ - 1 > maxCharacters_) {
        tooLong_ = true;
        std::string().swap(carried_);
        return false;
    }
    carried_.append(piece, length);
    return true;
}

bool LineReader::Next(std::string_view& line)
{
    carried_.clear();
    carriedCharacters_ = 0;
    tooLong_ = false;
    bool carrying = false;
    for (;;) {
        if (begin_ == end_ && !Fill()) {
            // Input that ends right after "\n" adds no empty line, and a read error drops the
            // piece carried so far.
            if (!carrying || error_ != 0)
                return false;
            line = carried_;
            break;
        }
        const char* start = block_.data() + begin_;
        const void* found = std::memchr(start, '\n', end_ - begin_);
        if (!found) {
            Carry(start, end_ - begin_);
            carrying = true;
            begin_ = end_;
            continue;
        }
        std::size_t length = static_cast<const char*>(found) - start;
        begin_ += length + 1;
        if (carrying) {
            Carry(start, length);
            line = carried_;
        } else {
            line = std::string_view(start, length);
        }
        break;
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // A line never has more characters than bytes, so counting is needed only when the bytes
    // exceed the bound.
    if (!tooLong_ && line.size() > maxCharacters_ && Characters(line.data(), line.size()) > maxCharacters_)
        tooLong_ = true;
    if (tooLong_)
        line = std::string_view();
    return true;
}
