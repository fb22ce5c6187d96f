#include "ImpHostAppServicesWraper.h"

#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdInitialize.h>

ImpServiceWraper::ImpServiceWraper() : m_serv(std::make_unique<MyServices>()) {}

ImpServiceWraper::~ImpServiceWraper() = default;

void ImpServiceWraper::Load() {
  try {
    odInitialize(m_serv.get());
  } catch (const OdError&) {
  }
}

void ImpServiceWraper::Unload() { odUninitialize(); }
