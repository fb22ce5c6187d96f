// OdDbBaseHostAppServices: the root of the facade's host-services classes.
#pragma once

#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdString.h>

class OdDbBaseHostAppServices : public OdRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdDbBaseHostAppServices() = default;
  // Wraps existing host services without installing them.
  explicit OdDbBaseHostAppServices(QVRxObject* object) : OdRxObject(object) {}

  // Not implemented.
  virtual OdString formatMessage(unsigned int id, ...);
};
