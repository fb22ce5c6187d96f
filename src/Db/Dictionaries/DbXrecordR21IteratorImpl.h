// QVDbXrecordR21IteratorImpl: the xrecord iterator of the wide layout (texts
// as a 16-bit unit count and UTF-16 units, the form of DWG files from 2007
// on and of every xrecord in memory after a file read). Characters beyond
// U+FFFF travel as surrogate pairs and are joined again on reading.
#pragma once

#include "Dictionaries/DbXrecordIteratorImpl.h"

class QVDbXrecordR21IteratorImpl : public QVDbXrecordIteratorImpl {
 public:
  using QVDbXrecordIteratorImpl::QVDbXrecordIteratorImpl;
  ~QVDbXrecordR21IteratorImpl() override;

  int dataSize() override;
  QVDB::String getString() override;
  void getStringInto(QVDB::String& text) override;
  void setString(int code, const QVDB::String& text) override;
  bool textFits(const QVDB::String& text) const override;
};
