// OdDbHandle: the facade's handle, holding the engine handle as a value, so
// that taking an object's handle costs no allocation.
#pragma once

#include <QV/Base/DbHandle.h>

class OdDbHandle {
 public:
  // Value 0 (the pool is made when there is none).
  OdDbHandle();
  OdDbHandle(const OdDbHandle& other) = default;
  // A handle of that value; as every value made from a number, it asks for
  // a pool.
  OdDbHandle(unsigned long value);
  // The value of `handle`, which is never written through.
  explicit OdDbHandle(QVDbHandle* handle) : m_handle(handle == nullptr ? QVDbHandle() : *handle) {}
  virtual ~OdDbHandle();

  OdDbHandle& operator=(const OdDbHandle& other) = default;

  operator unsigned long() const;
  bool operator==(const OdDbHandle& other) const { return static_cast<unsigned long>(*this) == other; }
  bool isNull() const { return static_cast<unsigned long>(*this) == 0; }
  // The value as eight bytes, least significant first.
  void bytes(unsigned char* out) const;

 private:
  QVDbHandle m_handle;
};
