/*
 * Packs an entity colour into one 32-bit word: the top byte is the method, and the low bits hold
 * either red, green and blue (8 bits each) or a 16-bit index. The static functions work on a word
 * passed by pointer, and the members forward to them with m_RGBM. Setting an index can also change
 * the method, because some indexes stand for methods. Conversion between index and RGB goes
 * through the palette table, by direct lookup one way and by nearest match the other.
 */
#include <QV/Base/CmEntityColor.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/Hooks.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>

#include <stdexcept>

namespace {

using Palette = std::array<std::array<unsigned char, 3>, 257>;

constexpr unsigned int kMethodMask = 0xFF000000u;
constexpr unsigned int kIndexMask = 0x0000FFFFu;

constexpr unsigned int methodWord(unsigned int method) { return method << 24; }

// Indexes 10 to 249: 24 hues of 15 degrees, each in ten shades. Components of
// the saturated hue are in quarters (0 to 4); the shade is 255 times
// kShadeNum / kShadeDen, and odd shades are the half-way tint towards white.
// Integer arithmetic keeps the products exact before they are truncated.
constexpr Palette buildPalette() {
  // Index 30 traced: hue 30 gives sector 0 and f 2, so q is {4, 2, 0}; shade 0 has num 10, and 255
  // * 10 * 2 / 40 truncates to 127, which makes (255, 127, 0). Index 11 is the tint of pure red:
  // 255 * 10 * 4 / 80 gives 127, so (255, 127, 127).
  Palette p{};
  const unsigned char fixed[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                      {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {255, 255, 255},
                                      {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i)
    p[i] = {fixed[i][0], fixed[i][1], fixed[i][2]};
  const int kShadeNum[5] = {10, 8, 6, 5, 3};
  constexpr int kShadeDen = 10;
  for (int i = 10; i < 250; ++i) {
    const int hue = (i - 10) / 10 * 15;
    const int shade = (i - 10) % 10;
    const int sector = hue / 60;
    const int f = (hue % 60) / 15;  // quarters
    int q[3] = {0, 0, 0};
    switch (sector) {
      case 0: q[0] = 4; q[1] = f; q[2] = 0; break;
      case 1: q[0] = 4 - f; q[1] = 4; q[2] = 0; break;
      case 2: q[0] = 0; q[1] = 4; q[2] = f; break;
      case 3: q[0] = 0; q[1] = 4 - f; q[2] = 4; break;
      case 4: q[0] = f; q[1] = 0; q[2] = 4; break;
      default: q[0] = 4; q[1] = 0; q[2] = 4 - f; break;
    }
    const int num = kShadeNum[shade / 2];
    for (int k = 0; k < 3; ++k) {
      const int value = (shade % 2 == 0) ? 255 * num * q[k] / (kShadeDen * 4)
                                         : 255 * num * (4 + q[k]) / (kShadeDen * 8);
      p[i][k] = static_cast<unsigned char>(value);
    }
  }
  const unsigned char greys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i)
    p[250 + i] = {greys[i], greys[i], greys[i]};
  p[256] = {0, 0, 0};
  return p;
}

}  // namespace

// The builder is constexpr, so the table can be filled before any run-time initializer reads it.
const Palette QVCmEntityColor::mLUT = buildPalette();

QVCmEntityColor::QVCmEntityColor() : m_RGBM(methodWord(kByLayer)) {}

// The word needs a value before setColorMethod runs, since the index methods keep its low 16 bits:
// kByACI starts with index 0 here.
QVCmEntityColor::QVCmEntityColor(ColorMethod method) : m_RGBM(methodWord(kByLayer)) { setColorMethod(method); }

QVCmEntityColor::QVCmEntityColor(unsigned char red, unsigned char green, unsigned char blue) : m_RGBM(0) {
  setRGB(red, green, blue);
}

QVCmEntityColor::ColorMethod QVCmEntityColor::colorMethod(const unsigned int* rgbm) {
  return static_cast<ColorMethod>(*rgbm >> 24);
}

// Methods without a stored index get the number that setColorIndex turns back into them (256, 0,
// 257). A true colour is answered with its nearest palette index, so that result may be an
// approximation. An unknown method byte reads as 0, like by block.
short QVCmEntityColor::colorIndex(const unsigned int* rgbm) {
  switch (*rgbm >> 24) {
    case kByLayer:
      return 256;
    case kByBlock:
      return 0;
    case kNone:
      return 257;
    case kByUnmappedIndex:
    case kForeground:
      return 7;
    case kByACI:
    case kByDgnIndex:
      return static_cast<short>(*rgbm & kIndexMask);
    case kByColor:
      return lookUpACI(static_cast<unsigned char>(*rgbm >> 16), static_cast<unsigned char>(*rgbm >> 8),
                       static_cast<unsigned char>(*rgbm));
    default:
      return 0;
  }
}

// The index methods keep the index already in the word, while the others clear the low bits, so
// switching to kByColor gives black until an RGB is set. Foreground becomes ACI 7 and reads back
// as kByACI. An unknown method throws before the word is changed.
void QVCmEntityColor::setColorMethod(unsigned int* rgbm, ColorMethod method) {
  switch (method) {
    case kByLayer:
    case kByBlock:
    case kByColor:
    case kNone:
      *rgbm = methodWord(method);
      return;
    case kByACI:
    case kByUnmappedIndex:
    case kByDgnIndex:
      *rgbm = methodWord(method) | (*rgbm & kIndexMask);
      return;
    case kForeground:
      *rgbm = methodWord(kByACI) | 7u;
      return;
  }
  throw std::logic_error(QVDB::BaseMessages::kInvalidColorMethod);
}

// The unsigned cast lets one upper bound catch negative indexes as well: -1 becomes 65535 and is
// rejected. 0, 256 and 257 select a method instead of a palette entry.
void QVCmEntityColor::setColorIndex(unsigned int* rgbm, short index) {
  const unsigned short value = static_cast<unsigned short>(index);
  switch (value) {
    case 0:
      *rgbm = methodWord(kByBlock);
      return;
    case 256:
      *rgbm = methodWord(kByLayer);
      return;
    case 257:
      *rgbm = methodWord(kNone);
      return;
    default:
      if (value >= 258)
        throw std::logic_error(QVDB::BaseMessages::kInvalidColorIndex);
      *rgbm = methodWord(kByACI) | value;
  }
}

// Here by block and by layer are -2 and -1, so 0 is an ordinary index, unlike in setColorIndex.
void QVCmEntityColor::setDgnColorIndex(unsigned int* rgbm, short index) {
  if (index == -2)
    *rgbm = methodWord(kByBlock);
  else if (index == -1)
    *rgbm = methodWord(kByLayer);
  else
    *rgbm = methodWord(kByDgnIndex) | static_cast<unsigned short>(index);
}

// Keeps the method byte and replaces the rest, so the method has to be set first. A true colour is
// excluded because its low 16 bits are green and blue.
void QVCmEntityColor::setIndirect(unsigned int* rgbm, short index) {
  QV_ASSERT(colorMethod(rgbm) != kByColor);
  *rgbm = (*rgbm & kMethodMask) | static_cast<unsigned short>(index);
}

void QVCmEntityColor::setColor(unsigned int* rgbm, unsigned int color) {
  // The word's method after this call is not always the one asked for:
  // foreground is stored as an ACI index.
  const ColorMethod method = static_cast<ColorMethod>(color >> 24);
  // Runs first because it rejects an unknown method byte and because setIndirect, further down,
  // relies on the method already being in the word.
  setColorMethod(rgbm, method);
  const short index = static_cast<short>(color & kIndexMask);
  switch (method) {
    case kByColor:
      *rgbm = color;
      break;
    // The index can override the method once more: ACI with index 0 ends up as by block.
    case kByACI:
      setColorIndex(rgbm, index);
      break;
    case kByUnmappedIndex:
      setIndirect(rgbm, index);
      break;
    case kByDgnIndex:
      setDgnColorIndex(rgbm, index);
      QV_NOT_IMPLEMENTED("setColor");
    default:
      break;
  }
}

void QVCmEntityColor::setTrueColor(unsigned int* rgbm) {
  const unsigned int method = *rgbm >> 24;
  // Converts only index colours whose index fits in one byte, the range lookUpRGB takes. By layer,
  // by block, true colours and the rest stay as they are. ACI 1 becomes true colour (255, 0, 0).
  if ((method != kByACI && method != kByDgnIndex) || (*rgbm & 0xFF00u) != 0)
    return;
  *rgbm = methodWord(kByColor) | lookUpRGB(static_cast<unsigned char>(*rgbm));
}

void QVCmEntityColor::setRGB(unsigned int* rgbm, unsigned char red, unsigned char green, unsigned char blue) {
  *rgbm = methodWord(kByColor) | (static_cast<unsigned int>(red) << 16) | (static_cast<unsigned int>(green) << 8) |
          blue;
}

unsigned char QVCmEntityColor::lookUpACI(unsigned char red, unsigned char green, unsigned char blue) {
  // The search skips entry 0, as that index means by block. Black therefore has no exact match and
  // gives 18, which is (76, 0, 0) at squared distance 5776.
  int best = 1;
  int bestDistance = -1;
  for (int i = 1; i < 256; ++i) {
    const int dr = mLUT[i][0] - red;
    const int dg = mLUT[i][1] - green;
    const int db = mLUT[i][2] - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance == 0)
      return static_cast<unsigned char>(i);
    // The strict comparison lets the lowest index win a tie, as the early return does for exact
    // matches: pure red gives 1, although entry 10 is the same colour.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<unsigned char>(best);
}

// The top byte of the result is zero, so that setTrueColor can OR the method into it.
unsigned int QVCmEntityColor::lookUpRGB(unsigned char index) {
  const auto& entry = mLUT[index];
  return (static_cast<unsigned int>(entry[0]) << 16) | (static_cast<unsigned int>(entry[1]) << 8) | entry[2];
}

QVCmEntityColor::ColorMethod QVCmEntityColor::colorMethod() const { return colorMethod(&m_RGBM); }

void QVCmEntityColor::setColorMethod(ColorMethod method) { setColorMethod(&m_RGBM, method); }

short QVCmEntityColor::colorIndex() const { return colorIndex(&m_RGBM); }

void QVCmEntityColor::setColorIndex(short index) { setColorIndex(&m_RGBM, index); }

void QVCmEntityColor::setColor(unsigned int color) { setColor(&m_RGBM, color); }

void QVCmEntityColor::setTrueColor() { setTrueColor(&m_RGBM); }

void QVCmEntityColor::setRGB(unsigned char red, unsigned char green, unsigned char blue) {
  setRGB(&m_RGBM, red, green, blue);
}

// The three component getters return raw bits of the word whatever the method is. For ACI 1 they
// give 0, 0 and 1; call setTrueColor first to get the palette colour.
unsigned char QVCmEntityColor::red() const { return static_cast<unsigned char>(m_RGBM >> 16); }

unsigned char QVCmEntityColor::green() const { return static_cast<unsigned char>(m_RGBM >> 8); }

unsigned char QVCmEntityColor::blue() const { return static_cast<unsigned char>(m_RGBM); }

unsigned int QVCmEntityColor::getRGBM() const { return m_RGBM; }

QVCmEntityColor QVCmEntityColor::makeTrueColor() const { QV_NOT_IMPLEMENTED("makeTrueColor"); }

// Writes nothing when the filer gives no child. For a true colour the index written is the nearest
// palette match.
void QVCmEntityColor::xmlOut(IQVXmlDBFiler& filer, const std::wstring& name) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  if (child == nullptr)
    return;
  child->WriteUInt32Hex(m_RGBM, L"value", -1, true);
  std::uint8_t method = static_cast<std::uint8_t>(m_RGBM >> 24);
  child->WriteUInt8(method, L"method", -1, true);
  // 16 bits: by layer (256) and none (257) must not read as by block and 1.
  std::int16_t index = colorIndex();
  child->WriteInt16(index, L"index", -1, true);
}

// Compares whole words, so ACI 1 and true colour (255, 0, 0) differ although the palette gives
// them the same RGB.
bool QVCmEntityColor::operator==(const QVCmEntityColor& other) const { return m_RGBM == other.m_RGBM; }

bool QVCmEntityColor::operator!=(const QVCmEntityColor& other) const { return m_RGBM != other.m_RGBM; }
