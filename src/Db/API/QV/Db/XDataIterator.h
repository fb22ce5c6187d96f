// QVXDataIterator: walks the values of one application's extended data in a
// byte buffer, reading each as a typed value or a result buffer, writing
// values in place or at the end, and moving them to and from the DXF and XML
// filers. It wraps an owned implementation that decides the string format.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>

struct resbuf;
class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbDxfFiler;
class QVXDataIteratorImpl;

class QVXDataIterator : public QVRxObject {
 public:
  // Over a new pre-R2007 implementation without a buffer.
  QVXDataIterator();
  // Takes ownership of `impl`.
  explicit QVXDataIterator(QVXDataIteratorImpl* impl);
  QVXDataIterator(const QVXDataIterator&) = delete;
  QVXDataIterator& operator=(const QVXDataIterator&) = delete;
  ~QVXDataIterator() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The current value as a new result buffer (the caller releases it), and
  // moves past it.
  virtual resbuf* readItem(QVRxObject* db);
  // Writes `rb` as the current value and moves past it.
  virtual void writeItem(const resbuf* rb, QVRxObject* db);

  void start();
  void next();
  bool done() const;
  bool atEndOfApp() const;
  unsigned position() const;
  void setPosition(unsigned pos);
  int curRestype() const;

  QVDB::String getString();
  bool getBool();
  signed char getInt8();
  short getInt16();
  int getInt32();
  long getInt64();
  double getDouble();
  double getAngle();
  void getPoint3d(QVGePoint3d& point);
  QVDbHandle getHandle();

  void setString(int code, const QVDB::String& text);
  void setBool(int code, bool value);
  void setInt8(int code, signed char value);
  void setInt16(int code, short value);
  void setInt32(int code, int value);
  void setInt64(int code, long value);
  void setDouble(int code, double value);
  void setAngle(int code, double value);
  void setPoint3d(int code, const QVGePoint3d& point);
  void setBinaryChunk(int code, const QVDB::BinaryData& bytes);
  void setHandle(int code, const QVDbHandle& handle);

  // Reads the next DXF group into the buffer and moves past it; false, with
  // nothing written, for a group below 1000.
  bool dxfInItem(QVDbDxfFiler* filer);
  // Write the current value and move past it; false for a code without type.
  bool dxfOutItem(QVDbDxfFiler* filer);
  bool xmlOutItem(IQVXmlDBFiler& filer, QVDbDatabase* db);

  // Not implemented.
  void seek(int code, bool fromStart);
  void seek(int code, const wchar_t* text, bool fromStart);
  void getBinaryChunk(QVDB::BinaryData& bytes);
  void cut(unsigned from, unsigned to);

  static QVRxClass* desc();
  // Throws: iterators are made over a buffer.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

 private:
  friend class QVXDataIteratorImpl;
  QVXDataIteratorImpl* m_pImpl;
};
