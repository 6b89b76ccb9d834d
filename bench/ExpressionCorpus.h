/*
 * Builds expression text by walking a small grammar with random choices: a sum joins products, a
 * product joins powers, a power wraps an operand, and an operand may lead back to a sum inside
 * brackets or a function argument. The nesting depth travels down through these calls and ends the
 * recursion. They all draw from one shared generator, so the text a call gives depends on the seed
 * and on the draws made before it.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A deterministic mix of expressions of 20 to 60 characters: decimal,
// exponent, hexadecimal, binary and octal literals, the five operators,
// brackets and function calls, as people type them.
class ExpressionCorpus {
public:
    explicit ExpressionCorpus(std::uint32_t seed = 20261215)
        : random_(seed) { }

    std::string Next()
    {
        // A text of the wrong length is thrown away whole, but its draws are spent, so changing
        // the limits changes what follows.
        for (;;) {
            std::string text = Sum(0);
            if (text.size() >= 20 && text.size() <= 60)
                return text;
        }
    }

    // Continues from the generator's present state: a second call gives the next expressions, not
    // the first ones again.
    std::vector<std::string> Take(std::size_t count)
    {
        std::vector<std::string> out;
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(Next());
        return out;
    }

private:
    // Gives 0 to n - 1; n must not be zero.
    unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

    // The length is min to max inclusive, so a min of 0 can give an empty string. The size must
    // not exceed the alphabet's length.
    std::string Digits(unsigned min, unsigned max, const char* alphabet, unsigned size)
    {
        std::string s;
        unsigned n = min + Pick(max - min + 1);
        for (unsigned i = 0; i < n; ++i)
            s += alphabet[Pick(size)];
        return s;
    }

    std::string Literal()
    {
        switch (Pick(10)) {
        // The first digit comes from an alphabet without zero, so there is no leading zero: "$A07"
        // is possible, "$0A7" is not.
        case 0: return "$" + Digits(1, 1, "123456789ABCDEF", 15) + Digits(0, 3, "0123456789ABCDEF", 16);
        case 1: return "b1" + Digits(0, 7, "01", 2);
        case 2: return "O" + Digits(1, 1, "1234567", 7) + Digits(0, 3, "01234567", 8);
        case 3: return Digits(1, 3, "123456789", 9) + "." + Digits(1, 3, "0123456789", 10) + "E" +
                       (Pick(2) ? "-" : "") + Digits(1, 1, "123456789", 9);
        case 4: return "PI";
        case 5: return Digits(1, 2, "0123456789", 10) + "." + Digits(1, 6, "0123456789", 10);
        default: return Digits(1, 4, "123456789", 9);
        }
    }

    std::string Operand(int depth)
    {
        static const char* const functions[] = {"Sin", "Cos", "Tan", "Sqrt", "Ln", "Log", "Exp", "Abs",
                                                "ATan", "Sqr", "Round", "Frac", "Ch", "Th", "Fahr"};
        // Of ten draws, two give brackets, two a function and six a literal. From depth 3 on the
        // kind is fixed at 9, a literal, which stops the recursion.
        unsigned kind = depth > 2 ? 9 : Pick(10);
        if (kind < 2)
            return "(" + Sum(depth + 1) + ")";
        if (kind < 4) {
            // The 15 must match the number of names in the table above.
            std::string name = functions[Pick(15)];
            // People take roots and logarithms of positive things, and
            // exponentials of modest ones: a product of literals, most of
            // the time.
            const bool usual = Pick(10) != 0;
            std::string argument;
            if (usual && (name == "Sqrt" || name == "Ln" || name == "Log"))
                argument = Literal() + (Pick(2) ? "*" : "/") + Literal();
            else if (usual && (name == "Exp" || name == "Ch"))
                argument = (Pick(2) ? "-" : "") + Digits(1, 1, "0123456789", 10) + "." + Digits(1, 3, "0123456789", 10);
            else
                argument = Sum(depth + 1);
            return name + "(" + argument + ")";
        }
        return Literal();
    }

    std::string Power(int depth)
    {
        std::string s = Operand(depth);
        if (Pick(8) == 0)
            s += "^" + Digits(1, 1, "123", 3);
        return s;
    }

    std::string Product(int depth)
    {
        std::string s = Power(depth);
        // Each further factor has a chance of one in three, so a product averages one and a half
        // factors.
        while (Pick(3) == 0)
            s += (Pick(2) ? "*" : "/") + Power(depth);
        return s;
    }

    std::string Sum(int depth)
    {
        std::string s = Product(depth);
        // Zero to three further terms, so a sum has one to four.
        unsigned terms = Pick(4);
        for (unsigned i = 0; i < terms; ++i)
            s += (Pick(2) ? "+" : "-") + Product(depth);
        return s;
    }

    std::mt19937 random_;
};
