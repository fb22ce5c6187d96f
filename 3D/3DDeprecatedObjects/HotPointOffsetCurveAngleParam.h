// Hot point 2 of the offset curve: on a circle about the path's tangent, it
// drags the offset angle and shows the unturned direction, the arc of the
// angle (a full circle on a face) and the arm to itself.
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/HotPointParam.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkFloatPolygon3D.h>

#include <memory>

class LEGACY3D_API HotPointOffsetCurveAngleParam : public HotPointCircleParam {
 public:
  HotPointOffsetCurveAngleParam(int ident, IfComponent& first, IfComponent& second, HtType type)
      : HotPointCircleParam(ident, first, second, type) {}

  int GetKindCode() const override { return 0; }
  void Reset() override {}
  int GetPointCount() const override { return 2; }
  bool GDIDrawing(const ComponentDrawContext& context, bool flag, GkCartPoint3D& point, unsigned mode) override;
  bool Selection(GkCartPoint3D& point, D3Draw& draw) override { return ArrowHeadPointParam::Selection(point, draw); }
  int GetGroupCode() const override { return 0; }
  // The host treats the angle hot point as a plain hot point.
  const HotPointTypeRecord& GetTypeRecord() const override { return HotPointParam::Type(); }
  bool IsShownWhileDragged() const override { return true; }

  const GkCurve3D* ZeroLine() const { return m_zeroLine.get(); }
  const GkCurve3D* AngleArc() const { return m_angleArc.get(); }
  const GkCurve3D* ArmLine() const { return m_armLine.get(); }
  bool OnFaceMode() const { return m_onFaceMode; }
  // Each replaces (and deletes) the curve held; null removes it.
  void SetZeroLine(GkCurve3D* line) { m_zeroLine.reset(line); }
  void SetAngleArc(GkCurve3D* arc) { m_angleArc.reset(arc); }
  void SetArmLine(GkCurve3D* line) { m_armLine.reset(line); }
  void SetOnFaceMode(bool onFace) { m_onFaceMode = onFace; }

 private:
  std::unique_ptr<GkCurve3D> m_zeroLine;
  std::unique_ptr<GkCurve3D> m_angleArc;
  std::unique_ptr<GkCurve3D> m_armLine;
  GkFloatPolygon3D m_arcPolygon;
  GkFloatPolygon3D m_zeroPolygon;
  GkFloatPolygon3D m_armPolygon;
  bool m_onFaceMode = false;
};
