// OdDbGroup: the facade's wrapper of the engine's QVDbGroup.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbGroup : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbGroup, OdDbObject)

 public:
  // `ids` becomes the members, in the group's order; the engine's count.
  unsigned int allEntityIds(OdDbObjectIdArray& ids) const;
  void append(OdDbObjectId id);
};

using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
