// QVXDataIteratorImpl: walks the values of one extended-data item inside a
// byte buffer and is the one place that knows their encoding. Each value is a
// code byte (group code - 1000) and its data; this class writes strings in
// the pre-R2007 format (UTF-8 bytes with a code-page byte), its subclass
// QVXDataR21IteratorImpl in the R2007 format (UTF-16 units).
//
// The iterator does not own the buffer. Reads are bounded by the item's end
// (a write iterator, whose end is 0, by the buffer's end); a value that runs
// past it is logic_error "eInvalidGroupCode". A value that its length field
// cannot describe (a string over 65,535 bytes or units, a binary chunk over
// 255 bytes) is refused with a QVError before anything is written.
#pragma once

#include <QV/Base/CodePageId.h>

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>

#include <algorithm>
#include <memory>

struct resbuf;
class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbDxfFiler;
class QVRxObject;
class QVXDataIterator;

class QVXDataIteratorImpl {
 public:
  QVXDataIteratorImpl() = default;
  QVXDataIteratorImpl(const QVXDataIteratorImpl&) = delete;
  QVXDataIteratorImpl& operator=(const QVXDataIteratorImpl&) = delete;
  virtual ~QVXDataIteratorImpl();

  // Width of the code in bytes.
  virtual int restypeSize() const;
  // Size of the current value's data, cached; logic_error "eInvalidGroupCode"
  // for a code without type or a length that lies past the end.
  virtual int dataSize();
  // The current group code; out_of_range "Out of range" at the end.
  virtual int curRestype() const;
  virtual void setRestype(int code);
  // Room for `size` data bytes at the position (appended at the end, or the
  // current value's data grown or shrunk at its end); the data's address.
  virtual unsigned char* beforeWriteItem(int size);
  virtual QVDB::String getString();
  virtual void setString(int code, const QVDB::String& text);
  virtual QVDbHandle getHandle();
  virtual void setHandle(int code, const QVDbHandle& handle);

  void init(QVDB::BinaryData* data, unsigned pos, unsigned end);
  // See QVXDataImpl::setFallbackCodepage.
  void setFallbackCodepage(QVDB::code_page_id page) { m_fallbackPage = page; }
  QVDB::BinaryData* buffer() const { return m_pBinData; }
  // The address of the current value's data, after its code.
  unsigned char* data();
  unsigned char* iter_data() { return data(); }
  void next();
  void start() { setPosition(0); }
  unsigned position() const { return m_nGcPos; }
  void setPosition(unsigned pos);
  unsigned end() const { return m_nEnd; }
  bool done() const;
  bool atEndOfApp() const;
  // The code type of the current value.
  int type();

  // Reads of the current value; the position stays. None checks that the
  // code has the matching type.
  bool getBool();
  signed char getInt8();
  short getInt16();
  int getInt32();
  long getInt64();
  // Zero, subnormal, infinite and NaN values read as 0.0.
  double getDouble();
  double getAngle();
  void getPoint3d(QVGePoint3d& point);
  void getBinaryChunk(QVDB::BinaryData& bytes);

  // Writes of a value with the code at the position (replacing the current
  // value, or appending at the end); the position stays. Codes outside
  // 1000..1255, which the code byte cannot hold, are logic_error
  // "eInvalidGroupCode" and nothing is written.
  void setBool(int code, bool value);
  void setInt8(int code, signed char value);
  void setInt16(int code, short value);
  void setInt32(int code, int value);
  void setInt64(int code, long value);
  void setDouble(int code, double value);
  void setAngle(int code, double value);
  void setPoint3d(int code, const QVGePoint3d& point);
  void setBinaryChunk(int code, const QVDB::BinaryData& bytes);
  // The current value's bytes, code included, appended as they are to the
  // end of `target`'s buffer, `target` then past them; for values whose
  // encoding does not depend on the format.
  void copyValueTo(QVXDataIteratorImpl& target);

  // The current value as a new resbuf, and moves past it.
  resbuf* readItem(QVRxObject* db);
  // `rb` as the current value, and moves past it.
  void writeItem(const resbuf* rb, QVRxObject* db);
  bool dxfOutItem(QVDbDxfFiler* filer);
  bool xmlOutItem(IQVXmlDBFiler& filer, QVDbDatabase* db);

  static QVXDataIteratorImpl* getImpl(const std::unique_ptr<QVXDataIterator>& iterator);
  static QVXDataIteratorImpl* getImpl(const QVXDataIterator* iterator);

 protected:
  // Where reads must stop: the item's end, or the buffer's for a writer.
  unsigned limit() const;
  // The offset of the current value's data.
  unsigned dataStart() const { return m_nGcPos + static_cast<unsigned>(restypeSize()); }
  // Whether `count` bytes lie inside the limit from `offset` on.
  bool fits(unsigned offset, unsigned count) const;
  // logic_error "eInvalidGroupCode" unless the code byte can hold `code`.
  void checkWritableCode(int code) const;
  // The data of a value about to be written, its code set.
  unsigned char* prepareWrite(int code, int size);
  // The length field of a string value, bounds checked.
  unsigned stringLength(unsigned lengthBytes);
  // The page a stored string is read in: its own, or the fallback page for
  // one without a conversion (such as 0, "undefined"), logged once.
  QVDB::code_page_id readablePage(QVDB::code_page_id page) const;

  QVDB::BinaryData* m_pBinData = nullptr;
  QVDB::code_page_id m_fallbackPage = QVDB::CODE_PAGE_UNDEFINED;
  unsigned m_nGcPos = 0;
  unsigned m_nEnd = 0;
  int m_nSize = 0;
  int m_nType = 0;
};

// Asked for at every value a reader takes: inline.
inline unsigned char* QVXDataIteratorImpl::data() { return m_pBinData->data() + dataStart(); }
inline bool QVXDataIteratorImpl::done() const { return m_pBinData == nullptr || m_nGcPos >= m_pBinData->size(); }

inline unsigned QVXDataIteratorImpl::limit() const {
  if (m_pBinData == nullptr)
    return 0;
  const unsigned size = m_pBinData->size();
  return m_nEnd != 0 ? std::min(m_nEnd, size) : size;
}

inline bool QVXDataIteratorImpl::fits(unsigned offset, unsigned count) const {
  const unsigned end = limit();
  return offset <= end && count <= end - offset;
}
