// The arrowhead blocks dimensions reference: Tarven's own drawing of one
// terminator kind, turned to point the way drawing arrow blocks point, with
// a unit tail.
#pragma once

#include "ExpWritableItem.h"

#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectId.h>

class ExpArrow {
 public:
  // The block "TDIMARROW_<nn>" of the next arrow number; its id, invalid when
  // the block table refused it. A kind Tarven draws nothing for gives an
  // empty block.
  static OdDbObjectId Create(IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                             ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer,
                             int arrowId, OdDbDatabasePtr& pDb);
};
