// The general primary item: geometric objects, and every kind without an
// item of its own, which it has the host break down first.
#pragma once

#include "ExpPrimaryItemFactory.h"

#include <QV/Wrapper/OdDbMText.h>

class ExpPrimaryItemCurve : public ExpPrimaryItemBase {
 public:
  ExpPrimaryItemCurve(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                      ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                      ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);
  ~ExpPrimaryItemCurve() override;

  void setForceDecompose(bool bForce) { m_bForceDecompose = bForce; }
  bool GetForceDecompose() const { return m_bForceDecompose; }
  void setTextAttachment(OdDbMText::AttachmentPoint textAttachment) { m_textAttachment = textAttachment; }
  OdDbMText::AttachmentPoint GetTextAttachment() const { return m_textAttachment; }

  bool NeedDecomposition() override;
  // The object is a curve whose line style draws pictures along it.
  bool IsPictureCurveStyle() const;
  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

 protected:
  // Gives the host's decomposition group back.
  void ReleaseDecomposition();

  bool m_bWriteAsBlock = false;
  bool m_bForceDecompose = false;
  tvapi::IDrawingGroupPtr m_ptrDecomposeObj;
  OdDbMText::AttachmentPoint m_textAttachment = OdDbMText::kTopLeft;
};
