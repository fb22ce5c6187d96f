// RxSystemServicesImpl: the SDK's default system services.
#pragma once

#include <QV/Wrapper/OdRxSystemServices.h>

class RxSystemServicesImpl : public OdRxSystemServices {
 public:
  RxSystemServicesImpl() = default;

  // Not implemented.
  OdString formatMessage(unsigned int id, va_list args) override;
};
