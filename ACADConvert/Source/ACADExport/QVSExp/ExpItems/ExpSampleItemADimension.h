// Angular dimensions: three-point dimensions for angles over 180 degrees,
// two-line dimensions for the others.
#pragma once

#include "ExpSampleItemDimension.h"

#include <optional>

namespace dimension {

// The point of the dimension arc a hundredth of a radian from the first
// angle (degrees), clockwise when the direction flag is on.
GkCartPoint AngularArcPoint(double xc, double yc, double radius, double firstAngle, bool clockwise);
// The angle (radians) from the first angle to the second (degrees) the way
// the arc runs, a whole turn for equal ones; none for angles that are no
// numbers.
std::optional<double> AngularSweep(double firstAngle, double secondAngle, bool clockwise);

}  // namespace dimension

class ExpSampleItemADimension : public ExpSampleItemDimension {
 public:
  ExpSampleItemADimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                          ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                          ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                          const ExpColor& colorForce);
  ~ExpSampleItemADimension() override;

  void WriteStyleOverride(OdDbDimension& dim) const override;
  // The angle from the first side to the second the way the arc runs.
  void WriteMeasurement(OdDbDimension& dim) const override;

  // The values the points are made of, after the view's mappings.
  struct Values {
    double xc = 0, yc = 0, radius = 0, a1 = 0, a2 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clockwise = false;
  };
  Values ReadValues() const;

 protected:
  tvapi::IAngleDimensionPtr m_ptrPar;
};

class ExpSampleItemADimension3Points : public ExpSampleItemADimension {
 public:
  using ExpSampleItemADimension::ExpSampleItemADimension;
  ~ExpSampleItemADimension3Points() override;
  OdDbDimensionPtr CreateObject() const override;
  void WritePoints(OdDbDimension& dim) const override;
};

class ExpSampleItemADimension2Lines : public ExpSampleItemADimension {
 public:
  using ExpSampleItemADimension::ExpSampleItemADimension;
  ~ExpSampleItemADimension2Lines() override;
  OdDbDimensionPtr CreateObject() const override;
  void WritePoints(OdDbDimension& dim) const override;
};
