/*
 * Writes straight host objects: a segment as a LINE between its two ends, an endless line as an
 * XLINE with a base point and a direction. Both take the position through the breaks of the
 * owner's view before the entity is filled and appended.
 */
#include "ExpSampleItemLine.h"

#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbXline.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>
#include <gmk/GkPoint.h>

bool ExpSampleItemLineSeg::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  // Comes first because a break line has no host object, and the cast below would fail.
  if (m_breakLineSeg)
    return WriteBreakLineSeg(pDb, pOuterBlock);
  tvapi::ILineSegmentPtr segment{m_obj};
  if (!segment)
    return false;
  const tvapi::IViewPtr view = BrokenOwnerView();
  const int style = segment->GetStyle();
  OdDbObjectId linetype, layer;
  // Settled before the entity is created, so a failure leaves no entity behind.
  if (!GetLinetypeAndLayer(pDb, style, linetype, layer))
    return false;
  OdDbLinePtr line = OdDbLine::createObject();
  if (!line)
    return false;
  OdDbEntityPtr entity(line.get());
  SetLinetypeAndLayer(entity, linetype, layer);
  GkCartPoint p1(segment->GetX1(), segment->GetY1());
  GkCartPoint p2(segment->GetX2(), segment->GetY2());
  if (view) {
    view->ConvertPointByBreaks(p1.x, p1.y);
    view->ConvertPointByBreaks(p2.x, p2.y);
  }
  // Segments of a decomposed text follow the text's placement.
  p1.Transform(m_ownerTextMtr);
  // Applied after the breaks, and to both ends alike, so the segment stays in line with its text.
  p2.Transform(m_ownerTextMtr);
  line->setStartPoint(QVGePoint3d(p1.x, p1.y, 0));
  line->setEndPoint(QVGePoint3d(p2.x, p2.y, 0));
  return FinishAndAppend(pOuterBlock, entity, style);
}

bool ExpSampleItemLine::Write(OdDbDatabasePtr&, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::ILinePtr line{m_obj};
  if (!line)
    return false;
  const OdDbObjectId layer =
      m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  // Unlike a missing line type, which is not set here at all, a missing layer stops the writing.
  if (!layer.isValid())
    return false;
  OdDbXlinePtr xline = OdDbXline::createObject();
  if (!xline)
    return false;
  OdDbEntityPtr entity(xline.get());
  entity->setLayer(layer, true, false);
  double x = line->GetX(), y = line->GetY(), angle = line->GetAngle();
  if (const tvapi::IViewPtr view = BrokenOwnerView()) {
    view->ConvertPointByBreaks(x, y);
    view->ConvertAngleByBreaks(angle);
  }
  // A direction of 45 or 225 degrees gives (100, 100) below, and 135 gives (100, -100): a line
  // endless both ways needs no more.
  xline->setBasePoint(QVGePoint3d(x, y, 0));
  // The engine makes the direction a unit vector: the angle modulo 180.
  xline->setUnitDir(QVGeVector3d(100, 100 * LibFunc::TanD(angle), 0));
  // An auxiliary line: the auxiliary style's colour, no line type or weight.
  SetEntityColor(entity, api_core::ConvertLbStyle(WsStyleId(8, WsStyleId::cs_system)), true);
  return pOuterBlock && pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}
