#include "ExpSampleItemFactory.h"

#include "ExpSampleItemCircle.h"
#include "ExpSampleItemContour.h"
#include "ExpSampleItemLine.h"
#include "ExpSampleItemPoint.h"
#include "ExpSampleItemPolyline.h"
#include "ExpSampleItemSpline.h"

bool ExpBaseFactory::bExpAsPolyline = true;

ExpEntityItemBase* ExpSampleItemFactory::CreateInstance(const tvapi::IAPIObjectPtr& objItem,
                                                        IStyleContainer* pStyleContainer,
                                                        ILayerContainer* pLayerContainer,
                                                        ISymbolContainer* pSymbolContainer,
                                                        ISettingsContainer* pSettingsContainer, bool bInner,
                                                        ExpLACParam::ObjLAC objType, const ExpColor& colorForce,
                                                        double, OdDbMText::AttachmentPoint) {
  tvapi::IDrawingObjectPtr object{objItem};
  if (!object)
    return nullptr;
  switch (object->GetDrawingObjectType()) {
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
    case tvapi::tvDrBezier:
      return new ExpSampleItemBezier(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                     pSettingsContainer, bInner, ExpLACParam::olc_Nurbs, ExpColor(false));
    case tvapi::tvDrNurbs:
    case tvapi::tvDrSpecialCurve:
    case tvapi::tvDrNurbsByPoints:
    case tvapi::tvDrConicCurve:
      return new ExpSampleItemNURBS(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                    pSettingsContainer, bInner, ExpLACParam::olc_Nurbs, ExpColor(false));
    case tvapi::tvDrContour:
      return new ExpSampleItemContour(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                      pSettingsContainer, bInner, ExpLACParam::olc_Bezier, ExpColor(false));
    case tvapi::tvDrPolyline:
    case tvapi::tvDrAnnPolyline:
      return new ExpSampleItemPolyline(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                       pSettingsContainer, bInner, ExpLACParam::olc_Bezier, ExpColor(false));
    default:
      // The writers of the other kinds are not made yet: nothing is written
      // for them.
      return nullptr;
  }
}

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
