// OdResBuf: a facade view of one engine result buffer of a chain. The
// wrapper owns neither the buffer nor the chain, except for buffers made by
// newRb, which the pool frees.
#pragma once

#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdString.h>

struct resbuf;

class OdResBuf : public OdRxObject {
 public:
  // Makes the pool when there is none.
  explicit OdResBuf(resbuf* buffer);

  static OdSmartPtr<OdResBuf> newRb(int type);

  int restype() const;
  OdString getString() const;
  short getInt16() const;
  double getDouble() const;
  bool getBool() const;
  QVGePoint2d getPoint2d() const;
  QVGePoint3d getPoint3d() const;
  void setString(const OdString& text);

  // Null at the end of the chain.
  OdSmartPtr<OdResBuf> next() const;
  // Links `next`'s buffer after this one; null ends the chain here.
  OdResBuf* setNext(OdResBuf* next);

  resbuf* engineBuffer() const { return m_buffer; }

 private:
  resbuf* m_buffer;
};

using OdResBufPtr = OdSmartPtr<OdResBuf>;
