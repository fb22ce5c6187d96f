/*
 * Replaces the text handling of the narrow iterator with a 16-bit unit count followed by UTF-16
 * units and no code page byte; other values use the inherited code. dataSize serves a walk that
 * skips texts, getStringInto decodes a text and caches its size, and setString writes the form
 * that getStringInto reads back.
 */
#include "Dictionaries/DbXrecordR21IteratorImpl.h"
#include "Dictionaries/XrecordValues.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr unsigned kMaxUnits = 0xFFFF;

using xrecordvalues::isText;
using xrecordvalues::utf16Units;

}  // namespace

QVDbXrecordR21IteratorImpl::~QVDbXrecordR21IteratorImpl() = default;

int QVDbXrecordR21IteratorImpl::dataSize() {
  if (m_nSize != 0)
    return m_nSize;
  if (isText(QVDxfCode::GetType(curRestype()))) {
    m_nSize = static_cast<int>(2 * lengthField() + 2);
    return m_nSize;
  }
  return QVXDataIteratorImpl::dataSize();
}

QVDB::String QVDbXrecordR21IteratorImpl::getString() {
  QVDB::String text;
  getStringInto(text);
  return text;
}

void QVDbXrecordR21IteratorImpl::getStringInto(QVDB::String& text) {
  const unsigned char* head = valueBytes(0, 2);
  // Halving drops an odd last byte: with 7 bytes left, 3 units can be read.
  const unsigned left = (limit() - (dataStart() + 2)) / 2;
  const unsigned count = std::min(static_cast<unsigned>(head[0] | (head[1] << 8)), left);
  m_nSize = static_cast<int>(2 * count + 2);
  // One character a unit, a surrogate pair one for both (as a string made
  // of the units has them), written in place.
  text.resize(count);
  wchar_t* out = text.data();
  const unsigned char* unit = head + 2;
  unsigned written = 0;
  for (unsigned i = 0; i < count; ++i) {
    const unsigned value = static_cast<unsigned>(unit[2 * i] | (unit[2 * i + 1] << 8));
    // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
    // is kept as a character of its own, and the partner is not sought beyond the counted units.
    if (value >= 0xD800 && value <= 0xDBFF && i + 1 < count) {
      const unsigned low = static_cast<unsigned>(unit[2 * i + 2] | (unit[2 * i + 3] << 8));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out[written++] = static_cast<wchar_t>(0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    out[written++] = static_cast<wchar_t>(value);
  }
  text.resize(written);
}

bool QVDbXrecordR21IteratorImpl::textFits(const QVDB::String& text) const { return utf16Units(text) <= kMaxUnits; }

void QVDbXrecordR21IteratorImpl::setString(int code, const QVDB::String& text) {
  // utf16Units must count just what the loop below writes, since prepareWrite is asked for that
  // many units and the loop does not check the room itself.
  const size_t units = utf16Units(text);
  if (units > kMaxUnits)
    throw QVError(QVDB::eStringTooLong);
  const auto count = static_cast<unsigned>(units);
  unsigned char* p = prepareWrite(code, static_cast<int>(2 + 2 * count));
  p[0] = static_cast<unsigned char>(count & 0xFF);
  p[1] = static_cast<unsigned char>(count >> 8);
  p += 2;
  // As String::toUtf16 gives them, written in place.
  const wchar_t* chars = text.c_str();
  const size_t length = text.length();
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<std::uint32_t>(chars[i]);
    // U+1F600 leaves v = 0xF600, which gives D83D and DE00, stored as 3D D8 00 DE.
    if (c >= 0x10000 && c <= 0x10FFFF) {
      const std::uint32_t v = c - 0x10000;
      const unsigned high = 0xD800 + (v >> 10);
      const unsigned low = 0xDC00 + (v & 0x3FF);
      *p++ = static_cast<unsigned char>(high & 0xFF);
      *p++ = static_cast<unsigned char>(high >> 8);
      *p++ = static_cast<unsigned char>(low & 0xFF);
      *p++ = static_cast<unsigned char>(low >> 8);
    } else {
      *p++ = static_cast<unsigned char>(c & 0xFF);
      *p++ = static_cast<unsigned char>((c >> 8) & 0xFF);
    }
  }
}
