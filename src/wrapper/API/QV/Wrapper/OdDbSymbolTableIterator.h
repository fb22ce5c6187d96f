// OdDbSymbolTableIterator: the facade's wrapper of the engine's QVDbSymbolTableIterator.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdDbSymbolTableIterator : public OdRxObject {
  OD_WRAPPER_CLASS(OdDbSymbolTableIterator, OdRxObject)
};

using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;
