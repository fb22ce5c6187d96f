// The typed stream of R14 to R2000 files: adds the handle records of their
// object map.
#pragma once

#include <QV/Db/RWStream.h>

class QVDbRWStreamR15 : public QVDbRWStream {
 public:
  explicit QVDbRWStreamR15(IQVDbRWFileBuf& buffer);
  ~QVDbRWStreamR15() override;

  // A count byte, a byte returned in second, then count bytes of value, most
  // significant first.
  void ReadHanleRecord(unsigned char& second, unsigned long& value);
};
