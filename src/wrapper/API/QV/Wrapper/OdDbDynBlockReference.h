// OdDbDynBlockReference: the dynamic-block view of a block reference. Not
// implemented: its constructor throws, so every dynamic-block query of a
// caller ends in that error; callers catch it per reference.
#pragma once

#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdDbDynBlockReferenceProperty.h>
#include <QV/Wrapper/OdDbObjectId.h>

class OdDbBlockReference;

class OdDbDynBlockReference {
 public:
  // Not implemented.
  explicit OdDbDynBlockReference(OdDbBlockReference* reference);

  bool isDynamicBlock() const;
  OdDbObjectId dynamicBlockTableRecord() const;
  void getBlockProperties(OdArray<OdSmartPtr<OdDbDynBlockReferenceProperty>>& properties) const;
};
