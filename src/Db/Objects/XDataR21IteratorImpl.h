// QVXDataR21IteratorImpl: the extended-data iterator of the R2007 format,
// whose strings are a 16-bit unit count and UTF-16 units (characters above
// U+FFFF as surrogate pairs).
#pragma once

#include "Objects/XDataIteratorImpl.h"

class QVXDataR21IteratorImpl : public QVXDataIteratorImpl {
 public:
  QVXDataR21IteratorImpl() = default;
  ~QVXDataR21IteratorImpl() override;

  int dataSize() override;
  QVDB::String getString() override;
  void setString(int code, const QVDB::String& text) override;
};
