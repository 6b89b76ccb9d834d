/*
 * Keeps many texts as one run of bytes plus a list of end offsets; a text begins where the one
 * before it ends, the first at 0. Edits keep the two in step by shifting the later ends whenever a
 * length changes. Positions are not checked against the size, so the caller must keep them in
 * range.
 */
#include "core/memory/TextList.h"

#include <limits>
#include <stdexcept>

TextList::TextList(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        push_back(text);
}

TextList::TextList(const std::vector<std::string>& texts)
{
    std::size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size();
    reserve(texts.size(), bytes);
    for (const std::string& text : texts)
        push_back(text);
}

std::uint32_t TextList::EndAfter(std::size_t bytes) const
{
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the memory list holds at most 4 GB of text");
    return static_cast<std::uint32_t>(bytes);
}

void TextList::push_back(std::string_view text)
{
    const std::uint32_t end = EndAfter(bytes_.size() + text.size());
    bytes_.append(text);
    ends_.push_back(end);
}

void TextList::insert(std::size_t at, std::size_t count)
{
    const std::uint32_t end = at == 0 ? 0 : ends_[at - 1];
    // An empty text ends where the one before it ends, so bytes_ stays as it is: ends 3, 5 with
    // two texts inserted at 1 become 3, 3, 3, 5.
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(at), count, end);
}

void TextList::erase(std::size_t first, std::size_t count)
{
    if (count == 0)
        return;
    const std::size_t begin = first == 0 ? 0 : ends_[first - 1];
    const std::size_t end = ends_[first + count - 1];
    const std::uint32_t removed = static_cast<std::uint32_t>(end - begin);
    bytes_.erase(begin, end - begin);
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(first),
                ends_.begin() + static_cast<std::ptrdiff_t>(first + count));
    // Ends 3, 5, 9 without text 1 lose 2 bytes and become 3, 7.
    for (std::size_t i = first; i < ends_.size(); ++i)
        ends_[i] -= removed;
}

void TextList::replace(std::size_t i, std::string_view text)
{
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    const std::size_t old = ends_[i] - begin;
    // Called only for its throw, before anything changes, so a replacement that is too long leaves
    // the list as it was.
    EndAfter(bytes_.size() - old + text.size());
    bytes_.replace(begin, old, text);
    for (std::size_t j = i; j < ends_.size(); ++j)
        ends_[j] = static_cast<std::uint32_t>(ends_[j] - old + text.size());
}

void TextList::clear()
{
    // Swapping with empty temporaries lets the memory go; clear() on the members may keep their
    // capacity.
    std::string().swap(bytes_);
    std::vector<std::uint32_t>().swap(ends_);
}

void TextList::reserve(std::size_t texts, std::size_t bytes)
{
    ends_.reserve(texts);
    bytes_.reserve(bytes);
}

std::vector<std::string> TextList::ToStrings() const
{
    std::vector<std::string> texts;
    texts.reserve(size());
    for (std::string_view text : *this)
        texts.emplace_back(text);
    return texts;
}

TextList TextList::Adopt(std::string bytes, std::vector<std::uint32_t> ends)
{
    TextList list;
    bytes.resize(ends.empty() ? 0 : ends.back());
    // A file of mostly other lines leaves a few numbers in a big buffer.
    if (bytes.size() < bytes.capacity() / 2)
        bytes.shrink_to_fit();
    if (ends.size() < ends.capacity() / 2)
        ends.shrink_to_fit();
    list.bytes_ = std::move(bytes);
    list.ends_ = std::move(ends);
    return list;
}

bool operator==(const TextList& a, const TextList& b)
{
    // The ends must match too: "ab", "c" and "a", "bc" share their bytes but have ends 2, 3 and 1,
    // 3.
    return a.ends_ == b.ends_ && a.bytes_ == b.bytes_;
}
