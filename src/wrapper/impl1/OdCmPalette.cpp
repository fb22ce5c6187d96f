/*
 * Builds two 256-entry colour tables at compile time, for dark and light backgrounds, and converts
 * between colour indices and RGB with them. The background's brightness picks the table; the
 * lookups then work on whichever table the caller passes, which must hold 256 entries.
 */
#include <QV/Wrapper/OdCmPalette.h>

#include "FacadeBoundary.h"

#include <array>
#include <climits>

namespace {

using Palette = std::array<unsigned int, 256>;

// Red sits in the lowest byte, so pure red is 0x0000FF and pure blue 0xFF0000.
constexpr unsigned int word(unsigned int red, unsigned int green, unsigned int blue) {
  return red | (green << 8) | (blue << 16);
}

// The five levels of the hue ramps, in hundredths.
constexpr int kDarkLevels[5] = {100, 80, 60, 50, 30};
constexpr int kLightLevels[5] = {100, 65, 50, 30, 15};

// Entries 10 to 249: 24 hues of 15 degrees, each in five levels, full and
// pale, computed exactly and rounded down.
constexpr unsigned int rampEntry(int index, const int (&levels)[5]) {
  const int n = index - 10;
  const int hue = n / 10;
  // k / 2 picks the level and an odd k the pale variant: index 11 has k = 1 and gives (255, 127,
  // 127) in the dark palette.
  const int k = n % 10;
  const int s = levels[k / 2];
  const bool pale = k % 2 == 1;
  const int sector = hue / 4;
  const int quarter = hue % 4;
  // Multiplying before dividing leaves a single rounding; dividing the level by 100 first would
  // give 0 for levels below 100.
  const int full = 255 * s / 100;
  const int low = pale ? 255 * s / 200 : 0;
  // Within a sector `up` climbs from `low` towards `full` while `down` falls from `full`, so
  // neighbouring sectors join without a jump. Index 30 has hue 2, sector 0, quarter 2 and level
  // 100: up = 255 * 100 * 2 / 400 = 127, giving (255, 127, 0).
  const int up = pale ? 255 * s * (4 + quarter) / 800 : 255 * s * quarter / 400;
  const int down = pale ? 255 * s * (8 - quarter) / 800 : 255 * s * (4 - quarter) / 400;
  switch (sector) {
    case 0:
      return word(full, up, low);
    case 1:
      return word(down, full, low);
    case 2:
      return word(low, full, up);
    case 3:
      return word(low, down, full);
    case 4:
      return word(up, low, full);
    default:
      return word(full, low, down);
  }
}

constexpr Palette makePalette(bool light) {
  Palette p{};
  p[0] = light ? word(255, 255, 255) : word(0, 0, 0);
  p[1] = word(255, 0, 0);
  p[2] = word(255, 255, 0);
  p[3] = word(0, 255, 0);
  p[4] = word(0, 255, 255);
  p[5] = word(0, 0, 255);
  p[6] = word(255, 0, 255);
  p[7] = light ? word(0, 0, 0) : word(255, 255, 255);
  p[8] = word(128, 128, 128);
  p[9] = word(192, 192, 192);
  for (int i = 10; i < 250; ++i)
    p[i] = rampEntry(i, light ? kLightLevels : kDarkLevels);
  const unsigned int darkGreys[6] = {51, 91, 132, 173, 214, 255};
  // In the light palette the last grey is darker than the one before.
  const unsigned int lightGreys[6] = {0, 45, 91, 137, 183, 179};
  for (int i = 0; i < 6; ++i) {
    const unsigned int g = light ? lightGreys[i] : darkGreys[i];
    p[250 + i] = word(g, g, g);
  }
  return p;
}

constexpr Palette kDark = makePalette(false);
constexpr Palette kLight = makePalette(true);

constexpr unsigned int kTopBits = 0x808080;

int channel(unsigned int color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

}  // namespace

// One channel of 128 or more is enough: 0x800000 counts as light, 0x7F7F7F as dark.
bool odcmIsBackgroundLight(unsigned int background) { return (background & kTopBits) != 0; }

// The tables are static: the pointer stays valid for the whole process and must not be freed.
const unsigned int* odcmAcadPalette(unsigned int background) {
  return odcmIsBackgroundLight(background) ? kLight.data() : kDark.data();
}

unsigned int odcmLookupRGB(int index, const unsigned int* palette) {
  // Index 0 is refused although the tables have an entry there.
  if (index < 1 || index > 255)
    facade::fail(eInvalidInput, QVWrapperMessages::kColorIndexOutOfRange);
  if (palette == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  return palette[index];
}

int odcmLookupACI(unsigned int color, const unsigned int* palette) {
  if (palette == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  const int red = channel(color, 0);
  const int green = channel(color, 8);
  const int blue = channel(color, 16);
  // The largest possible distance is 100 * 255 * 255 = 6502500, so entry 1 always replaces this
  // start value.
  long best = static_cast<long>(INT_MAX) + 1;
  int answer = 1;
  for (int i = 1; i < 256; ++i) {
    const int dr = channel(palette[i], 0) - red;
    const int dg = channel(palette[i], 8) - green;
    const int db = channel(palette[i], 16) - blue;
    const long d = 30L * dr * dr + 59L * dg * dg + 11L * db * db;
    // On a tie the lower index stays: pure red gives 1, though entry 10 of the dark palette is the
    // same colour.
    if (d < best) {
      best = d;
      answer = i;
      if (d == 0)
        return i;
    }
  }
  return answer;
}
