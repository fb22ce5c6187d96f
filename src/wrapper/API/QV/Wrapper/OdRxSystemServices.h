// OdRxSystemServices: the SDK's system services (message texts, files).
#pragma once

#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdString.h>

#include <cstdarg>

class OdStreamBuf;

class OdRxSystemServices : public OdRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdRxSystemServices() = default;

  virtual OdString formatMessage(unsigned int id, va_list args) = 0;
  // Not implemented.
  virtual OdSmartPtr<OdStreamBuf> createFile(const OdString& path, int access = 0, int share = 0, int creation = 0);
};

// Not implemented.
OdString formatMessage(unsigned int id, va_list args);
