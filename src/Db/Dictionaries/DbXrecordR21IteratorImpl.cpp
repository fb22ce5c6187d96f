#include "Dictionaries/DbXrecordR21IteratorImpl.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kMaxUnits = 0xFFFF;

bool isText(int type) {
  return type == QVDxfCode::Name || type == QVDxfCode::String || type == QVDxfCode::LayerName ||
         type == QVDxfCode::Handle;
}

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
  const unsigned char* head = valueBytes(0, 2);
  const unsigned left = (limit() - (dataStart() + 2)) / 2;
  const unsigned count = std::min(static_cast<unsigned>(head[0] | (head[1] << 8)), left);
  m_nSize = static_cast<int>(2 * count + 2);
  std::vector<unsigned short> units(count);
  for (unsigned i = 0; i < count; ++i)
    units[i] = static_cast<unsigned short>(head[2 + 2 * i] | (head[3 + 2 * i] << 8));
  return QVDB::String(units.data(), units.data() + count);
}

bool QVDbXrecordR21IteratorImpl::textFits(const QVDB::String& text) const {
  return text.toUtf16().size() <= kMaxUnits;
}

void QVDbXrecordR21IteratorImpl::setString(int code, const QVDB::String& text) {
  const std::vector<unsigned short> units = text.toUtf16();
  if (units.size() > kMaxUnits)
    throw QVError(QVDB::eStringTooLong);
  const auto count = static_cast<unsigned>(units.size());
  unsigned char* p = prepareWrite(code, static_cast<int>(2 + 2 * count));
  p[0] = static_cast<unsigned char>(count & 0xFF);
  p[1] = static_cast<unsigned char>(count >> 8);
  for (unsigned i = 0; i < count; ++i) {
    p[2 + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
    p[3 + 2 * i] = static_cast<unsigned char>(units[i] >> 8);
  }
}
