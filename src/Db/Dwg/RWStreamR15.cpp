/*
 * Adds a read of a counted number stored most significant byte first, unlike the base stream's
 * numbers.
 */
#include <QV/Db/RWStreamR15.h>

QVDbRWStreamR15::QVDbRWStreamR15(IQVDbRWFileBuf& buffer) : QVDbRWStream(buffer) {}

QVDbRWStreamR15::~QVDbRWStreamR15() = default;

void QVDbRWStreamR15::ReadHanleRecord(unsigned char& second, unsigned long& value) {
  const unsigned count = ReadUInt8();
  second = ReadUInt8();
  // 02 05 12 34 gives second 5 and value 0x1234; a count of 0 gives value 0.
  unsigned long v = 0;
  for (unsigned i = 0; i < count; ++i)
    v = (v << 8) | ReadUInt8();
  value = v;
}
