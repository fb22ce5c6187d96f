/*
 * Defines the copying and destruction of a text fragment's data, with a swap made of three whole
 * copies through a temporary.
 */
#include <QV/Db/DbTextFragmentData.h>

QVDbTextFragmentData::QVDbTextFragmentData() = default;
QVDbTextFragmentData::QVDbTextFragmentData(const QVDbTextFragmentData& other) = default;
QVDbTextFragmentData& QVDbTextFragmentData::operator=(const QVDbTextFragmentData& other) = default;
QVDbTextFragmentData::~QVDbTextFragmentData() = default;

void QVDbTextFragmentData::swap(QVDbTextFragmentData& other) {
  QVDbTextFragmentData kept(*this);
  *this = other;
  other = kept;
}
