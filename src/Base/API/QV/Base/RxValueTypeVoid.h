// The type of the empty runtime value, named "void", of size 0.
#pragma once

#include <QV/Base/RxValueType.h>

class QVRxValueTypeVoid : public QVRxValueType {
 public:
  QVRxValueTypeVoid(const wchar_t* name, unsigned size);

  QVDB::String subToString(const void* value, StringFormat format) const override;
  // The first 8 bytes of both stores, as two 64-bit words.
  bool subEqualTo(const void* a, const void* b) const override;
};
