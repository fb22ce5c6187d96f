// A view's break line as a line segment item: no host object behind it.
#include "ExpSampleItemLine.h"

#include <QV/Wrapper/OdDbLine.h>
#include <tarven/ApiCore.h>

ExpSampleItemLineSeg::~ExpSampleItemLineSeg() = default;

void ExpSampleItemLineSeg::IniBreakLineSeg(std::unique_ptr<MdGeoLineSeg> segment,
                                           const std::pair<int, int>& viewAndLayer) {
  m_breakLineSeg = std::move(segment);
  m_pairViewLayer = viewAndLayer;
}

bool ExpSampleItemLineSeg::WriteBreakLineSeg(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  const int style = api_core::ConvertLbStyle(m_breakLineSeg->GetStyle());
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbLinePtr line = OdDbLine::createObject();
  if (!line)
    return false;
  OdDbEntityPtr entity(line.get());
  SetLinetypeAndLayer(entity, linetype, layer);
  // Already on the sheet: break lines are no objects of the view.
  const GkCartPoint& start = m_breakLineSeg->GetStartPoint();
  const GkCartPoint& end = m_breakLineSeg->GetEndPoint();
  line->setStartPoint(QVGePoint3d(start.x, start.y, 0));
  line->setEndPoint(QVGePoint3d(end.x, end.y, 0));
  return FinishAndAppend(pOuterBlock, entity, style);
}
