// QVXDataR21Iterator: the extended-data iterator of the R2007 string format.
#pragma once

#include <QV/Db/XDataIterator.h>

class QVXDataR21Iterator : public QVXDataIterator {
 public:
  // Over a new R2007 implementation without a buffer.
  QVXDataR21Iterator();
  ~QVXDataR21Iterator() override;
};
