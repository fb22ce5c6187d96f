// OdDbMInsertBlock: the facade's wrapper of the engine's QVDbMInsertBlock.
#pragma once

#include <QV/Wrapper/OdDbBlockReference.h>

#include <cstdint>

class OdDbMInsertBlock : public OdDbBlockReference {
  OD_WRAPPER_CLASS(OdDbMInsertBlock, OdDbBlockReference)

 public:
  std::uint16_t columns() const;
  double columnSpacing() const;
  std::uint16_t rows() const;
  double rowSpacing() const;
};

using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;
