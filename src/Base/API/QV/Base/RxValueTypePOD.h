// The types of the plain fixed-size runtime values (bool, the integers,
// double). They carry a name and a size; text forms and equality are not
// provided.
#pragma once

#include <QV/Base/RxValueType.h>

template <class T>
class QVRxValueTypePOD : public QVRxValueType {
 public:
  QVRxValueTypePOD(const wchar_t* name, unsigned size) : QVRxValueType(name, size, nullptr, nullptr) {}

  QVDB::String subToString(const void*, StringFormat) const override { return QVDB::String(); }
  bool subEqualTo(const void*, const void*) const override { return false; }
};
