// OdDbSymbolTableIterator: the facade's wrapper of the engine's
// QVDbSymbolTableIterator, which the pool keeps.
#pragma once

#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdRxObject.h>

class OdDbSymbolTableIterator : public OdRxObject {
  OD_WRAPPER_CLASS(OdDbSymbolTableIterator, OdRxObject)

 public:
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  void step(bool forward = true, bool skipErased = true);
  // Null when the engine has no current record.
  OdDbObjectId getRecordId() const;
};

using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;
