// ExSystemServices: the system services a converter hands to odInitialize.
#pragma once

#include <QV/Wrapper/RxSystemServicesImpl.h>

class ExSystemServices : public RxSystemServicesImpl {
 public:
  ExSystemServices() = default;
};
