#!/usr/bin/env python3
"""The exact statistics of the lists the statistics tests use.

Computed apart from the program: every number is first rounded to the
80-bit Extended value the program holds for it (a 64-bit significand), and
then each statistic is taken exactly, in rational arithmetic (roots and
ratios with them to 40 digits), so that the tests can compare with the true
value of the program's own data. The figures printed here are the ones
written into StatisticsTest.cpp and StatisticsWindowTest.cpp.

    tests/core/memory/statistics_expected.py
"""
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 40


def extended(value):
    """The nearest Extended (64-bit significand, ties to even) of a number."""
    x = Fraction(value)
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    x = abs(x)
    exponent = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** exponent > x:
        exponent -= 1
    # x in [2^e, 2^(e+1)): the significand has 64 bits, the last worth 2^(e-63),
    # down to the subnormal limit 2^-16445.
    unit = Fraction(2) ** max(exponent - 63, -16445)
    q, r = divmod(x, unit)
    q = int(q)
    if r > unit / 2 or (r == unit / 2 and q % 2 == 1):
        q += 1
    return sign * q * unit


def dec(x):
    if isinstance(x, Fraction):
        return Decimal(x.numerator) / Decimal(x.denominator)
    return x


def text(x):
    x = dec(x)
    return "0" if x == 0 else f"{x:.25E}"


def statistics(values):
    n = len(values)
    mean = sum(values) / n
    d = [x - mean for x in values]
    m2 = sum(t * t for t in d) / n
    m3 = sum(t ** 3 for t in d) / n
    m4 = sum(t ** 4 for t in d) / n
    ordered = sorted(values)
    median = ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2
    s = {
        "Mx": mean, "Dx": m2, "m3": m3, "m4": m4,
        "sigma": dec(m2).sqrt(),
        "s2": m2 * n / (n - 1) if n > 1 else None,
        "median": median, "min": ordered[0], "max": ordered[-1],
    }
    s["s"] = dec(s["s2"]).sqrt() if n > 1 else None
    if m2:
        s["a"] = dec(m3) / dec(m2) ** Decimal("1.5")
        s["E"] = dec(m4) / dec(m2 * m2) - 3
    return s


def show(name, texts):
    values = [extended(Decimal(t)) for t in texts]
    s = statistics(values)
    print(name)
    for key in ("Mx", "Dx", "sigma", "m3", "m4", "a", "E", "s2", "s", "median", "min", "max"):
        if key in s and s[key] is not None:
            print(f"  {key:7} {text(s[key])}")


# The generator of the million values about 1000 with spread 1: the sum of
# twelve uniform 12-bit numbers from a 64-bit linear congruential generator,
# centred, in units of 1/4096 (an Irwin-Hall sample, close to normal).
def near_normal(count, seed=20240601):
    state = seed
    mask = (1 << 64) - 1
    for _ in range(count):
        k = 0
        for _ in range(12):
            state = (state * 6364136223846793005 + 1442695040888963407) & mask
            k += state >> 52
        yield k - 6 * 4096


def show_near_normal(count):
    # Exactly: x = 1000 + K/4096, so the central moments of x are those of K
    # over powers of 4096, from integer power sums.
    s1 = s2 = s3 = s4 = 0
    for k in near_normal(count):
        s1 += k
        s2 += k * k
        s3 += k ** 3
        s4 += k ** 4
    n = count
    c = Fraction(s1, n)
    m2 = Fraction(s2, n) - c * c
    m3 = Fraction(s3, n) - 3 * c * Fraction(s2, n) + 2 * c ** 3
    m4 = Fraction(s4, n) - 4 * c * Fraction(s3, n) + 6 * c * c * Fraction(s2, n) - 3 * c ** 4
    mean = 1000 + c / 4096
    Dx, m3x, m4x = m2 / 4096 ** 2, m3 / 4096 ** 3, m4 / 4096 ** 4
    print(f"{count} values about 1000")
    for key, value in (("Mx", mean), ("Dx", Dx), ("m3", m3x), ("m4", m4x)):
        print(f"  {key:7} {text(value)}")
    print(f"  {'sigma':7} {text(dec(Dx).sqrt())}")
    print(f"  {'a':7} {text(dec(m3x) / dec(Dx) ** Decimal('1.5'))}")
    print(f"  {'E':7} {text(dec(m4x) / dec(Dx * Dx) - 3)}")


if __name__ == "__main__":
    show("1000000000, 1000000001, 1000000002", ["1000000000", "1000000001", "1000000002"])
    show("1000000, 1000001, 1000002", ["1000000", "1000001", "1000002"])
    show("10000, 10001, 10002", ["10000", "10001", "10002"])
    show("1700000000, 1700000001, 1700000002", ["1700000000", "1700000001", "1700000002"])
    show("10000000000, 10000000001", ["10000000000", "10000000001"])
    show("1, 1.000000001", ["1", "1.000000001"])
    show("1E-2000, 2E-2000", ["1E-2000", "2E-2000"])
    show("0, 1E-4940", ["0", "1E-4940"])
    show("2, 4", ["2", "4"])
    show("5, 5", ["5", "5"])
    show("3, -1, 7, 2, 10", ["3", "-1", "7", "2", "10"])
    show("4, 1, 8, 2", ["4", "1", "8", "2"])
    show("0.1, 0.2", ["0.1", "0.2"])
    show("1, 1, 2, 2, 2, 3", ["1", "1", "2", "2", "2", "3"])
    show("1E4932, 1.1E4932", ["1E4932", "1.1E4932"])
    show_near_normal(1000000)
