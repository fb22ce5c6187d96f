#include "ExpSampleItemLine.h"

#include <QV/Wrapper/OdDbLine.h>
#include <gmk/GkPoint.h>

bool ExpSampleItemLineSeg::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::ILineSegmentPtr segment{m_obj};
  OdDbLinePtr line = OdDbLine::createObject();
  if (!segment || !line)
    return false;
  const tvapi::IViewPtr view = BrokenOwnerView();
  const int style = segment->GetStyle();
  OdDbEntityPtr entity(line.get());
  if (!SetLinetypeAndLayer(pDb, entity, style))
    return false;
  GkCartPoint p1(segment->GetX1(), segment->GetY1());
  GkCartPoint p2(segment->GetX2(), segment->GetY2());
  if (view) {
    view->ConvertPointByBreaks(p1.x, p1.y);
    view->ConvertPointByBreaks(p2.x, p2.y);
  }
  // Segments of a decomposed text follow the text's placement.
  p1.Transform(m_ownerTextMtr);
  p2.Transform(m_ownerTextMtr);
  line->setStartPoint(QVGePoint3d(p1.x, p1.y, 0));
  line->setEndPoint(QVGePoint3d(p2.x, p2.y, 0));
  return FinishAndAppend(pOuterBlock, entity, style);
}
