#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace protocol {

// The name of a font face, UTF-8. Copies share one text: a file may give a
// long name to a great many runs, and a copy of the name in each run would
// make the memory the product of the two instead of their sum.
//
// Comparing is cheap whatever the length: names that share their text are
// equal at once, and names whose hashes differ are different at once; only
// equal names that do not share their text are compared character by
// character.
class FaceName {
public:
    FaceName();
    FaceName(std::string_view name);
    FaceName(const std::string& name) : FaceName(std::string_view(name)) {}
    FaceName(const char* name) : FaceName(std::string_view(name)) {}

    const std::string& str() const { return shared_->text; }
    bool empty() const { return shared_->text.empty(); }
    std::size_t Hash() const { return shared_->hash; }
    // Whether the two hold one text, not two equal ones.
    bool SharesTextWith(const FaceName& other) const { return shared_ == other.shared_; }

    friend bool operator==(const FaceName& a, const FaceName& b);
    // An order for lookups, not an alphabetical one.
    friend std::strong_ordering operator<=>(const FaceName& a, const FaceName& b);

private:
    struct Shared {
        std::string text;
        std::size_t hash;
    };
    static const std::shared_ptr<const Shared>& Empty();

    std::shared_ptr<const Shared> shared_;
};

std::ostream& operator<<(std::ostream& out, const FaceName& name);

} // namespace protocol

template <>
struct std::hash<protocol::FaceName> {
    std::size_t operator()(const protocol::FaceName& name) const noexcept { return name.Hash(); }
};
