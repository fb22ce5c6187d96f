/*
 * Acts as the engine's drawing context: entities that draw themselves call these methods, and the
 * calls become curves, faces and colourings in the target document. A world draw object joins the
 * traits, which hold the current layer, colour, weight and line style, with the geometry, which
 * converts points through the libtool and creates objects with those traits. Traits therefore have
 * to be set before the geometry they apply to, and the layer before values that refer to it.
 * Emit2DCurve serves the 2D import, Emit3DCurve and Emit3DObject the 3D one; some primitives are
 * drawn in 2D alone.
 */
#include "ACADRead/GiWorldDrawDumper.h"

#include "ACADRead/COL_ACAD.h"
#include "ACADRead/OpenForRead.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/WrapltDimProps.h"
#include "ACADRead/acadObj1.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"
#include "ImpParam.h"

#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Base/GiDrawable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Gi/GiClipBoundary.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven3d/DXFEntities.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <tvapi/IBoundariesObject.h>

#include <cmath>
#include <gmk/GkPolyCurve.h>

#include <memory>

#include <algorithm>
#include <exception>

namespace {

// Longest line style name that setColor passes on; longer ones are cut at the end.
constexpr std::size_t kStyleNameLength = 127;

}  // namespace

OdGiSubEntityTraitsDumper::OdGiSubEntityTraitsDumper(ACADIFC_GetData& data) : ifcGetData(data) {}

// A style of the local kind also switches the libtool flag on, which Emit2DCurve passes along with
// the id; other kinds leave the flag as it was.
void OdGiSubEntityTraitsDumper::SetCurrentStyleId(const WsStyleId& styleId) {
  id_current = styleId;
  if (styleId.GetKind() == WsStyleId::cs_local)
    m_bLibtoolStyle = true;
}

// Puts the colour into a style name so that recoloured styles get names of their own. The lowest
// byte is written first: 0x0000FF becomes "RGB_255_0_0_", and "Line" becomes "LineRGB_255_0_0_". A
// colour already in the name is replaced, not added to: "A_RGB_1_2_3_SC2" becomes
// "A_RGB_255_0_0_SC2".
std::wstring OdGiSubEntityTraitsDumper::StyleNameWithColor(const std::wstring& name, uint32_t rgb) {
  const std::wstring text = L"RGB_" + std::to_wstring(rgb & 0xFF) + L"_" + std::to_wstring((rgb >> 8) & 0xFF) + L"_" +
                            std::to_wstring((rgb >> 16) & 0xFF) + L"_";
  const std::size_t colorPos = name.find(L"RGB");
  if (colorPos == std::wstring::npos)
    return name + text;
  std::size_t pos = name.find(L"SC");
  if (pos == std::wstring::npos)
    pos = name.find(L"THIC");
  if (pos == std::wstring::npos)
    pos = name.size() - 1;
  // A scale or thickness mark standing before the colour is kept by the first substr, and what
  // follows the colour goes: "SC2_RGB_1_2_3_" becomes "SC2_RGB_255_0_0_".
  const std::size_t end = pos < colorPos ? name.size() : pos;
  return name.substr(0, colorPos) + text + name.substr(end);
}

// Switches to a variant of the current line style in the given colour index. When the current
// style cannot be read, neither the style nor the stored colours change.
void OdGiSubEntityTraitsDumper::setColor(unsigned short color) {
  SLWrapperLT* libtool = ifcGetData.GetLibtool();
  if (!libtool)
    return;
  CurveStyleProp prop;
  prop.m_color = 0xFFFFFFFF;
  if (!libtool->GetCurveStyleParam(prop, id_current.value))
    return;
  // The layer's and the block's colours are resolved first and handed over, as the index may refer
  // to either instead of naming a colour.
  const uint32_t rgb = GetWinColor(color, int(GetWinColor(m_aciLayer, 0, 0)), int(GetWinColor(m_aciBlock, 0, 0)));
  // A style that has the colour already is kept. Otherwise a copy with the new colour and name is
  // added, and the current id moves to it only if a positive number comes back.
  if (rgb != prop.m_color) {
    prop.m_name = StyleNameWithColor(prop.m_name, rgb).substr(0, kStyleNameLength);
    prop.m_color = rgb;
    const int32_t number = libtool->AddCurveStyle(prop, false);
    if (number > 0)
      id_current = WsStyleId(uint16_t(number));
  }
  m_aciColor = color;
  m_rgbColor = rgb;
  // Index 0 means by block and 256 by layer. The block is resolved first, so a block colour that
  // is itself 256 goes on to the layer: 0 becomes 256, then the layer's index.
  if (m_aciColor == 0) {
    m_aciColor = m_aciBlock;
    m_rgbColor = m_rgbBlock;
  }
  if (m_aciColor == 256) {
    m_aciColor = m_aciLayer;
    m_rgbColor = m_rgbLayer;
  }
}

// Updates the stored colours but not the current line style, unlike setColor; the next setLineType
// passes m_rgbColor on. The RGB values are worked out only once a valid layer is known, so
// setLayer has to come first.
void OdGiSubEntityTraitsDumper::setTrueColor(const QVCmEntityColor& color) {
  if (m_layerId.isValid())
    GetColors<QVCmEntityColor>(color, m_layerId, m_rgbColor, m_rgbLayer, m_rgbBlock);
  m_aciColor = uint16_t(color.colorIndex());
  if (m_aciColor == 0)
    m_aciColor = m_aciBlock;
  if (m_aciColor == 256)
    m_aciColor = m_aciLayer;
}

// Stores what by-layer values later resolve to: weight, colour index, line type, RGB and the name
// that new objects are filed under. A null id or a record that cannot be opened leaves those
// values from the previous layer in force.
void OdGiSubEntityTraitsDumper::setLayer(QVDbObjectId layerId) {
  if (layerId.isNull())
    return;
  const OdDbObjectId id = WrapHelper::ToOd(layerId);
  if (id.isValid())
    m_layerId = id;
  OdDbObjectPtr object = OpenForRead(id);
  auto* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get());
  if (!layer)
    return;
  // Kept as the raw code, which may be negative; setLineWeight turns it into millimetres.
  lineWeightByLayer = int32_t(layer->lineWeight());
  m_aciLayer = uint16_t(layer->colorIndex());
  lineTypeBylayerId = layer->linetypeObjectId();
  unsigned rgb = 0;
  // Asked through a local variable, so a failed lookup leaves the previous layer RGB standing.
  if (GetLayerColor(m_layerId, rgb))
    m_rgbLayer = rgb;
  objLayerName_current = layer->getName();
}

// Derives the current style from the line type together with the colour, scale and weight in force
// now. A later setTrueColor or setLineWeight does not reach id_current until this is called again.
void OdGiSubEntityTraitsDumper::setLineType(QVDbObjectId linetypeId) {
  if (linetypeId.isNull())
    return;
  const OdDbObjectId id = WrapHelper::ToOd(linetypeId);
  OdDbObjectPtr object = OpenForRead(id);
  auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get());
  if (!record)
    return;
  // The ByLayer record is a placeholder without a pattern of its own, so the line type that
  // setLayer stored takes its place.
  const OdDbObjectId used = record->getName() == OdString(L"ByLayer") ? lineTypeBylayerId : id;
  id_current = ifcGetData.GetId(used, int(m_rgbColor), linetypeScale_current, lineWeight_current, m_bLibtoolStyle);
}

// Turns the engine's weight, in hundredths of a millimetre, into millimetres: 25 becomes 0.25.
// Negative values are codes: -1 takes the layer's weight, -2 (by block) keeps the current one, and
// -3 is the default, 0.18 here. A layer weight of -3 gives 0.18 as well.
void OdGiSubEntityTraitsDumper::setLineWeight(QVDB::LineWeight lw) {
  const int weight = int(lw);
  if (weight == -2)
    return;
  if (weight == -3)
    lineWeight_current = 0.18;
  else if (weight == -1)
    lineWeight_current = lineWeightByLayer == -3 ? 0.18 : lineWeightByLayer * 0.01;
  else
    lineWeight_current = weight * 0.01;
}

QVCmEntityColor OdGiSubEntityTraitsDumper::trueColor() const {
  QVCmEntityColor color;
  color.setRGB(0, 0, 0);
  return color;
}

// Null without a database, and also when the wrapped engine object is of another type.
QVDbDatabase* OdGiContextDumper::database() const {
  return m_pDb ? dynamic_cast<QVDbDatabase*>(m_pDb->engineObject()) : nullptr;
}

// The traits are shared by reference with the world draw object, so changes the engine makes there
// show in the next primitive. The libtool is taken once and may be null, which is why the drawing
// methods test it.
OdGiWorldGeometryDumper::OdGiWorldGeometryDumper(ACADIFC_Tuning& tun, ACADIFC_AcadReading& reading,
                                                 ACADIFC_GetData& data, OdGiSubEntityTraitsDumper& traits)
    : tuning(tun), ifcGetData(data), acadReading(reading), libtool(data.GetLibtool()), subEntDump(traits) {}

OdGiWorldGeometryDumper::~OdGiWorldGeometryDumper() { ptrClipGroup.reset(); }

// Draws a nested drawable through the same context. Its attributes are set first, so that the
// geometry from worldDraw meets the right layer and style; without an owner from Set there is
// nothing to draw into.
bool OdGiWorldGeometryDumper::draw(QVGiDrawable* drawable) {
  if (drawable && m_pOwner) {
    drawable->setAttributes(&subEntDump);
    drawable->worldDraw(m_pOwner);
  }
  return true;
}

void OdGiWorldGeometryDumper::getModelToWorldTransform(QVGeMatrix3d& matrix) const {
  matrix = QVGeMatrix3d::kIdentity;
}

void OdGiWorldGeometryDumper::getWorldToModelTransform(QVGeMatrix3d& matrix) const {
  matrix = QVGeMatrix3d::kIdentity;
}

// Adds a matrix to the libtool's stack, where it stays until popModelTransform; each push needs
// its pop, or later geometry is displaced.
bool OdGiWorldGeometryDumper::pushModelTransform(const QVGeMatrix3d& matrix) {
  if (libtool)
    libtool->AddMtrWLT(libtool->ConvertMatrix3D(matrix));
  return true;
}

bool OdGiWorldGeometryDumper::pushModelTransform(const QVGeVector3d& normal) {
  return pushModelTransform(QVGeMatrix3d::planeToWorld(normal));
}

bool OdGiWorldGeometryDumper::popModelTransform() {
  if (libtool)
    libtool->DelMtrWLT();
  return true;
}

// Opens a group that gathers what is drawn until popClipBoundary. The boundary is reduced to its
// bounding rectangle: points (0, 0), (4, 1) and (2, 5) give 0 to 4 by 0 to 5. A null boundary
// leaves the rectangle empty, and then nothing is cut.
bool OdGiWorldGeometryDumper::pushClipBoundary(QVGiClipBoundary* boundary) {
  clipBounderyRect.SetEmpty();
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  if (group != ptrClipGroup)
    ptrClipGroup = group;
  if (boundary)
    for (unsigned i = 0; i < boundary->m_Points.size(); ++i) {
      const QVGePoint2d& p = boundary->m_Points[i];
      clipBounderyRect.left = std::min(clipBounderyRect.left, p.x);
      clipBounderyRect.bottom = std::min(clipBounderyRect.bottom, p.y);
      clipBounderyRect.right = std::max(clipBounderyRect.right, p.x);
      clipBounderyRect.top = std::max(clipBounderyRect.top, p.y);
    }
  return true;
}

// Ends the gathering group, then cuts its content with a rectangular frame. The first group has to
// be ended before the second is opened, or the frame would be gathered along with the drawing it
// is meant to cut.
bool OdGiWorldGeometryDumper::popClipBoundary() {
  if (ptrClipGroup)
    SLWrapperLT::EndGroupWLT(ptrClipGroup);
  if (ptrClipGroup && !clipBounderyRect.IsEmpty()) {
    tvapi::IDrawingGroupPtr region = LibFunc::Group(true);
    auto* frame = new GkPolyline;
    frame->AddPoint(GkCartPoint(clipBounderyRect.left, clipBounderyRect.bottom));
    frame->AddPoint(GkCartPoint(clipBounderyRect.left, clipBounderyRect.top));
    frame->AddPoint(GkCartPoint(clipBounderyRect.right, clipBounderyRect.top));
    frame->AddPoint(GkCartPoint(clipBounderyRect.right, clipBounderyRect.bottom));
    frame->SetClosed(true);
    SLWrapperLT::CreateCurve2D(frame, 1, false);
    if (region) {
      // The frame's group is closed before ClearRegion uses it as the region.
      region->Close();
      LibCECoreFunc::ClearRegion(ptrClipGroup, region, false);
      // The helper groups are queued with the dispatcher rather than deleted on the spot; its
      // DeletTmpObjs call clears them away.
      LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(region);
    }
  }
  if (ptrClipGroup) {
    SLWrapperLT::ClearGroupWLT(ptrClipGroup);
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(ptrClipGroup);
  }
  // Forgetting group and rectangle makes a further pop without a push do nothing.
  ptrClipGroup.reset();
  clipBounderyRect.SetEmpty();
  return true;
}

OdGiWorldDrawDumper::OdGiWorldDrawDumper(ACADIFC_Tuning& tun, ACADIFC_AcadReading& reading, ACADIFC_GetData& data)
    : m_Traits(data), m_WdGeom(tun, reading, data, m_Traits) {
  // Gives the geometry its way back to this context, which draw needs to pass on to nested
  // drawables.
  m_WdGeom.Set(this);
}

// The engine's getter is const, yet callers set traits through the result, hence the cast; the
// same holds for geometry below.
QVGiSubEntityTraits& OdGiWorldDrawDumper::subEntityTraits() const {
  return const_cast<OdGiSubEntityTraitsDumper&>(m_Traits);
}

QVGiWorldGeometry& OdGiWorldDrawDumper::geometry() const {
  return const_cast<OdGiWorldGeometryDumper&>(m_WdGeom);
}

// Creates one curve on the sheet in the current line style and files it under the layer name that
// setLayer stored. The transform flag tells the libtool whether to apply its matrix, so callers
// convert their points without it. A curve that yields no object is passed over.
void OdGiWorldGeometryDumper::Emit2DCurve(const GkCurve3D& curve, bool transform) {
  if (!libtool)
    return;
  tvapi::IAPIObjectPtr made =
      libtool->GetMapAndSetToModel2DCurve(curve, subEntDump.id_current.value, transform, subEntDump.IsLibtoolStyle());
  if (made)
    acadReading.SetLayerForObject(made, subEntDump.objLayerName_current);
}

#ifndef QV_ODA_BUILD
// Passes the wrapping of the engine polyline as a function, so that the wrapper object is made
// only when DrawPline needs an entity for the converter.
bool OdGiWorldGeometryDumper::pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegs) {
  DrawPline(
      polyline,
      [&polyline]() -> OdDbEntity* { return Memory::alloc<OdDbPolyline>(const_cast<QVDbPolyline*>(&polyline)); },
      fromIndex, numSegs);
  return true;
}
#endif

// Draws a run of polyline segments in 2D import, either by handing the polyline to its bound
// converter or segment by segment as lines and arcs. In 3D import it does nothing.
void OdGiWorldGeometryDumper::DrawPline(const QVDbPolyline& polyline,
                                        const std::function<OdDbEntity*()>& entityBehind, unsigned fromIndex,
                                        unsigned numSegs) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings || settings->GetReadingTo3D() || !libtool)
    return;
  const unsigned vertices = polyline.numVerts();
  // A closed polyline has one more segment, back to the start: 4 vertices give 4 segments closed
  // and 3 open. No vertices is tested first, as 0 - 1 would wrap round in unsigned arithmetic.
  const unsigned segments = vertices == 0 ? 0 : (polyline.isClosed() ? vertices : vertices - 1);
  // The count is how many to draw, not where to stop.
  const unsigned long long end =
      numSegs == 0 ? segments : std::min<unsigned long long>(segments, 0ull + fromIndex + numSegs);
  // With 10 segments, fromIndex 2 and numSegs 3, end is 5 and segments 2, 3 and 4 are drawn;
  // numSegs 0 runs to the last one. The sum is taken in 64 bits, so a huge count cannot wrap
  // round.
  if (fromIndex >= end)
    return;
  if (tuning.GetModifyPolyLineFlag() != 0) {
    // Wide polylines become colourings or hatches: the polyline's own
    // converter makes it whole, once.
    OdDbEntity* entity = entityBehind ? entityBehind() : nullptr;
    const QVRxClass* protocol = OdDbEntity_Dumper::desc();
    // Finds the converter that Dumpers::addXs bound to the entity's class. Without an entity, a
    // registered protocol or a bound converter, the segments are drawn one by one below.
    auto* converter = entity && protocol ? dynamic_cast<OdDbEntity_Dumper*>(entity->queryX(protocol)) : nullptr;
    if (converter) {
      // Init hands over the services the converter works with and so precedes SetToModel.
      converter->Init(&ifcGetData, &tuning, &acadReading);
      converter->SetToModel(*entity, subEntDump.m_transform);
      return;
    }
  }
  for (unsigned index = fromIndex; index < end; ++index) {
    switch (polyline.segType(index)) {
      case QVDbPolyline::kLine: {
        QVGeLineSeg3d line;
        // A segment whose geometry cannot be read is left out; the others are still drawn.
        if (polyline.getLineSegAt(index, line) != QVDB::eOk)
          break;
        // Converted without the current matrix, which Emit2DCurve applies if the traits ask for
        // it; converting with it here would apply it twice.
        GkLineSegment3D segment(libtool->ConvertPoint3D(line.startPoint(), false),
                                libtool->ConvertPoint3D(line.endPoint(), false));
        Emit2DCurve(segment, subEntDump.m_transform);
        break;
      }
      case QVDbPolyline::kArc: {
        QVGeCircArc3d arc;
        if (polyline.getArcSegAt(index, arc) != QVDB::eOk)
          break;
        // The middle point is the centre here, as abp_ByCentre says. Create may give null, and the
        // arc is freed at the end of the case, since Emit2DCurve takes it by reference.
        std::unique_ptr<GkArc3D> made(GkArc3D::Create(libtool->ConvertPoint3D(arc.startPoint(), false),
                                                      libtool->ConvertPoint3D(arc.center(), false),
                                                      libtool->ConvertPoint3D(arc.endPoint(), false), abp_ByCentre));
        if (made)
          Emit2DCurve(*made, subEntDump.m_transform);
        break;
      }
      default:
        break;
    }
  }
}

namespace {

// 2D import only.
bool drawing2D() {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  // Without settings the answer is false as well, so the callers draw nothing.
  return settings && !settings->GetReadingTo3D();
}

// A sweep near 0 or a full turn becomes 0; others are brought into
// [0, 2*pi].
double normalSweep(double sweep) {
  // A full turn of 2*pi becomes 0, and 5*pi/2 becomes pi/2. Comparing with a tolerance catches
  // full turns that rounding has left slightly short or long.
  const double eps = Math::AngleEps;
  if (std::fabs(sweep) < eps || std::fabs(sweep - Math::PI2) < eps)
    return 0;
  while (sweep > Math::PI2)
    sweep -= Math::PI2;
  while (sweep < 0)
    sweep += Math::PI2;
  return sweep;
}

}  // namespace

// Builds a full circle in the plane given by centre and normal. In 3D import, or without a
// libtool, nothing is drawn, and true is returned all the same.
bool OdGiWorldGeometryDumper::circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) {
  if (!libtool || !drawing2D())
    return true;
  const GkPlacement3D placement(libtool->ConvertPoint3D(center, false), libtool->ConvertVector3D(normal, false));
  const GkArc3D full(placement, radius, radius, Math::PI2);
  Emit2DCurve(full, subEntDump.m_transform);
  return true;
}

// The three points lie on the circle itself, hence abp_Through; when no circle comes of them,
// nothing is drawn.
bool OdGiWorldGeometryDumper::circle(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  if (!libtool || !drawing2D())
    return true;
  std::unique_ptr<GkArc3D> made(GkArc3D::Create(libtool->ConvertPoint3D(p1, false),
                                                libtool->ConvertPoint3D(p2, false),
                                                libtool->ConvertPoint3D(p3, false), abp_Through));
  if (made)
    Emit2DCurve(*made, subEntDump.m_transform);
  return true;
}

// Cuts the arc out of a full circle and, unlike circle, also serves 3D import. The arc type is
// ignored: only the curve is made, without chord or sector.
bool OdGiWorldGeometryDumper::circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                                          const QVGeVector3d& startVector, double sweepAngle, QVGiArcType) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!libtool || !settings)
    return true;
  // The start vector becomes the placement's x axis, so angle 0 lies at the arc's start and the
  // arc runs from 0 to the sweep.
  const GkPlacement3D placement(libtool->ConvertPoint3D(center, false), libtool->ConvertVector3D(normal, false),
                                libtool->ConvertVector3D(startVector, false), false);
  const GkArc3D full(placement, radius, radius, Math::PI2);
  GkArc3D arc(full, 0, normalSweep(sweepAngle), 1, GkDimAccuracy::threeDimAcc);
  if (settings->GetReadingTo3D()) {
    Emit3DCurve(arc);
  } else {
    Emit2DCurve(arc, subEntDump.m_transform);
  }
  return true;
}

// Takes start, a point on the arc and end, and sends the arc to the 3D or the 2D side as the
// settings ask.
bool OdGiWorldGeometryDumper::circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end,
                                          QVGiArcType) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!libtool || !settings)
    return true;
  std::unique_ptr<GkArc3D> made(GkArc3D::Create(libtool->ConvertPoint3D(start, false),
                                                libtool->ConvertPoint3D(point, false),
                                                libtool->ConvertPoint3D(end, false), abp_Through, false));
  if (made && settings->GetReadingTo3D()) {
    Emit3DCurve(*made);
  } else if (made) {
    Emit2DCurve(*made, subEntDump.m_transform);
  }
  return true;
}

// Draws an open chain of points, as one 3D object in the current colour or as one 2D curve in the
// current line style. Null points or fewer than two vertices give nothing.
bool OdGiWorldGeometryDumper::polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal,
                                       long) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!libtool || !settings)
    return true;
  // The vertices are world points: in 3D only what holds the entity (its
  // blocks) moves them, as the back end takes objects where they stand.
  const bool to3D = settings->GetReadingTo3D();
  // The test matches the one before popModelTransform below; the two have to stay alike, or the
  // matrix stack gets out of step.
  if (normal && !to3D)
    pushModelTransform(*normal);
  SArray<GkCartPoint3D> vertices;
  // In 3D the matrix is applied to the points here, because Emit3DObject takes no transform flag;
  // in 2D it is left to Emit2DCurve.
  for (unsigned i = 0; points && i < count; ++i)
    vertices.Add(libtool->ConvertPoint3D(points[i], to3D && subEntDump.m_transform));
  if (vertices.size() >= 2) {
    GkPolyline3D polyline(vertices);
    if (to3D) {
      DXFCurve3D object(polyline);
      Emit3DObject(object, subEntDump.m_rgbColor);
    } else {
      Emit2DCurve(polyline, subEntDump.m_transform);
    }
  }
  if (normal && !to3D)
    popModelTransform();
  return true;
}

// In 3D makes a face in the current colour; in 2D makes a closed outline, used as the boundary of
// a colouring when the traits ask for filling.
bool OdGiWorldGeometryDumper::polygon(unsigned count, const QVGePoint3d* points) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (settings && settings->GetReadingTo3D()) {
    // A face needs three corners, so smaller counts are dropped, whereas the 2D branch refuses
    // only an empty list.
    if (!libtool || !points || count < 3)
      return true;
    SArray<GkCartPoint3D> corners;
    // The corners get the matrix during conversion, as a face is sent on without a transform flag.
    for (unsigned i = 0; i < count; ++i)
      corners.Add(libtool->ConvertPoint3D(points[i], subEntDump.m_transform));
    DXFFace face(corners);
    Emit3DObject(face, subEntDump.m_rgbColor);
    return true;
  }
  if (!libtool || !drawing2D() || !points || count == 0)
    return true;
  SArray<GkCartPoint3D> vertices;
  for (unsigned i = 0; i < count; ++i)
    vertices.Add(libtool->ConvertPoint3D(points[i], false));
  // Only the fill-always setting gives a colouring; otherwise the pointer stays empty and the
  // outline alone is the result.
  const bool fill = subEntDump.FillType() == kQVGiFillAlways;
  tvapi::IColouringPtr colouring = fill ? LibFunc::Colouring(subEntDump.m_rgbColor) : tvapi::IColouringPtr();
  tvapi::IAPIObjectPtr boundary = libtool->GetMapAndSetToModel2DCurve(
      GkPolyline3D(vertices, true), subEntDump.id_current.value, subEntDump.m_transform, subEntDump.IsLibtoolStyle());
  tvapi::IAPIObjectPtr result = boundary;
  if (colouring) {
    LibFunc::Doc2DDispatcher& dispatcher = LibFunc::Doc2DDispatcher::GetDocDisp();
    dispatcher.AddObjToDelete(tvapi::ITarvenAPIObjectPtr(boundary));
    tvapi::IBoundariesObjectPtr bounded{colouring};
    tvapi::IDrawingObjectPtr edge{boundary};
    bool made = false;
    // The colouring counts as made only when it has accepted the outline as its boundary and
    // Update has succeeded; if either fails, it is queued for deletion.
    if (bounded && edge && bounded->SetBoundaries({edge}, false)) {
      tvapi::IDrawingObjectPtr drawn{colouring};
      made = drawn && drawn->Update();
    }
    if (made)
      result = tvapi::IAPIObjectPtr(colouring);
    else
      dispatcher.AddObjToDelete(tvapi::ITarvenAPIObjectPtr(colouring));
  }
  if (result)
    acadReading.SetLayerForObject(result, subEntDump.objLayerName_current);
  return true;
}
