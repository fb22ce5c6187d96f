/*
 * Draws 16 random bytes, sets the version and variant bits, and spells them in hex.
 */
#include "UniversallyUniqueId.h"

#include "Random.h"

UniversallyUniqueId::UniversallyUniqueId() {
  unsigned char bytes[16];
  FillRandom(bytes, sizeof(bytes));
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10
  static const wchar_t kHex[] = L"0123456789abcdef";
  m_value.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes give groups of 8-4-4-4-12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10)
      m_value += L'-';
    m_value += kHex[bytes[i] >> 4];
    m_value += kHex[bytes[i] & 0x0F];
  }
}
