/*
 * Implements draggable hot points and the helpers that tie them to generative dimensions. A hot
 * point holds an optional base point; the circle variant turns a drag of that point about its axis
 * into a new parameter value. Drawing and selection calls append to the draw object's log, and
 * several dimension helpers append to the core call log. Type records link each class to its
 * parent record.
 */
#include <tarven3d/core/D3Draw.h>
#include <tarven3d/core/GenerativeDimensionsOwner.h>
#include <tarven3d/core/HotPointParam.h>

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

void GDIDrawPolygon(D3Draw& draw, const GkFloatPolygon3D& polygon) {
  draw.Log().push_back("polygon " + std::to_string(polygon.Count()));
}

const HotPointTypeRecord& HotPointParam::Type() {
  static const HotPointTypeRecord record{"HotPointParam", nullptr};
  return record;
}

const HotPointTypeRecord& HotPointVectorParam::Type() {
  static const HotPointTypeRecord record{"HotPointVectorParam", &HotPointParam::Type()};
  return record;
}

const HotPointTypeRecord& HotPointPlacementParam::Type() {
  static const HotPointTypeRecord record{"HotPointPlacementParam", &HotPointVectorParam::Type()};
  return record;
}

const HotPointTypeRecord& ArrowHeadPointParam::Type() {
  static const HotPointTypeRecord record{"ArrowHeadPointParam", &HotPointVectorParam::Type()};
  return record;
}

const HotPointTypeRecord& HotPointCircleParam::Type() {
  // The chain from here runs through the arrow head, vector and plain hot point records and ends
  // at null.
  static const HotPointTypeRecord record{"HotPointCircleParam", &ArrowHeadPointParam::Type()};
  return record;
}

void HotPointParam::SetBasePoint(const GkCartPoint3D* point) {
  if (point)
    m_base = *point;
  else
    m_base.reset();
}

bool HotPointParam::GDIDrawing(const ComponentDrawContext& context, bool, GkCartPoint3D&, unsigned) {
  context.D3Draw().Log().push_back("point");
  return true;
}

bool HotPointParam::Selection(GkCartPoint3D&, D3Draw& draw) {
  draw.Log().push_back("selection");
  return false;
}

// Rounds to whole multiples of the step counted from zero, not from the starting value: 37 with
// step 15 gives 30. A zero or negative step leaves the value as it is.
void HotPointParam::AllowDiskrete(double, double& value, double step) {
  if (step > 0)
    value = std::round(value / step) * step;
}

bool ArrowHeadPointParam::Selection(GkCartPoint3D&, D3Draw& draw) {
  draw.Log().push_back("arrow-selection");
  return true;
}

// Measures the angle between the base point before and after the drag, as seen along the axis, and
// adds it to the parameter. Returns true only if the stored value changed.
bool HotPointCircleParam::SetHotPoint(const GkVector3D& drag, double step, VarDouble& parameter, double lower,
                                      double upper, bool) {
  const GkCartPoint3D* base = GetBasePoint();
  if (!base)
    return false;
  const GkVector3D& axis = m_axis.GetDirection();
  // Removes the part of a vector along the axis. This gives a perpendicular remainder only if the
  // axis direction has unit length.
  const auto across = [&](const GkVector3D& v) { return v - axis * v.Dot(axis); };
  const GkVector3D from = across(*base - m_axis.GetOrigin());
  const GkVector3D to = across(*base + drag - m_axis.GetOrigin());
  // A point on the axis has no direction around it, so no angle can be taken.
  if (from.Length() < Math::lengthEpsilon || to.Length() < Math::lengthEpsilon)
    return false;
  // The signed angle lies within half a turn either way, so a longer drag round the axis comes out
  // as the shorter turn.
  const double turn = std::atan2(axis.Dot(from.Cross(to)), from.Dot(to)) * Math::RADDEG;
  // With a value of 30, a quarter turn gives 120; limits of 0 to 90 cut it to 90, and a step of 15
  // keeps 90. The lower limit must not exceed the upper one.
  double value = std::clamp(parameter.GetValue() + turn, lower, upper);
  AllowDiskrete(parameter.GetValue(), value, step);
  const double before = parameter.GetValue();
  parameter.SetValue(value);
  // Reads the parameter back, so the answer reflects what SetValue really stored.
  return parameter.GetValue() != before;
}

bool HotPointCircleParam::GDIDrawing(const ComponentDrawContext& context, bool, GkCartPoint3D&, unsigned) {
  context.D3Draw().Log().push_back("circle-point");
  return true;
}

void HotPointCircleParam::GDIDrawCircle(D3Draw& draw) { draw.Log().push_back("circle"); }

void AttachGnrRadialDimension(SFDPArray<GenerativeDimensionDescriptor>& descriptors, HotPointParam* hotPoint,
                              int ident) {
  descriptors.Add(new GenerativeDimensionDescriptor(GenerativeDimensionDescriptor::Radial, ident, 0, hotPoint));
}

void AttachGnrAngularDimension(SFDPArray<GenerativeDimensionDescriptor>& descriptors, HotPointParam* hotPoint,
                               int ident, int type) {
  descriptors.Add(new GenerativeDimensionDescriptor(GenerativeDimensionDescriptor::Angular, ident, type, hotPoint));
}

// The first descriptor with the ident wins and null entries are passed over. Null can mean no
// match or a match that has no dimension.
IfSomething* FindGnrDimension(const SFDPArray<GenerativeDimensionDescriptor>& descriptors, int ident) {
  for (const GenerativeDimensionDescriptor* d : descriptors)
    if (d && d->ident == ident)
      return d->dimension;
  return nullptr;
}

void InvertAngularGnrDimensionPoints(const GkCartPoint3D&, GkCartPoint3D&, GkCartPoint3D&) {}

// The angle is in radians and its sign is ignored: 4.0 gives 1, while -3.0 and exactly PI give 0.
int CalcAngularGnrDimensionType(double angle) { return std::fabs(angle) > Math::PI ? 1 : 0; }

void UpdateDimensionVar(const SFDPArray<PartObject>&, int ident, VarParameter& parameter) {
  CoreCallLog().push_back("UpdateDimensionVar " + std::to_string(ident) + " " +
                          std::to_string(parameter.GetCaptionId()));
}

void GenerativeDimensionsOwner::CreateDimensionsByHotPoints(IfUniqueName*,
                                                            SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                                            const RPArray<HotPointParam>&) {
  CoreCallLog().push_back("CreateDimensionsByHotPoints " + std::to_string(descriptors.Count()));
}

void RecordingCircularDimension::SetArc(const GkArc3D& arc) {
  radius = arc.GetRadius1();
  log.push_back("arc");
}
