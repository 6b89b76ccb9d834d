#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A statistics data file of mixed decimal numbers for the scale benchmarks:
// integers, fractions with "." or ",", exponent forms, both signs, CR LF
// endings. The same seed always gives the same bytes. Most numbers are below
// one in magnitude, so the product of the whole list sinks to zero instead of
// overflowing and the statistics of a million lines run to the end.
std::string GenerateDataFileBytes(std::size_t lines, std::uint64_t seed = 20240601);
