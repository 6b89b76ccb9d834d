#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A list of short texts held in one block of bytes with the end of each text
// beside it: five bytes of bookkeeping per text instead of a string object
// of thirty-two, so a data file of thirteen million numbers fits in a few
// hundred megabytes. Texts are Windows-1251 bytes, kept exactly.
class TextList {
public:
    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);
    explicit TextList(const std::vector<std::string>& texts);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }

    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }

    // Throws std::length_error when the texts together would pass 4 GB.
    void push_back(std::string_view text);
    // Count empty texts before position at.
    void insert(std::size_t at, std::size_t count);
    void erase(std::size_t first, std::size_t count);
    void replace(std::size_t i, std::string_view text);
    void clear();
    void reserve(std::size_t texts, std::size_t bytes);

    // Removes every text the predicate holds for, keeping the order of the
    // rest; true when anything was removed.
    template <class Predicate>
    bool remove_if(Predicate remove);

    std::vector<std::string> ToStrings() const;

    // The memory the list holds, spare room included.
    std::size_t HeldBytes() const { return bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

    // Adopts the bytes and the ends of texts laid out in them (each end at
    // least the one before, the last no more than the bytes' size); bytes
    // after the last end are dropped, and a block that holds more than twice
    // what it keeps gives the rest back.
    static TextList Adopt(std::string bytes, std::vector<std::uint32_t> ends);

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextList* list, std::size_t i)
            : list_(list), i_(i) { }
        std::string_view operator*() const { return (*list_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        const TextList* list_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const TextList& a, const TextList& b);

private:
    std::uint32_t EndAfter(std::size_t bytes) const;

    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};

template <class Predicate>
bool TextList::remove_if(Predicate remove)
{
    std::size_t written = 0; // bytes kept so far
    std::size_t kept = 0;    // texts kept so far
    std::size_t begin = 0;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        const std::size_t end = ends_[i];
        const std::string_view text(bytes_.data() + begin, end - begin);
        if (!remove(text)) {
            if (written != begin)
                std::char_traits<char>::move(bytes_.data() + written, text.data(), text.size());
            written += text.size();
            ends_[kept++] = static_cast<std::uint32_t>(written);
        }
        begin = end;
    }
    const bool removed = kept != ends_.size();
    ends_.resize(kept);
    bytes_.resize(written);
    return removed;
}
