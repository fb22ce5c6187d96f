// QVDbXrecordIteratorImpl: walks the packed values of an xrecord in the
// narrow layout (texts as 8-bit bytes with a code-page byte, the form of DWG
// files before 2007), and writes values at the data's end. Each value is a
// 16-bit group code, then the value as the code's type gives it; nothing
// separates values and nothing ends the data.
//
// The iterator does not own the bytes. Every read is bounded by the data's
// end: a length that runs past it is cut to what remains, a value that does
// not fit is logic_error "eInvalidGroupCode", and a code without two bytes
// behind the position is out_of_range "Out of range".
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

#include "Objects/XDataIteratorImpl.h"

struct resbuf;

// One value as the iterator reads it, without a resbuf to hold it.
struct QVDbXrecordValue {
  int code = 0;
  // The code's value type (QVDxfCode).
  int type = 0;
  QVDB::String text;
  QVDB::BinaryData bytes;
  QVDbHandle handle;
  // Whether an id's code carries a handle of its own (codes up to 4999).
  bool hasHandle = false;
  // The stored bytes of a fixed-size value.
  unsigned char stored[24] = {};

  signed char int8() const;
  short int16() const;
  int int32() const;
  long int64() const;
  double real() const;
};

class QVDbXrecordIteratorImpl : public QVXDataIteratorImpl {
 public:
  QVDbXrecordIteratorImpl() = default;
  // At `position` of `data` (null: no data, done at once).
  explicit QVDbXrecordIteratorImpl(QVDB::BinaryData* data, unsigned position = 0);
  ~QVDbXrecordIteratorImpl() override;

  int restypeSize() const override;
  int dataSize() override;
  int curRestype() const override;
  void setRestype(int code) override;
  QVDB::String getString() override;
  // The current text as getString gives it, into `text`, whose buffer is
  // reused.
  virtual void getStringInto(QVDB::String& text);
  void setString(int code, const QVDB::String& text) override;
  QVDbHandle getHandle() override;
  void setHandle(int code, const QVDbHandle& handle) override;

  // Whether the text fits the layout's 16-bit length field.
  virtual bool textFits(const QVDB::String& text) const;

  // True while the new position lies inside the data.
  bool next();
  // A new resbuf of the current value (the caller releases it); null for a
  // code without value type. The size of the value is cached, so next does
  // not decode it again.
  resbuf* getCurResbuf();
  // The current value as getCurResbuf reads it; false, with nothing read,
  // for a code without value type.
  bool readValue(QVDbXrecordValue& value);
  // Appends the value at the data's end and moves past it (the iterator
  // stands at the end). eOk, or status 78 for a code outside 1 to 4999,
  // which is stored all the same; an id of a code above 4999, or a type
  // without value, stores nothing and ends in out_of_range "Out of range".
  QVDB::ErrorStatus addItem(const resbuf* rb);

 protected:
  // The current value's bytes from `offset` within it; logic_error
  // "eInvalidGroupCode" when they are not all there.
  const unsigned char* valueBytes(unsigned offset, unsigned count);
  // A string's 16-bit length field.
  unsigned lengthField();
};
