// Linear dimensions: rotated dimensions for the parallel, horizontal,
// vertical and by-Dx-Dy orientations, aligned dimensions for
// parallel-and-Dx-Dy.
#pragma once

#include "ExpSampleItemDimension.h"

#include <optional>

namespace dimension {

// Tarven's orientations of a linear dimension.
enum linear_dimension_t { parallel = 0, horizontal = 1, vertical = 2, byDxDy = 3, parallelAndDxDy = 4 };

// The rotation of a dimension line from p1 to p2: of its upward (or, level,
// rightward from the later point) direction; 0 for a line of no length.
double RotationOfLine(const GkCartPoint& p1, const GkCartPoint& p2);
// The obliquing angle of extension lines along (dx, dy) against the
// measured points p3 and p4; none when either direction is undefined.
std::optional<double> ObliqueAngle(double directionAngle, const GkCartPoint& p3, const GkCartPoint& p4);
// The direction of (dx, dy) as a line's, in (-π/2, π/2]; none for (0, 0).
std::optional<double> LineDirection(double dx, double dy);
// DIMEXO from the distance d between the measured point and the dimension
// line and Tarven's extension-line setting e; none when e exceeds d.
std::optional<double> ExtensionOffset(double d, int e);

}  // namespace dimension

class ExpSampleItemLDimension : public ExpSampleItemDimension {
 public:
  ExpSampleItemLDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                          ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                          ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                          const ExpColor& colorForce);
  ~ExpSampleItemLDimension() override;

  void SetExpObjState(ExpobjState state) override;
  void WriteStyleOverride(OdDbDimension& dim) const override;

  QVGePoint3d getPnt0() const;
  QVGePoint3d getPnt3() const;
  QVGePoint3d getPnt4() const;

 protected:
  // (x, y) through the holding view's breaks when the item is in one.
  QVGePoint3d ByBreaks(double x, double y) const;

  tvapi::ILineDimensionPtr m_ptrPar;
};

class ExpSampleItemRotatedDimension : public ExpSampleItemLDimension {
 public:
  using ExpSampleItemLDimension::ExpSampleItemLDimension;
  ~ExpSampleItemRotatedDimension() override;

  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  using ExpSampleItemDimension::EndWrite;
  OdDbDimensionPtr CreateObject() const override;
  void WritePoints(OdDbDimension& dim) const override;
  bool EndWrite(OdDbDimension& dim) const override;
  // The rotation written; none when it stays 0 unset.
  std::optional<double> Rotation() const;
};

class ExpSampleItemAlignedDimension : public ExpSampleItemLDimension {
 public:
  using ExpSampleItemLDimension::ExpSampleItemLDimension;
  ~ExpSampleItemAlignedDimension() override;

  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  using ExpSampleItemDimension::EndWrite;
  OdDbDimensionPtr CreateObject() const override;
  void WritePoints(OdDbDimension& dim) const override;
  bool EndWrite(OdDbDimension& dim) const override;
};
