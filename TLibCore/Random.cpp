/*
 * Fills a buffer from std::random_device, cutting each drawn word into bytes, lowest first, until
 * count is reached.
 */
#include "Random.h"

#include <random>

void FillRandom(unsigned char* out, std::size_t count) {
  std::random_device source;
  std::size_t i = 0;
  while (i < count) {
    unsigned int word = source();
    for (std::size_t b = 0; b < sizeof(word) && i < count; ++b, ++i) {
      out[i] = static_cast<unsigned char>(word & 0xFF);
      word >>= 8;
    }
  }
}
