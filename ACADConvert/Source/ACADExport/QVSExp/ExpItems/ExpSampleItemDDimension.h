// Diametral and radial dimensions.
#pragma once

#include "ExpSampleItemDimension.h"

// Two dimension writers that differ in the host interface they read and the entity they create. In
// each, CreateObject supplies the entity that WritePoints and WriteStyleOverride fill. These
// belong together: WritePoints casts the entity to the kind its own CreateObject makes and leaves
// any other unchanged.
class ExpSampleItemDDimension : public ExpSampleItemDimension {
 public:
  ExpSampleItemDDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                          ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                          ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                          const ExpColor& colorForce);
  ~ExpSampleItemDDimension() override;
  OdDbDimensionPtr CreateObject() const override;
  void WritePoints(OdDbDimension& dim) const override;
  void WriteStyleOverride(OdDbDimension& dim) const override;

 protected:
  // May be null, so it is tested before each use; without it WritePoints sets no points.
  tvapi::IDiametralDimensionPtr m_ptrPar;
};

class ExpSampleItemRDimension : public ExpSampleItemDimension {
 public:
  ExpSampleItemRDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                          ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                          ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                          const ExpColor& colorForce);
  ~ExpSampleItemRDimension() override;
  OdDbDimensionPtr CreateObject() const override;
  void WritePoints(OdDbDimension& dim) const override;
  void WriteStyleOverride(OdDbDimension& dim) const override;

 protected:
  tvapi::IRadialDimensionPtr m_ptrPar;
};
