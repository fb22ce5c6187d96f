// Tarven's circular and elliptical curves: CIRCLE, ARC and ELLIPSE.
#pragma once

#include "ExpSampleItemCurve.h"

// The constructor is inherited, so the layer kind and forced colour are the creator's choice,
// unlike in the ellipse classes below.
class ExpSampleItemCircle : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  // Write appends the finished entity itself, which leaves nothing to do afterwards.
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
};

class ExpSampleItemArc : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  // Relies on Angles for the order of the ends, after any view breaks have been applied.
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // Start and end angle (radians) of an arc between two Tarven angles
  // (degrees); a clockwise arc runs from the second to the first.
  static std::pair<double, double> Angles(double angle1, double angle2, bool clockwise);
};

// The constructor takes no layer kind or forced colour and passes the base fixed values for both.
class ExpSampleItemEllipse : public ExpSampleItemCurve {
 public:
  ExpSampleItemEllipse(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                       ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                       ISettingsContainer* pSettingsContainer, bool bInner)
      : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                           ExpLACParam::olc_End, ExpColor(false)) {}
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

 protected:
  // Lower bound for the minor to major axis ratio handed to the entity.
  const double m_dMinRatio = 1e-6;
};

// Kept apart from the full ellipse because its end parameters must follow the axes when those are
// swapped.
class ExpSampleItemEllipseArc : public ExpSampleItemCurve {
 public:
  ExpSampleItemEllipseArc(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                          ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                          ISettingsContainer* pSettingsContainer, bool bInner)
      : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                           ExpLACParam::olc_End, ExpColor(false)) {}
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

 protected:
  // Serves twice: as the lower bound of the axis ratio, and as the tolerance in radians within
  // which two parameters count as equal.
  const double m_dMinRatio = 1e-6;
};
