// The random generator of the R2007 file layout: it supplies the filler bytes
// of the pages, the keys and check values of the header page and the random
// values into which CRC seeds are scattered. Its whole state follows from its
// seed, which the file stores.
#pragma once

#include <cstdint>

class QVDwgR21Random {
 public:
  static constexpr uint32_t kStateWords = 624;
  static constexpr uint32_t kBlockWords = 128;
  // Filler bytes in the random block.
  static constexpr uint32_t kBlockBytes = kBlockWords * 4;

  // Seeds from the clock and a source of entropy of its own, never from the
  // process's C generator, so that no other code's random sequence changes.
  void Generate();
  // Seeds from a value; the same seed always gives the same state and block.
  void Generate(uint64_t seed);
  // Refills the random block from the next 128 state words. Fails through
  // Update when fewer remain (the words that were left are copied first).
  void Generate1();
  // Renewing a used-up state is not implemented: logs and throws.
  [[noreturn]] void Update();

  // The next two state words as one value, low word first. Fails through
  // Update when the state is used up.
  uint64_t next64();

  // Scatters the ten low bits of value into the bits 59, 53, ..., 5 of r
  // (bit k to bit 59 - 6k), clearing those ten bits of r first.
  static uint64_t encode(uint64_t value, uint64_t r);
  // Gathers the ten bits that encode scattered.
  static uint64_t decode(uint64_t encoded);

  // The random block as bytes, the words in little-endian order.
  const uint8_t* blockBytes() const { return reinterpret_cast<const uint8_t*>(block); }
  // Fills count bytes with the random block, repeated from its start as often
  // as needed.
  void fill(uint8_t* dst, uint64_t count) const;

  uint64_t seed = 0;
  // The next state word to use.
  uint32_t index = 0;
  uint32_t state[kStateWords] = {};
  uint32_t block[kBlockWords] = {};
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the random block is used as little-endian bytes");
