// OdDbDynBlockReferenceProperty: one property of a dynamic block reference.
// Not implemented: no dynamic block reference can be made.
#pragma once

#include <QV/Wrapper/OdResBuf.h>
#include <QV/Wrapper/OdSmartPtr.h>
#include <QV/Wrapper/OdString.h>

class OdDbDynBlockReferenceProperty {
 public:
  // Not implemented.
  bool show() const;
  OdSmartPtr<OdResBuf> value() const;
  // The DXF group code of the value.
  int propertyType() const;
  OdString propertyName() const;
};

using OdDbDynBlockReferencePropertyPtr = OdSmartPtr<OdDbDynBlockReferenceProperty>;
