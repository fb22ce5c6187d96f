// The writer all dimension kinds share: one engine dimension entity with its
// definition points, text and overrides, the shared "TDIMSTYLE (%.2f)" style
// and a "D%d" block of Tarven's own drawing of the dimension.
#pragma once

#include "ExpDimensionText.h"
#include "ExpSampleItemCurve.h"

#include <QV/Ge/GePoint3dArray.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbDimension.h>
#include <gmk/GkMatrix.h>
#include <tvapi/tvapi.h>

#include <optional>
#include <vector>

class MdBaseDimension;

namespace dimension {

// Where a dimension's text is attached to its text position.
enum attachment_point_t { left = 0, center = 1, right = 2 };
// By the shelf's direction in degrees: a shelf pointing left has its text
// end at the text position.
attachment_point_t AttachmentOfShelf(double angleDegrees);
// The name of the dimension style of a view scale; none for a scale that
// is not a positive finite number (DIMLFAC would be inf or NaN).
std::optional<OdString> DimensionStyleName(double viewScale);

}  // namespace dimension

class ExpSampleItemDimension : public ExpSampleItemCurve {
 public:
  ExpSampleItemDimension(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                         ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                         ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                         const ExpColor& colorForce);
  ~ExpSampleItemDimension() override;

  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  virtual OdDbDimensionPtr CreateObject() const = 0;
  virtual void WritePoints(OdDbDimension& dim) const = 0;
  virtual void WriteStyleOverride(OdDbDimension& dim) const = 0;
  virtual bool EndWrite(OdDbDimension& dim) const;
  // The measurement stored with the entity: what its points measure, as
  // the engine measures them.
  virtual void WriteMeasurement(OdDbDimension& dim) const;

  OdDbObjectId GetDimensionStyle(OdDbDatabasePtr& pDb) const;
  OdDbObjectId GetDimensionTextStyle(OdDbDatabasePtr& pDb) const;
  OdDbObjectId CreateDimBlock(OdDbDatabasePtr& pDb, OdDbBlockTablePtr pBlockTable) const;
  void WriteTextPosition(OdDbDimension& dim) const;
  void WriteWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pDimBlock, double dXScale) const;
  bool CreateWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pDimBlock, const QVGePoint3dArray& points) const;
  void WriteText(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pDimBlock,
                 std::vector<tvapi::SmartPtr<tvapi::IDrawingText>>& texts, double dXScale) const;

  const ExpDimensionText<MdBaseDimension>* DimensionText() const { return m_pDimText; }

 protected:
  // The core's dimension behind the object, null for none.
  MdBaseDimension* CoreDimension() const;
  // The 2D-model view holding the dimension, null outside views.
  MdAbstractView* HoldingView() const;
  // The view's geometric scale, 1.0 without a view.
  double ViewScale() const;
  // The direction of the holding view's x axis on the sheet, radians; 0
  // without a view.
  double ViewAngle() const;
  // The holding view's matrix to sheet coordinates (identity without one).
  GkMatrix ViewToSheet() const;
  // The host's view holding the dimension (its break mappings), null for none.
  tvapi::IViewPtr HoldingApiView() const;
  // The holding view when the item's points go through its breaks.
  tvapi::IViewPtr BreakView() const { return m_objState == st_inViewWithBreak ? HoldingApiView() : nullptr; }
  // A text composer of the object's dimension text; the kinds make theirs
  // once their interface is queried.
  void MakeDimensionText(const tvapi::IDimensionTextPtr& text);
  // The dimension parameters of the object, null when it has none.
  tvapi::IDimensionParamsPtr Params() const;
  // Which of Tarven's two extension lines and two arrows stand for the
  // entity's first ones (DIMSE1, DIMBLK1): the second when the flag says so.
  struct FirstEnds {
    bool lineIsSecond = false;
    bool arrowIsSecond = false;
  };
  // DIMSE1 and DIMSE2 from the lines shown, DIMBLK1 and DIMBLK2 from the
  // arrows, each from the Tarven end that `ends` pairs with it.
  void WriteEnds(OdDbDimension& dim, const tvapi::IDimensionParamsPtr& params, FirstEnds ends) const;
  // A point of the core's dimension to the entity's: by its placement and,
  // unless written inside another item's block, to the sheet.
  QVGePoint3d CoreToEntity(const GkCartPoint& point) const;

  ExpDimensionText<MdBaseDimension>* m_pDimText = nullptr;
};
