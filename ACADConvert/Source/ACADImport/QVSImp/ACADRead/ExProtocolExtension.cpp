#include "ACADRead/ExProtocolExtension.h"

#include "ACADRead/acadObj1.h"

ExProtocolExtension::~ExProtocolExtension() { uninitialize(); }

void ExProtocolExtension::initialize() {
  if (m_pDumpers)
    return;
  OdDbEntity_Dumper::rxInit();
  m_pDumpers = new Dumpers;
  m_pDumpers->addXs();
}

void ExProtocolExtension::uninitialize() {
  if (!m_pDumpers)
    return;
  m_pDumpers->delXs();
  OdDbEntity_Dumper::rxUninit();
  delete m_pDumpers;
  m_pDumpers = nullptr;
}
