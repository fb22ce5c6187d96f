// OdDbObject: the facade's wrapper of a database object.
#pragma once

#include <QV/Wrapper/OdGiDrawable.h>

class OdDbObject : public OdGiDrawable {
 public:
  OdDbObject() = default;
  explicit OdDbObject(QVRxObject* object) : OdGiDrawable(object) {}
};

using OdDbObjectPtr = OdSmartPtr<OdDbObject>;
