// OdDbHostAppServices2: the host services under their second SDK name.
#pragma once

#include <QV/Wrapper/OdDbHostAppServices.h>

class OdDbHostAppServices2 : public OdDbHostAppServices {
 public:
  // Enters and installs new engine host services, as OdDbHostAppServices().
  OdDbHostAppServices2() = default;
  explicit OdDbHostAppServices2(QVRxObject* object) : OdDbHostAppServices(object) {}
};
