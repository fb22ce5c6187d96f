// The break lines of one break area of a view: the visible parts of the
// area's boundaries as straight segments in the break-line style, written
// like a macro into a "U%d" block with one reference.
#pragma once

#include "ExpPrimaryItemMacro.h"

#include <tarven/MdSpecialMathCurve.h>

class MdAbstractView;

class ExpPrimaryItemViewBreakLines : public ExpPrimaryItemMacro {
 public:
  // The view and the bounds are the caller's; the bounds outlive the item.
  ExpPrimaryItemViewBreakLines(MdAbstractView* pView, const DrawLimits& arrBounds, IStyleContainer* pStyleContainer,
                               ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                               ISettingsContainer* pSettingsContainer);
  ~ExpPrimaryItemViewBreakLines() override;

  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;

 private:
  MdAbstractView* m_pView;
  const DrawLimits& m_arrBounds;
};
