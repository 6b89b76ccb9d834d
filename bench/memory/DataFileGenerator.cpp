/*
 * Composes the whole file in memory as one string, a random number per line. Each line draws a
 * sign, then one of five number forms, then its digits, all from a single generator seeded once.
 * Adding, dropping or reordering a draw therefore changes the bytes that follow it.
 */
#include "DataFileGenerator.h"

namespace {

// A small linear congruential generator: fixed across platforms and library
// versions, unlike the distributions of <random>.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed)
        : state_(seed) { }
    std::uint32_t Next()
    {
        // Unsigned overflow wraps, which makes 2^64 the modulus.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the upper 31 are used.
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    unsigned Below(unsigned n) { return Next() % n; }

private:
    std::uint64_t state_;
};

void AppendDigits(std::string& out, Lcg& rng, unsigned count, bool leadingNonZero)
{
    for (unsigned i = 0; i < count; ++i) {
        unsigned d = rng.Below(10);
        // A leading zero is drawn again from 1 to 9, at the cost of one more draw.
        if (i == 0 && leadingNonZero && d == 0)
            d = 1 + rng.Below(9);
        out += static_cast<char>('0' + d);
    }
}

} // namespace

std::string GenerateDataFileBytes(std::size_t lines, std::uint64_t seed)
{
    Lcg rng(seed);
    std::string out;
    out.reserve(lines * 12);
    for (std::size_t i = 0; i < lines; ++i) {
        if (rng.Below(10) < 3)
            out += '-';
        // Out of 20 draws: three integers, four fractions with a point, three with a comma, five
        // small fractions and five exponent forms.
        switch (rng.Below(20)) {
        case 0:
        case 1:
        case 2: // integer
            AppendDigits(out, rng, 1 + rng.Below(4), true);
            break;
        case 3:
        case 4:
        case 5:
        case 6: // fraction with a point, around one
            AppendDigits(out, rng, 1, false);
            out += '.';
            AppendDigits(out, rng, 1 + rng.Below(6), false);
            break;
        case 7:
        case 8:
        case 9: // the locale's comma
            out += '0';
            out += ',';
            AppendDigits(out, rng, 1 + rng.Below(5), false);
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14: // small fractions
            out += "0.0";
            AppendDigits(out, rng, 1 + rng.Below(5), false);
            break;
        default: { // exponent form, mostly negative exponents
            AppendDigits(out, rng, 1, true);
            out += '.';
            AppendDigits(out, rng, 1 + rng.Below(8), false);
            out += rng.Below(2) ? 'E' : 'e';
            // Gives -18 to 6. The cast comes before the subtraction because an unsigned result
            // could not go below zero.
            int exponent = static_cast<int>(rng.Below(25)) - 18;
            if (exponent < 0) {
                out += '-';
                exponent = -exponent;
            }
            out += std::to_string(exponent);
            break;
        }
        }
        out += "\r\n";
    }
    return out;
}
