/*
 * Turns the three helper curves into polygons at the current drawing sag on every call, then draws
 * the hot point and, when asked, the polygons.
 */
#include "HotPointOffsetCurveAngleParam.h"

bool HotPointOffsetCurveAngleParam::GDIDrawing(const ComponentDrawContext& context, bool flag, GkCartPoint3D& point,
                                               unsigned mode) {
  D3Draw& draw = context.D3Draw();
  // Flushed even when a curve is absent, so a removed curve leaves nothing of the previous drawing
  // behind.
  m_arcPolygon.Flush();
  m_zeroPolygon.Flush();
  m_armPolygon.Flush();
  GkStepData step;
  step.stepType = 1;
  step.sag = draw.GetDrawData().GetDrawSag3D();
  step.progress = nullptr;
  if (m_zeroLine)
    CalculatePolygon(*m_zeroLine, m_zeroPolygon, step);
  if (m_angleArc)
    CalculatePolygon(*m_angleArc, m_arcPolygon, step);
  if (m_armLine)
    CalculatePolygon(*m_armLine, m_armPolygon, step);
  if (GetBasePoint()) {
    // On a face the circle stands for the hot point.
    if (!m_onFaceMode)
      HotPointCircleParam::GDIDrawing(context, flag, point, mode);
    GDIDrawCircle(draw);
  }
  // The helper polygons appear only with a nonzero mode or the flag set.
  if (mode != 0 || flag) {
    GDIDrawPolygon(draw, m_arcPolygon);
    GDIDrawPolygon(draw, m_zeroPolygon);
    GDIDrawPolygon(draw, m_armPolygon);
  }
  return true;
}
