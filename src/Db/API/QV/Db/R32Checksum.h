// The section page checksum of the R2004 layout: Adler-32 started from a
// seed instead of 1 (sum1 the seed's low half, sum2 its high half).
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>

// An empty buffer returns the seed unchanged.
uint32_t checksum(uint32_t seed, const uint8_t* data, uint32_t size);
uint32_t checksum(uint32_t seed, const QVDB::BinaryData& data);
