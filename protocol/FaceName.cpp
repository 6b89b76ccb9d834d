/*
 * Keeps a name and its hash together in one immutable block that copies share, and compares names
 * by block, then by hash, then by text.
 */
#include "protocol/FaceName.h"

#include <ostream>

namespace protocol {

// Every empty name shares one text, so a default format costs no allocation.
const std::shared_ptr<const FaceName::Shared>& FaceName::Empty()
{
    static const auto empty = std::make_shared<const Shared>(Shared{std::string(), std::hash<std::string_view>{}({})});
    return empty;
}

FaceName::FaceName() : shared_(Empty()) {}

FaceName::FaceName(std::string_view name)
    : shared_(name.empty() ? Empty()
                           : std::make_shared<const Shared>(Shared{std::string(name), std::hash<std::string_view>{}(name)}))
{
}

bool operator==(const FaceName& a, const FaceName& b)
{
    if (a.shared_ == b.shared_)
        return true;
    // Two different texts can have the same hash, so the text has the last word.
    return a.shared_->hash == b.shared_->hash && a.shared_->text == b.shared_->text;
}

std::strong_ordering operator<=>(const FaceName& a, const FaceName& b)
{
    if (a.shared_ == b.shared_)
        return std::strong_ordering::equal;
    // Equal texts have equal hashes, so an order that looks at the hash first still agrees with
    // operator==; the text only separates names whose hashes collide.
    if (a.shared_->hash != b.shared_->hash)
        return a.shared_->hash <=> b.shared_->hash;
    return a.shared_->text.compare(b.shared_->text) <=> 0;
}

std::ostream& operator<<(std::ostream& out, const FaceName& name)
{
    return out << name.str();
}

} // namespace protocol
