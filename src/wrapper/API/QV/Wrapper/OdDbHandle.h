// OdDbHandle: the facade's handle, pointing at an engine handle.
#pragma once

#include <QV/Base/DbHandle.h>

class OdDbHandle {
 public:
  // Pooled, with value 0 (the pool is made when there is none).
  OdDbHandle();
  // A pooled copy of the value (the pool is made when there is none).
  OdDbHandle(const OdDbHandle& other);
  // A pooled handle of that value.
  OdDbHandle(unsigned long value);
  // Refers to `handle` without copying it.
  explicit OdDbHandle(QVDbHandle* handle) : m_handle(handle) {}
  virtual ~OdDbHandle();

  // Takes a new pooled copy: a handle referred to is never written through.
  OdDbHandle& operator=(const OdDbHandle& other);

  operator unsigned long() const;
  bool operator==(const OdDbHandle& other) const { return static_cast<unsigned long>(*this) == other; }
  bool isNull() const { return static_cast<unsigned long>(*this) == 0; }
  // The value as eight bytes, least significant first.
  void bytes(unsigned char* out) const;

 private:
  QVDbHandle* m_handle;
};
