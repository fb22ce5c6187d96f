// A Tarven text: the host breaks it into its line texts, which are written
// straight into the owning block when there is one, else into a block of
// their own; a mirrored text's block is mirrored back into place.
#pragma once

#include "ExpPrimaryItemCurve.h"

#include <QV/Ge/GePoint3d.h>
#include <gmk/GkMatrix.h>

class ExpPrimaryItemText : public ExpPrimaryItemCurve {
 public:
  ExpPrimaryItemText(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                     ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                     ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);
  ~ExpPrimaryItemText() override;

  bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool NeedDecomposition() override { return true; }
  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;
  // Angle, position and frame of the block of a mirrored text.
  void InitBlockParamAndTransform();

  void SetMirrored(bool mirrored) { m_isMirrored = mirrored; }
  bool IsMirrored() const { return m_isMirrored; }
  double GetTextBlockAngle() const { return m_textBlockAngle; }
  const QVGePoint3d& GetTextBlockPos() const { return m_textBlockPos; }
  const GkMatrix& GetTextMtrInto() const { return m_textMtrInto; }

 protected:
  bool m_isMirrored = false;
  double m_textBlockAngle = 0;
  QVGePoint3d m_textBlockPos{0, 0, 0};
  GkMatrix m_textMtrInto;
};
