// OdDbTrace: the facade's wrapper of the engine's QVDbTrace.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbTrace : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbTrace, OdDbEntity)

 public:
  // The engine's status number; the engine's corner index is 16 bits wide
  // and takes the index's low 16 bits.
  int getPointAt(int index, QVGePoint3d& point) const;
};

using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
