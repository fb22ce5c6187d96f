// OdDbBody: the facade's wrapper of the engine's QVDbBody.
#pragma once

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdStreamBuf;

class OdDbBody : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbBody, OdDbEntity)

 public:
  // The engine's status number; the engine's body does not write its data.
  int acisOut(OdStreamBuf* stream, int format) const;
};

using OdDbBodyPtr = OdSmartPtr<OdDbBody>;
