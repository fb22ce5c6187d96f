// OdDbMInsertBlock: the facade's wrapper of the engine's QVDbMInsertBlock.
#pragma once

#include <QV/Wrapper/OdDbBlockReference.h>

class OdDbMInsertBlock : public OdDbBlockReference {
  OD_WRAPPER_CLASS(OdDbMInsertBlock, OdDbBlockReference)
};

using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;
