// A Tarven drawing text as one multiline text over the same area; only its
// first line is written.
#pragma once

#include "ExpSampleItemCurve.h"
#include "ExpTextContent.h"

#include <QV/Wrapper/OdDbMText.h>

#include <utility>

class ExpSampleItemText : public ExpSampleItemCurve {
 public:
  ExpSampleItemText(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                    ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                    ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                    const ExpColor& colorForce);
  ~ExpSampleItemText() override;

  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // Where the entity's attachment point lies for a text whose point is (x, y).
  std::pair<double, double> CalculateTextPosition(const tvapi::IDrawingTextPtr& ptrDrText,
                                                  const tvapi::ITextItemPtr& lastItem, double x, double y,
                                                  double angle) const;
  bool WriteText(const std::pair<double, double>& location, double angle, int32_t crColor,
                 const ExpTextContent& content, OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) const;
  // "TTEXTSTYLE", made when the drawing has none yet.
  OdDbObjectId GetTextStyle(OdDbDatabasePtr& pDb) const;

  void SetXScale(double dXScale) { m_dXScale = dXScale; }
  void SetTextAttachment(OdDbMText::AttachmentPoint attachment) { m_textAttachment = attachment; }

 protected:
  bool OwnerTextMtrIsIdentity() const;

  double m_dXScale = 1.0;
  OdDbMText::AttachmentPoint m_textAttachment = OdDbMText::kTopLeft;
};
