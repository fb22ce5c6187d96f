/*
 * Chooses the writer for a Tarven drawing object. The choice goes through three filters in order:
 * a curve too thick for a line weight becomes a polyline, a basic curve stored only as its kernel
 * curve gets the stored-curve writer, and the rest are chosen by drawing type. Dimension kinds are
 * split further by orientation or angle. The static method returns a raw pointer that the caller
 * owns, or null when no writer fits; the free function wraps it in a unique_ptr and fixes some of
 * the arguments.
 */
#include "ExpSampleItemFactory.h"

#include "ExpSampleItemAxisLine.h"
#include "ExpSampleItemCircle.h"
#include "ExpSampleItemColorFill.h"
#include "ExpSampleItemContour.h"
#include "ExpSampleItemADimension.h"
#include "ExpSampleItemDDimension.h"
#include "ExpSampleItemLDimension.h"
#include "ExpSampleItemHatch.h"
#include "ExpSampleItemLine.h"
#include "ExpSampleItemPoint.h"
#include "ExpSampleItemPolyline.h"
#include "ExpSampleItemRasterImage.h"
#include "ExpSampleItemSpline.h"
#include "ExpSampleItemStoredCurve.h"
#include "ExpSampleItemText.h"
#include "LibFunc/LibFunk.h"

#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <cmath>

// While true, curves over the thickness limit are written as polylines; when false they go on to
// the choice by type.
bool ExpBaseFactory::bExpAsPolyline = true;

// Works on the core curve rather than the drawing type, so one test covers the curve kinds. Null
// objects, objects that are not curves, points and curves without a style count as not thick.
bool ExpSampleItemFactory::IsThickCurve(const tvapi::IAPIObjectPtr& objItem) {
  const TaCurve* curve = objItem ? TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(objItem)) : nullptr;
  if (!curve || curve->GetType() == ot_point)
    return false;
  // The width is compared in hundredths of a millimetre: 2.12 gives 212 and is thick, 2.11 gives
  // about 211 and is not.
  const tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(api_core::ConvertLbStyle(curve->GetStyle()));
  // 2.11 mm itself is not over, whatever its binary form.
  return style && style->GetWidth() * 100 > 211 + 1e-9;
}

ExpEntityItemBase* ExpSampleItemFactory::CreateInstance(const tvapi::IAPIObjectPtr& objItem,
                                                        IStyleContainer* pStyleContainer,
                                                        ILayerContainer* pLayerContainer,
                                                        ISymbolContainer* pSymbolContainer,
                                                        ISettingsContainer* pSettingsContainer, bool bInner,
                                                        ExpLACParam::ObjLAC objType, const ExpColor& colorForce,
                                                        double dXScale, OdDbMText::AttachmentPoint textAttachment) {
  // The style is repaired before IsThickCurve reads it, since the width decides which writer is
  // chosen.
  RepairLocalCurveStyle(objItem);
  // A curve wider than the heaviest DWG line weight keeps its width only as
  // a polyline's.
  if (bExpAsPolyline && IsThickCurve(objItem))
    return new ExpSampleItemPolyline(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                     pSettingsContainer, bInner, objType, colorForce);
  // An object without the drawing interface has no type to choose by, so the caller gets null.
  tvapi::IDrawingObjectPtr object{objItem};
  if (!object)
    return nullptr;
  // Only these five kinds are asked whether they are stored curves. A negative answer leaves this
  // switch and the second one picks the ordinary writer.
  switch (object->GetDrawingObjectType()) {
    case tvapi::tvDrLineSeg:
    case tvapi::tvDrCircle:
    case tvapi::tvDrArc:
    case tvapi::tvDrEllipse:
    case tvapi::tvDrEllipseArc:
      // What the host keeps only as its kernel curve is written from that curve.
      if (ExpSampleItemStoredCurve::IsStoredCurve(objItem))
        return new ExpSampleItemStoredCurve(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                            pSettingsContainer, bInner, objType, colorForce);
      break;
    default:
      break;
  }
  switch (object->GetDrawingObjectType()) {
    // Annotation variants share the writer of the plain kind, here and for circles and polylines.
    case tvapi::tvDrLineSeg:
    case tvapi::tvDrAnnLineSeg:
      return new ExpSampleItemLineSeg(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                      pSettingsContainer, bInner, objType, colorForce);
    case tvapi::tvDrCircle:
    case tvapi::tvDrAnnCircle:
      return new ExpSampleItemCircle(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                     pSettingsContainer, bInner, objType, colorForce);
    case tvapi::tvDrArc:
      return new ExpSampleItemArc(objItem, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                                  bInner, objType, colorForce);
    // Lines and points are made without objType and colorForce, as are ellipses, elliptical arcs,
    // axis lines and rasters below. A dimension's olc_Dimension, for example, is not passed to the
    // writer of an ellipse among its parts.
    case tvapi::tvDrLine:
      return new ExpSampleItemLine(objItem, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                                   bInner);
    case tvapi::tvDrPoint:
      return new ExpSampleItemPoint(objItem, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                                    bInner);
    case tvapi::tvDrEllipse:
      return new ExpSampleItemEllipse(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                      pSettingsContainer, bInner);
    case tvapi::tvDrEllipseArc:
      return new ExpSampleItemEllipseArc(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer, bInner);
    // The only kind that uses dXScale and textAttachment. They are set after construction, so the
    // item must not be written before both calls.
    case tvapi::tvDrDrawText: {
      auto* text = new ExpSampleItemText(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer, bInner, objType, colorForce);
      text->SetXScale(dXScale);
      text->SetTextAttachment(textAttachment);
      return text;
    }
    // Free-form curves get a fixed class, olc_Nurbs, and ExpColor(false) in place of the caller's
    // values.
    case tvapi::tvDrBezier:
      return new ExpSampleItemBezier(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                     pSettingsContainer, bInner, ExpLACParam::olc_Nurbs, ExpColor(false));
    case tvapi::tvDrNurbs:
    case tvapi::tvDrSpecialCurve:
    case tvapi::tvDrNurbsByPoints:
    case tvapi::tvDrConicCurve:
      return new ExpSampleItemNURBS(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                    pSettingsContainer, bInner, ExpLACParam::olc_Nurbs, ExpColor(false));
    // Contours and polylines are likewise fixed to olc_Bezier. A curve that became a polyline
    // through the thickness test above keeps the caller's class and colour instead.
    case tvapi::tvDrContour:
      return new ExpSampleItemContour(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                      pSettingsContainer, bInner, ExpLACParam::olc_Bezier, ExpColor(false));
    case tvapi::tvDrPolyline:
    case tvapi::tvDrAnnPolyline:
      return new ExpSampleItemPolyline(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                       pSettingsContainer, bInner, ExpLACParam::olc_Bezier, ExpColor(false));
    // A hatch takes the caller's class but not its forced colour, whereas a colour fill takes
    // both.
    case tvapi::tvDrHatch:
      return new ExpSampleItemHatch(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                    pSettingsContainer, bInner, objType);
    case tvapi::tvDrColorFill:
      return new ExpSampleItemColorFill(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                        pSettingsContainer, bInner, objType, colorForce);
    case tvapi::tvDrLDimension: {
      // Only the parallel orientation becomes an aligned dimension, which follows its two points.
      // Other orientations, and an object without the linear interface, become a rotated one.
      const tvapi::ILineDimensionPtr linear{objItem};
      if (linear && linear->GetOrientation() == tvapi::tvLinDParallelAndDxDy)
        return new ExpSampleItemAlignedDimension(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                                 pSettingsContainer, bInner, objType, colorForce);
      return new ExpSampleItemRotatedDimension(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                               pSettingsContainer, bInner, objType, colorForce);
    }
    case tvapi::tvDrADimension: {
      // The two-line form cannot express an angle over 180 degrees, so 270 goes to the three-point
      // form. Exactly 180, or an object without dimension text, stays with two lines.
      const tvapi::IDimensionTextPtr text{objItem};
      if (text && text->GetNumericValue() > 180)
        return new ExpSampleItemADimension3Points(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                                  pSettingsContainer, bInner, objType, colorForce);
      return new ExpSampleItemADimension2Lines(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                               pSettingsContainer, bInner, objType, colorForce);
    }
    case tvapi::tvDrDDimension:
      return new ExpSampleItemDDimension(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer, bInner, objType, colorForce);
    case tvapi::tvDrRDimension:
      return new ExpSampleItemRDimension(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer, bInner, objType, colorForce);
    case tvapi::tvDrAxisLine:
      return new ExpSampleItemAxisLine(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                       pSettingsContainer, bInner);
    case tvapi::tvDrRaster:
      return new ExpSampleItemRasterImage(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                          pSettingsContainer, bInner);
    // Callers have to test for null; the loops that fill a dimension's block skip such a part and
    // go on with the next.
    default:
      // The writers of the other kinds are not made yet: nothing is written
      // for them.
      return nullptr;
  }
}

// The unnamed bool is ignored and false is passed on, so items made here are never inner, whatever
// the caller gives. Texts are attached at their top left. Null from the factory becomes an empty
// unique_ptr, and otherwise the item is deleted when that pointer goes out of scope.
std::unique_ptr<ExpEntityItemBase> CreateInstance(const tvapi::IAPIObjectPtr& ptrObj,
                                                  IStyleContainer* pStyleContainer,
                                                  ILayerContainer* pLayerContainer,
                                                  ISymbolContainer* pSymbolContainer,
                                                  ISettingsContainer* pSettingsContainer, bool,
                                                  ExpLACParam::ObjLAC type, const ExpColor& color, double dXScale) {
  return std::unique_ptr<ExpEntityItemBase>(
      ExpSampleItemFactory::CreateInstance(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer,
                                           pSettingsContainer, false, type, color, dXScale, OdDbMText::kTopLeft));
}
