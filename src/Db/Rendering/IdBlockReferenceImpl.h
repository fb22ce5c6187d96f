// QVIdBlockReferenceImpl: the documentation-view block reference: a block
// reference with the viewport that shows it. With a viewport and outside
// the paper-space block it draws only inside that viewport, the whole block
// under its block transform and without attributes; otherwise as any block
// reference.
#pragma once

#include <QV/Base/DbObjectIdArray.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Rendering/IdViewImpl.h"

class QVDbBlockTableRecord;

class QVIdBlockReferenceImpl : public QVIdViewImpl<QVDbBlockReferenceImpl> {
 public:
  QVIdBlockReferenceImpl();
  ~QVIdBlockReferenceImpl() override;

  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // A block that does not open draws nothing.
  void subViewportDraw(QVGiViewportDraw* draw) override;

  // Not implemented.
  QVDB::ErrorStatus explodeGeometryToBlock(QVDbBlockTableRecord* block, QVDbObjectIdArray* ids);
};
