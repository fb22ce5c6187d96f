// Doubles for the number-conversion tests: random bit patterns over every
// exponent (subnormals included), short decimals, integers, powers of two and
// ten and their neighbours, exact ties, and the ends of the range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvtest {

// Finite doubles of both signs, zero excluded; the same list for a seed.
std::vector<double> sampleDoubles(size_t count, uint64_t seed);

}  // namespace qvtest
