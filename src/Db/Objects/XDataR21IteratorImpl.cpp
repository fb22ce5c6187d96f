/*
 * Reads and writes string values as a 16-bit unit count and then the UTF-16 units, low byte first
 * in both. Values of other types, and code 1002, take the base class's encoding.
 */
#include "Objects/XDataR21IteratorImpl.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>
#include <vector>

namespace {

constexpr int kBraceCode = 1002;
constexpr unsigned kMaxUnits = 0xFFFF;

}  // namespace

QVXDataR21IteratorImpl::~QVXDataR21IteratorImpl() = default;

int QVXDataR21IteratorImpl::dataSize() {
  // Zero means not computed yet; an empty string still caches 2 for its count field.
  if (m_nSize != 0)
    return m_nSize;
  const int code = curRestype();
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
      if (code != kBraceCode) {
        // The count field is included: 3 units give 2 + 2 * 3 = 8 bytes.
        m_nSize = static_cast<int>(2 + 2 * stringLength(2));
        return m_nSize;
      }
      break;
    default:
      break;
  }
  return QVXDataIteratorImpl::dataSize();
}

QVDB::String QVXDataR21IteratorImpl::getString() {
  if (curRestype() == kBraceCode)
    return QVXDataIteratorImpl::getString();
  if (!fits(dataStart(), 2))
    throw std::logic_error(QVDB::DbMessages::kInvalidGroupCode);
  const unsigned count = stringLength(2);
  // The count comes from the buffer, so the units must fit before they are read.
  if (!fits(dataStart() + 2, 2 * count))
    throw std::logic_error(QVDB::DbMessages::kInvalidGroupCode);
  const unsigned char* p = data() + 2;
  std::vector<unsigned short> units(count);
  for (unsigned i = 0; i < count; ++i)
    units[i] = static_cast<unsigned short>(p[2 * i] | (p[2 * i + 1] << 8));
  m_nSize = static_cast<int>(2 + 2 * count);
  return count == 0 ? QVDB::String() : QVDB::String(units.data(), static_cast<int>(count));
}

void QVXDataR21IteratorImpl::setString(int code, const QVDB::String& text) {
  if (code == kBraceCode) {
    QVXDataIteratorImpl::setString(code, text);
    return;
  }
  checkWritableCode(code);
  const std::vector<unsigned short> units = text.toUtf16();
  // Checked before prepareWrite, so a refused string leaves the buffer unchanged. A surrogate pair
  // counts as two units.
  if (units.size() > kMaxUnits)
    throw QVError(QVDB::eStringTooLong);
  const auto count = static_cast<unsigned>(units.size());
  unsigned char* p = prepareWrite(code, static_cast<int>(2 + 2 * count));
  // A count of 300 (0x012C) is stored as 0x2C, 0x01.
  p[0] = static_cast<unsigned char>(count & 0xFF);
  p[1] = static_cast<unsigned char>(count >> 8);
  for (unsigned i = 0; i < count; ++i) {
    p[2 + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
    p[3 + 2 * i] = static_cast<unsigned char>(units[i] >> 8);
  }
}
