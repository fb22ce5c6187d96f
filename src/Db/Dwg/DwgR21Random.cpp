/*
 * Supplies 64-bit random values and filler bytes, and scatters a ten-bit seed into such a value
 * and gathers it again. Generate fills the state from one 64-bit seed and next64 steps through it,
 * while fill repeats a block of bytes and leaves the position of next64 alone.
 */
#include <QV/Db/DwgR21Random.h>

#include <QV/Base/Hooks.h>

#include <chrono>
#include <cstring>
#include <random>

namespace {

uint32_t lcg(uint32_t x) {
  return x * 214013u + 2531011u;
}

// Clears the ten seed bits 5, 11, ..., 59 (0xDF7DF7DF low, 0xF7DF7DF7 high).
constexpr uint64_t kSeedBitsCleared = 0xF7DF7DF7DF7DF7DFull;

}  // namespace

void QVDwgR21Random::Generate() {
  // Entropy first; the clock only where the platform has none. A generator
  // of our own mixes both, so two generators built in one clock tick still
  // differ.
  uint64_t entropy = 0;
  try {
    std::random_device device;
    entropy = static_cast<uint64_t>(device()) << 32 | device();
  } catch (const std::exception&) {
  }
  const uint64_t clock = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq mix{static_cast<uint32_t>(entropy), static_cast<uint32_t>(entropy >> 32),
                    static_cast<uint32_t>(clock), static_cast<uint32_t>(clock >> 32),
                    static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this))};
  std::mt19937_64 local(mix);
  Generate(local());
}

void QVDwgR21Random::Generate(uint64_t value) {
  // The rest depends on value alone, so the same value gives the same sequence.
  seed = value;
  state[0] = lcg(static_cast<uint32_t>(value));
  state[1] = lcg(static_cast<uint32_t>(value >> 32));
  for (uint32_t i = 2; i < kStateWords; ++i)
    state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
  std::memcpy(block, state, sizeof block);
  index = kBlockWords;
}

void QVDwgR21Random::Generate1() {
  uint32_t copied = 0;
  while (copied < kBlockWords && index < kStateWords)
    block[copied++] = state[index++];
  if (copied < kBlockWords)
    Update();
}

void QVDwgR21Random::Update() {
  QV_NOT_IMPLEMENTED("Update");
}

uint64_t QVDwgR21Random::next64() {
  // Moves before it reads, so after Generate the first value comes from words kBlockWords + 2 and
  // kBlockWords + 3, the lower word in the low half.
  index += 2;
  // The word after index is taken too.
  if (index + 1 >= kStateWords)
    Update();
  return state[index] | static_cast<uint64_t>(state[index + 1]) << 32;
}

uint64_t QVDwgR21Random::encode(uint64_t value, uint64_t r) {
  // Bit k of value goes to bit 59 - 6k: 5, with bits 0 and 2 set, sets bits 59 and 47. Only ten
  // bits fit, so 1024 encodes like 0.
  r &= kSeedBitsCleared;
  for (int k = 0; k < 10; ++k)
    r |= ((value >> k) & 1) << (59 - 6 * k);
  return r;
}

uint64_t QVDwgR21Random::decode(uint64_t encoded) {
  uint64_t value = 0;
  for (int k = 0; k < 10; ++k)
    value |= ((encoded >> (59 - 6 * k)) & 1) << k;
  return value;
}

void QVDwgR21Random::fill(uint8_t* dst, uint64_t count) const {
  const uint8_t* bytes = blockBytes();
  // Longer fills repeat the same block.
  while (count > 0) {
    const uint64_t n = count < kBlockBytes ? count : kBlockBytes;
    std::memcpy(dst, bytes, static_cast<size_t>(n));
    dst += n;
    count -= n;
  }
}
