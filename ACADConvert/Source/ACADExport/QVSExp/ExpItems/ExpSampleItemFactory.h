// The one place that decides, from the host object alone, which sample item
// writes a simple Tarven object.
#pragma once

#include "ExpWritableItem.h"

#include <QV/Wrapper/OdDbMText.h>
#include <tvapi/tvapi.h>

#include <memory>

class ExpBaseFactory {
 public:
  // Lines are written as polylines; set at the start of every conversion.
  static bool bExpAsPolyline;
  // A curve whose style id is local takes its true id from the host's curve
  // style bank, in the open document; true when it changed.
  static bool RepairLocalCurveStyle(const tvapi::IAPIObjectPtr& objItem);
};

class ExpSampleItemFactory : public ExpBaseFactory {
 public:
  // Null for an object no sample item writes; the caller owns the item.
  static ExpEntityItemBase* CreateInstance(const tvapi::IAPIObjectPtr& objItem, IStyleContainer* pStyleContainer,
                                           ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                           ISettingsContainer* pSettingsContainer, bool bInner,
                                           ExpLACParam::ObjLAC objType, const ExpColor& colorForce,
                                           double dXScale, OdDbMText::AttachmentPoint textAttachment);
  // A curve whose style is wider than 2.11 mm.
  static bool IsThickCurve(const tvapi::IAPIObjectPtr& objItem);
};

// The same item for the geometry of an owner's block: never an inner item,
// texts attached at the top left.
std::unique_ptr<ExpEntityItemBase> CreateInstance(const tvapi::IAPIObjectPtr& ptrObj,
                                                  IStyleContainer* pStyleContainer,
                                                  ILayerContainer* pLayerContainer,
                                                  ISymbolContainer* pSymbolContainer,
                                                  ISettingsContainer* pSettingsContainer, bool bInner,
                                                  ExpLACParam::ObjLAC type, const ExpColor& color, double dXScale);
