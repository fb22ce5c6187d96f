// The handlers of the proxy-graphics opcodes, one table entry per opcode.
#include "Dxf/ProxyDrawer.h"

#include "Curves/DbPolylineImpl.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DwgStream.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Gi/GiWorldDraw.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Pd = ProxyDrawer;
using Wd = QVGiWorldDraw;

// Both accessors fetch the interface anew at each call, so the handlers hold no reference into the
// draw object between records.
QVGiWorldGeometry& geo(Wd* wd) { return wd->geometry(); }
QVGiSubEntityTraits& traits(Wd* wd) { return wd->subEntityTraits(); }

void nothing(Pd*, Wd*) {}
void nothingElse(Pd*, Wd*) {}
// Serves opcodes 8, 27, 28, 35, 42 and 48 of the table. The function is marked noreturn, so the
// macro has to leave by an exception or end the program; running off the end would be undefined
// behaviour.
[[noreturn]] void notImplemented(Pd*, Wd*) { QV_NOT_IMPLEMENTED("operator()"); }

// Fields are read into variables one statement at a time, here and in the handlers below, because
// C++ leaves open the order in which call arguments are evaluated: two reads inside one call could
// swap their fields.
void extents(Pd* pd, Wd* wd) {
  QVGePoint3d points[2];
  points[0] = pd->ReadPoint3d();
  points[1] = pd->ReadPoint3d();
  static_cast<QVGiGeometry&>(geo(wd)).setExtents(static_cast<const QVGePoint3d*>(points));
}

void circle(Pd* pd, Wd* wd) {
  const QVGePoint3d center = pd->ReadPoint3d();
  const double radius = pd->ReadDouble();
  const QVGeVector3d normal = pd->ReadVector3d();
  // A normal of zero length gives the circle no plane. The payload has been read by now, so
  // leaving here drops this one primitive.
  if (normal.isZeroLength(QVGeContext::gTol))
    return;
  geo(wd).circle(center, radius, normal);
}

void circle3P(Pd* pd, Wd* wd) {
  const QVGePoint3d p1 = pd->ReadPoint3d();
  const QVGePoint3d p2 = pd->ReadPoint3d();
  const QVGePoint3d p3 = pd->ReadPoint3d();
  geo(wd).circle(p1, p2, p3);
}

void circularArc(Pd* pd, Wd* wd) {
  const QVGePoint3d center = pd->ReadPoint3d();
  const double radius = pd->ReadDouble();
  const QVGeVector3d normal = pd->ReadVector3d();
  const QVGeVector3d start = pd->ReadVector3d();
  const double sweep = pd->ReadDouble();
  const auto type = static_cast<QVGiArcType>(pd->ReadUInt32());
  geo(wd).circularArc(center, radius, normal, start, sweep, type);
}

void circularArc3P(Pd* pd, Wd* wd) {
  const QVGePoint3d p1 = pd->ReadPoint3d();
  const QVGePoint3d p2 = pd->ReadPoint3d();
  const QVGePoint3d p3 = pd->ReadPoint3d();
  const auto type = static_cast<QVGiArcType>(pd->ReadUInt32());
  geo(wd).circularArc(p1, p2, p3, type);
}

// Serves opcodes 6 and 32, which differ in a normal that follows the points under 32. The points
// may lie in storage or in the record's own buffer, so storage has to live until the draw call
// returns.
void polyline(Pd* pd, Wd* wd) {
  const std::uint32_t n = pd->ReadUInt32();
  std::vector<QVGePoint3d> storage;
  const QVGePoint3d* points = pd->ReadPoints3d(n, storage);
  if (pd->grType() == 32) {
    const QVGeVector3d normal = pd->ReadVector3d();
    geo(wd).polyline(n, points, &normal, -1);
  } else {
    geo(wd).polyline(n, points, nullptr, -1);
  }
}

void polygon(Pd* pd, Wd* wd) {
  const std::uint32_t n = pd->ReadUInt32();
  std::vector<QVGePoint3d> storage;
  const QVGePoint3d* points = pd->ReadPoints3d(n, storage);
  geo(wd).polygon(n, points);
}

void xline(Pd* pd, Wd* wd) {
  const QVGePoint3d p1 = pd->ReadPoint3d();
  // One read may stand inside the call, since p1 was read by the statement before it.
  geo(wd).xline(p1, pd->ReadPoint3d());
}

void ray(Pd* pd, Wd* wd) {
  const QVGePoint3d p1 = pd->ReadPoint3d();
  geo(wd).ray(p1, pd->ReadPoint3d());
}

void color(Pd* pd, Wd* wd) { traits(wd).setColor(static_cast<unsigned short>(pd->ReadUInt32() & 0xFFFF)); }

void layer(Pd* pd, Wd* wd) {
  const QVDbObjectId id = pd->layerIdByIndex(static_cast<int>(pd->ReadUInt32()), QVDbObjectId::kNull);
  // An index without a layer comes back as the null fallback, and the layer set before stays in
  // force.
  if (!id.isNull())
    traits(wd).setLayer(id);
}

void linetype(Pd* pd, Wd* wd) {
  // Fifteen bits are kept, so 0xFFFF and 0xFFFFFFFF both give index 32767 and the cast cannot turn
  // negative. Unlike in layer, a null id is still handed on.
  const int index = static_cast<int>(pd->ReadUInt32() & 0x7FFF);
  traits(wd).setLineType(pd->linetypeIdByIndex(index, QVDbObjectId::kNull));
}

// Read as signed, so a stored 0xFFFFFFFF arrives as marker -1 and not as 4294967295 where long has
// 64 bits.
void marker(Pd* pd, Wd* wd) { traits(wd).setSelectionMarker(static_cast<long>(pd->ReadInt32())); }

void fillType(Pd* pd, Wd* wd) { traits(wd).setFillType(static_cast<QVGiFillType>(pd->ReadUInt32())); }

void trueColor(Pd* pd, Wd* wd) {
  const std::uint32_t word = pd->ReadUInt32();
  // The top byte chooses how the rest is taken: 0xC3000007 has method 0xC3 and low sixteen bits 7.
  // A method outside the cases below leaves the current colour as it is.
  const unsigned method = word >> 24;
  switch (method) {
    case QVCmEntityColor::kByColor: {
      QVCmEntityColor c;
      c.setColor(word);
      traits(wd).setTrueColor(c);
      break;
    }
    case QVCmEntityColor::kByACI:
      traits(wd).setColor(static_cast<unsigned short>(word & 0xFFFF));
      break;
    case QVCmEntityColor::kByLayer:
    case QVCmEntityColor::kByBlock:
    case QVCmEntityColor::kForeground: {
      QVCmEntityColor c;
      c.setColorMethod(QVCmEntityColor::kByColor);
      // Just the method is passed on in this branch; the lower 24 bits of the word are dropped.
      c.setColorMethod(static_cast<QVCmEntityColor::ColorMethod>(method));
      traits(wd).setTrueColor(c);
      break;
    }
    default:
      break;
  }
}

void lineWeight(Pd* pd, Wd* wd) {
  // The low sixteen bits are taken as a signed number: 0x0000FFFF becomes -1, while 25 stays 25.
  // Without the narrowing, the first would reach the enum as 65535.
  const auto weight = static_cast<std::int16_t>(pd->ReadUInt32() & 0xFFFF);
  traits(wd).setLineWeight(static_cast<QVDB::LineWeight>(weight));
}

void linetypeScale(Pd* pd, Wd* wd) { traits(wd).setLineTypeScale(pd->ReadDouble()); }

void thickness(Pd* pd, Wd* wd) { traits(wd).setThickness(pd->ReadDouble()); }

void plotStyleName(Pd* pd, Wd* wd) {
  const auto type = static_cast<QVDB::PlotStyleNameType>(pd->ReadUInt32());
  const std::uint32_t index = pd->ReadUInt32();
  traits(wd).setPlotStyleName(type, QVDbUtils::plotstyleIdByIndex(index, pd->database()));
}

// Shared by the handlers that push a matrix. The matrix is complete before the call, so an overrun
// while reading leaves the stack alone, and the count rises after the push, so a push that throws
// is not counted. popModelTransform relies on this count.
void pushed(Pd* pd, Wd* wd, const QVGeMatrix3d& matrix) {
  geo(wd).pushModelTransform(matrix);
  ++pd->transformCount();
}

void pushModelTransform(Pd* pd, Wd* wd) { pushed(pd, wd, pd->ReadMatrix()); }

void pushNormalTransform(Pd* pd, Wd* wd) {
  geo(wd).pushModelTransform(pd->ReadVector3d());
  ++pd->transformCount();
}

void popModelTransform(Pd* pd, Wd* wd) {
  // A pop the stream did not push would take the caller's transform.
  if (pd->transformCount() <= 0)
    return;
  // The count must go down with each pop, or a later surplus pop would get past the test above.
  --pd->transformCount();
  geo(wd).popModelTransform();
}

// The payload is a byte count, that many bytes holding a polyline in DWG form, and three more
// bytes that are skipped. The bytes are copied into a block that a DWG stream can open, read into
// a temporary polyline outside the database, and drawn through the polyline's own worldDraw. The
// unique_ptr frees it on a throw as well.
void lwPolyline(Pd* pd, Wd* wd) {
  const std::uint32_t size = pd->ReadUInt32();
  const unsigned char* bytes = pd->ReadBytes(size);
  pd->ReadBytes(3);
  QVDB::BinaryData copy;
  copy.resize(size);
  if (size)
    std::memcpy(copy.data(), bytes, size);
  QVDwgStream stream;
  stream.OpenR(&copy);
  std::unique_ptr<QVDbPolyline> pline(static_cast<QVDbPolyline*>(QVDbPolyline::pseudoConstructor()));
  QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(pline.get());
  const QVDB::ErrorStatus status = impl->dwgInFieldsImpl(&stream, true);
  stream.Close();
  // This is not a ProxyOverrun, so bad polyline fields cost the one primitive and do not end the
  // draw.
  if (status != QVDB::eOk)
    throw std::runtime_error("embedded polyline");
  pline->worldDraw(wd);
}

void material(Pd* pd, Wd* wd) { traits(wd).setMaterial(pd->ReadObjectId()); }

void pushTranslation2d(Pd* pd, Wd* wd) {
  // The leading word has no use here but must be read, or the doubles after it would start four
  // bytes early. The same holds for the other pushes that begin this way.
  pd->ReadInt32();
  const double x = pd->ReadDouble();
  const double y = pd->ReadDouble();
  pushed(pd, wd, QVGeMatrix3d::translation(QVGeVector3d(x, y, 0.0)));
}

void pushScaling2d(Pd* pd, Wd* wd) {
  pd->ReadInt32();
  const double sx = pd->ReadDouble();
  const double sy = pd->ReadDouble();
  // The z factor is 1, so a 2d scaling leaves heights unchanged.
  pushed(pd, wd, QVGeMatrix3d::scaling(QVGeScale3d(sx, sy, 1.0), QVGePoint3d::kOrigin));
}

void pushIdentity(Pd* pd, Wd* wd) {
  pd->ReadInt32();
  pushed(pd, wd, QVGeMatrix3d::kIdentity);
}

// Draws n dots, each as a polyline whose two points coincide. With n = 3, a start of (0,0,0) and a
// step of (2,0,0), they stand at x = 0, 2 and 4. A zero or negative n draws nothing.
void rowOfDots(Pd* pd, Wd* wd) {
  std::int64_t n = pd->ReadInt32();
  QVGePoint3d at = pd->ReadPoint3d();
  const QVGeVector3d step = pd->ReadVector3d();
  // A damaged count must not turn a few bytes into hours of dots.
  n = std::min<std::int64_t>(n, static_cast<std::int64_t>(pd->bufferSize()));
  for (std::int64_t i = 0; i < n; ++i) {
    const QVGePoint3d dot[2] = {at, at};
    geo(wd).polyline(2, dot, nullptr, -1);
    at += step;
  }
}

void ellipticalArc(Pd* pd, Wd* wd) {
  const QVGePoint3d center = pd->ReadPoint3d();
  const QVGeVector3d normal = pd->ReadVector3d();
  double values[5];
  for (double& value : values)
    value = pd->ReadDouble();
  const auto type = static_cast<QVGiArcType>(pd->ReadUInt32());
  geo(wd).ellipticalArc(center, normal, values[0], values[1], values[2], values[3], values[4], type);
}

void pushTranslation3d(Pd* pd, Wd* wd) {
  pd->ReadInt32();
  const QVGeVector3d v = pd->ReadVector3d();
  pushed(pd, wd, QVGeMatrix3d::translation(v));
}

void pushScaling3d(Pd* pd, Wd* wd) {
  pd->ReadInt32();
  const double sx = pd->ReadDouble();
  const double sy = pd->ReadDouble();
  const double sz = pd->ReadDouble();
  pushed(pd, wd, QVGeMatrix3d::scaling(QVGeScale3d(sx, sy, sz), QVGePoint3d::kOrigin));
}

// A flag of 0 means that a normal follows; other values mean there is none. The flag byte is
// filled up to four bytes. For two points the payload is 4 + 48 + 4 + 24 + 8 = 88 bytes with a
// normal and 64 without.
void polylineWithMarker(Pd* pd, Wd* wd) {
  const std::uint32_t n = pd->ReadUInt32();
  std::vector<QVGePoint3d> storage;
  const QVGePoint3d* points = pd->ReadPoints3d(n, storage);
  const std::uint8_t normalFlag = pd->ReadUInt8();
  pd->ReadBytes(3);
  QVGeVector3d normal;
  const bool hasNormal = normalFlag == 0;
  if (hasNormal)
    normal = pd->ReadVector3d();
  const std::int64_t base = pd->ReadInt64();
  geo(wd).polyline(n, points, hasNormal ? &normal : nullptr, static_cast<long>(base));
}

// The body runs before the test, so the record must hold at least one polyline; an empty one is an
// overrun. Each pass consumes at least 16 bytes (count, flag with filler, marker), so the loop
// ends.
void polylineWithMarkerList(Pd* pd, Wd* wd) {
  do
    polylineWithMarker(pd, wd);
  while (pd->position() < pd->primitiveEnd());
}

void transparency(Pd* pd, Wd* wd) { traits(wd).setTransparency(QVCmTransparency(pd->ReadUInt32())); }

}  // namespace

// Shells and texts.
void proxyShell(ProxyDrawer* pd, QVGiWorldDraw* wd);
// These handlers are defined in another source file and declared here by hand. A signature changed
// on one side alone makes a different overload and shows up as a link error.
void proxyText8(ProxyDrawer* pd, QVGiWorldDraw* wd);
void proxyText16(ProxyDrawer* pd, QVGiWorldDraw* wd);
void proxyStyledText8(ProxyDrawer* pd, QVGiWorldDraw* wd);
void proxyStyledText16(ProxyDrawer* pd, QVGiWorldDraw* wd);

namespace {

// The position in the list is the opcode, so entries may be replaced but not moved or left out.
// One entry too many does not compile; one too few leaves an empty function at the end, which
// throws std::bad_function_call when called.
std::array<ProxyDrawer::DrawFunc, ProxyDrawer::kGrLast> buildDrawFuncs() {
  const ProxyDrawer::DrawFunc empty = nothing;
  const ProxyDrawer::DrawFunc polylines = polyline;
  return {{
      empty,                  // 0
      extents,                // 1
      circle,                 // 2
      circle3P,               // 3
      circularArc,            // 4
      circularArc3P,          // 5
      polylines,              // 6
      polygon,                // 7
      notImplemented,         // 8
      proxyShell,             // 9
      proxyText8,             // 10
      proxyStyledText8,       // 11
      xline,                  // 12
      ray,                    // 13
      color,                  // 14
      empty,                  // 15
      layer,                  // 16
      empty,                  // 17
      linetype,               // 18
      marker,                 // 19
      fillType,               // 20
      nothingElse,            // 21
      trueColor,              // 22
      lineWeight,             // 23
      linetypeScale,          // 24
      thickness,              // 25
      plotStyleName,          // 26
      notImplemented,         // 27
      notImplemented,         // 28
      pushModelTransform,     // 29
      pushNormalTransform,    // 30
      popModelTransform,      // 31
      polylines,              // 32
      lwPolyline,             // 33
      material,               // 34
      notImplemented,         // 35
      proxyText16,            // 36
      empty,                  // 37
      proxyStyledText16,      // 38
      pushTranslation2d,      // 39
      pushScaling2d,          // 40
      pushIdentity,           // 41
      notImplemented,         // 42
      rowOfDots,              // 43
      ellipticalArc,          // 44
      empty,                  // 45
      pushTranslation3d,      // 46
      pushScaling3d,          // 47
      notImplemented,         // 48
      polylineWithMarker,     // 49
      polylineWithMarkerList, // 50
      transparency,           // 51
  }};
}

}  // namespace

// Filled by dynamic initialisation. A static initialiser in another source file may run earlier
// and find empty functions, so nothing should be drawn before start-up is over.
const std::array<ProxyDrawer::DrawFunc, ProxyDrawer::kGrLast> ProxyDrawer::m_drawFuncs = buildDrawFuncs();
