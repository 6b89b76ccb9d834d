/*
 * Packs a set of extreme and ordinary values into a vector, unpacks each one and compares bytes,
 * so a change to the packed layout shows up here.
 */
#include "core/memory/PackedExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Every kind of Extended comes back from its ten bytes as it went in, sign
// and payload included, and the ten bytes are the value's own.
TEST(PackedExtended, EveryKindOfValueComesBackBitForBit)
{
    using limits = std::numeric_limits<Extended>;
    // The product with 12345 stays subnormal but sets several low bits, so a lost bit shows.
    const Extended values[] = {0,
                               -0.0L,
                               1,
                               -1.0L / 3,
                               1000000000.5L,
                               limits::max(),
                               -limits::max(),
                               limits::min(),
                               limits::denorm_min(),
                               -limits::denorm_min() * 12345,
                               limits::infinity(),
                               -limits::infinity(),
                               limits::quiet_NaN()};
    std::vector<PackedExtended> packed;
    for (Extended x : values)
        packed.push_back(Pack(x));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const Extended back = Unpack(packed[i]);
        // Ten bytes hold the whole value; the rest of an Extended is padding with unspecified
        // content. Bytes also tell -0 from 0, which == does not.
        EXPECT_EQ(std::memcmp(&back, &values[i], 10), 0) << static_cast<double>(values[i]);
        EXPECT_EQ(std::memcmp(packed[i].bytes, &values[i], 10), 0) << static_cast<double>(values[i]);
        // A NaN is unequal even to itself, so only the byte checks cover it.
        if (!std::isnan(values[i])) {
            EXPECT_EQ(back, values[i]);
        }
    }
    // Thirteen values must take 130 bytes.
    EXPECT_EQ(sizeof(PackedExtended) * packed.size(), 10 * std::size(values)) << "no padding between values";
}

} // namespace
