// The writers of one simple Tarven object each: what they share is the
// object with its view and layer, and for styled geometry the choice of
// colour, line weight, line type and layer from the Tarven curve style.
#pragma once

#include "ExpWritableItem.h"

#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <gmk/GkMatrix.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <string>
#include <utility>

template <class ObjectHolder>
class ExpSampleItem : public ExpEntityItemBase, public ObjectHolder {
 public:
  ExpSampleItem(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType)
      : ExpEntityItemBase(pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner),
        ObjectHolder(ptrObj),
        m_objType(objType) {
    m_pairViewLayer = ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(this->m_obj));
  }

  bool IsValid() const override { return bool(this->m_obj); }
  ExpLACParam::ObjLAC GetObjType() const { return m_objType; }
  const std::pair<int, int>& GetViewLayerPair() const { return m_pairViewLayer; }

 protected:
  std::pair<int, int> m_pairViewLayer{0, 0};
  ExpLACParam::ObjLAC m_objType;
};

using ExpSampleItemBase = ExpSampleItem<ExpHolder<tvapi::IAPIObjectPtr>>;

class ExpSampleItemCurve : public ExpSampleItemBase {
 public:
  ExpSampleItemCurve(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                     ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                     ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                     const ExpColor& colorForce);

  // Decides the object kind from the curve style when the creator left it open.
  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  // The "ExpLineWeight" setting; the weight is set only when it is on and
  // the style exists.
  virtual bool SetEntityLineweight(OdDbEntityPtr& pEntity, int nStyle) const;

  // True when the colour set is not by layer.
  bool JustSetEntityColor(OdDbEntityPtr& pEntity, int32_t crColor, bool bUseForceColor) const;
  bool SetEntityColor(OdDbEntityPtr& pEntity, int nStyle, bool bUseForceColor) const;

  void SetOwnerTextMtr(const GkMatrix& matrix) { m_ownerTextMtr = matrix; }
  bool IsMirrorTextOwner() const { return (m_ownerTextMtr.Flags() & GkMatrixFlags::kMirror) != 0; }

  // The DWG weight nearest to a width in hundredths of a millimetre, the
  // heavier one on a tie; -3 (by default) for a negative width.
  static int NearestLineWeight(int width);
  // The object kind a curve of that style number is classed as.
  static ExpLACParam::ObjLAC KindOfCurveStyle(int styleNumber);

 protected:
  // Line type and layer of the writing pattern; false when either is
  // missing. Asked before the entity is made: an entity never appended
  // would stay behind in the engine.
  bool GetLinetypeAndLayer(OdDbDatabasePtr& pDb, int nStyle, OdDbObjectId& linetype, OdDbObjectId& layer) const;
  static void SetLinetypeAndLayer(OdDbEntityPtr& pEntity, const OdDbObjectId& linetype, const OdDbObjectId& layer);
  // A new spline with the database defaults and the style's line type,
  // layer, colour and weight; null when the line type or layer is missing.
  OdDbSplinePtr CreateStyledSpline(OdDbDatabasePtr& pDb, int nStyle) const;
  // Colour, weight, then the entity into the block; true when it got an id.
  bool FinishAndAppend(OdDbBlockTableRecordPtr& pOuterBlock, OdDbEntityPtr& pEntity, int nStyle) const;
  // The view the object lies in when its coordinates must go through the
  // view's breaks, else null.
  tvapi::IViewPtr BrokenOwnerView() const;
  // The name of the drawing's layer the object goes on (UTF-8), for the
  // messages that name what is left out; empty without one.
  std::string WrittenLayerName() const;

  ExpColor m_colorForce;
  GkMatrix m_ownerTextMtr;
};

// Tarven's arrow kinds as the export's arrow blocks.
IStyleContainer::dim_arrow_t ConvertArrowType(tvapi::tvDimensionArrowPosEnum pos, tvapi::tvArrowEnum type);
