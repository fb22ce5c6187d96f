/*
 * Files a hatch's pattern, pattern scale, base direction and boundary loops for one context, and
 * for the view kind also a viewport with its target, angle and flag. DWG is read by position, with
 * each part stopping at the first failing status, while DXF is read by group code inside a
 * subclass section. A loop holds either a polyline chain or a list of edges, and its flags decide
 * which of them is filed. Readers and writers must therefore test the same flags in the same way,
 * or the groups that follow are misread.
 */
#include "Leaders/DbHatchScaleContextDataImpl.h"

#include <QV/Base/Error.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Hatch/DbGeEdgesIO.h"
#include "Hatch/DbHatchImpl.h"

#include <memory>

namespace {

// This text differs from the class name under which the scale data is registered. The DXF reader
// and writer share the constant, so the section is found again.
constexpr wchar_t kScaleMarker[] = L"AcDbHatchObjectContextData";
constexpr wchar_t kViewMarker[] = L"AcDbHatchViewContextData";
// The status an edge type outside 1 to 4 ends the DXF reading with.
constexpr auto kBadEdgeType = static_cast<QVDB::ErrorStatus>(78);
// A loop's flags and its empty flag take at least this many bits.
constexpr std::uint64_t kLeastLoopBits = 3;

// No geometry, or an edge loop without edges: only the flags are filed.
bool isEmptyLoop(const Loop& loop) {
  // A polyline loop that has a boundary counts as non-empty without its vertices being looked at.
  if (!loop.hasBoundary())
    return true;
  return !loop.isPolyline() && loop.edges()->isEmpty();
}

// Reads by position: the count, then for each edge its type followed by the fields of that type.
// The edge list is made before the end test, so a loop cut short here still has one. A negative
// count adds no edges.
void dxfInEdges(QVDbDxfFiler* filer, Loop& loop) {
  QVGeCurve2dArray& edges = loop.makeEdges();
  if (filer->atEOF())
    return;
  filer->nextItem();
  const int count = filer->ReadInt32();
  for (int i = 0; i < count && !filer->atEOF(); ++i) {
    filer->nextItem();
    const int code = filer->ReadInt16();
    // The range is tested before newEdge is asked, and the pointer owns the curve until it is
    // handed to the list, so an exception while reading its fields does not leak it.
    std::unique_ptr<QVGeCurve2d> curve(code >= Loop::kLineEdge && code <= Loop::kSplineEdge ? Loop::newEdge(code)
                                                                                             : nullptr);
    if (curve == nullptr)
      throw QVError(kBadEdgeType);
    // The code also chose the class of the new curve, which is what makes the static casts valid.
    // With the range already tested, the default branch can only be a spline.
    switch (code) {
      case Loop::kLineEdge: QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeLineSeg2d*>(curve.get())); break;
      case Loop::kArcEdge: QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeCircArc2d*>(curve.get())); break;
      case Loop::kEllipseEdge: QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeEllipArc2d*>(curve.get())); break;
      default: QVDbGeEdgesDxfIO::inFields(filer, *static_cast<QVGeNurbCurve2d*>(curve.get())); break;
    }
    edges.push_back(curve.release());
  }
}

// The type written in 72 tells the reader which fields follow. Whatever is not a line, arc or
// ellipse is cast to a spline, so the list must hold just these four types.
void dxfOutEdges(QVDbDxfFiler* filer, const QVGeCurve2dArray& edges) {
  filer->WriteInt32(93, static_cast<int>(edges.size()));
  for (const QVGeCurve2d* curve : edges) {
    const std::uint8_t code = Loop::dxfNumberCurve(curve);
    filer->WriteInt16(72, code);
    switch (code) {
      case Loop::kLineEdge: QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeLineSeg2d*>(curve)); break;
      case Loop::kArcEdge: QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeCircArc2d*>(curve)); break;
      case Loop::kEllipseEdge:
        QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeEllipArc2d*>(curve));
        break;
      default: QVDbGeEdgesDxfIO::outFields(filer, *static_cast<const QVGeNurbCurve2d*>(curve)); break;
    }
  }
}

}  // namespace

// ============================================================ scale part

QVDbHatchScaleContextDataImpl::QVDbHatchScaleContextDataImpl() = default;

QVDbHatchScaleContextDataImpl::~QVDbHatchScaleContextDataImpl() = default;

QVDbHatchScaleContextDataImpl* QVDbHatchScaleContextDataImpl::getImpl(const QVDbHatchScaleContextData* data) {
  return static_cast<QVDbHatchScaleContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

QVDB::ErrorStatus QVDbHatchScaleContextDataImpl::dwgInScalePart(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbHatchImpl::dwgInFieldsPattern(filer, m_pattern);
  if (status != QVDB::eOk)
    return status;
  m_patternScale = filer->ReadDouble();
  m_patternBaseAngle = filer->ReadVector3d();
  const int count = filer->ReadInt32();
  // A negative count is taken as no loops and is not an error, so a view's own fields are still
  // read afterwards.
  if (count < 0) {
    m_loops.clear();
    return QVDB::eOk;
  }
  // Checked before the list is resized, so a refused count leaves the old loops in place. At 3
  // bits a loop, a count of 1000 needs at least 3000 bits.
  status = QVDB::checkDwgCount(*this, filer, count, kLeastLoopBits, "hatch context loops");
  if (status != QVDB::eOk)
    return status;
  m_loops.clear();
  m_loops.resize(static_cast<unsigned>(count));
  for (Loop& loop : m_loops) {
    status = loop.dwgInFields(filer, false);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

// Must write in exactly the order dwgInScalePart reads, with the loop count ahead of the loops.
void QVDbHatchScaleContextDataImpl::dwgOutScalePart(QVDbDwgFiler* filer) const {
  QVDbHatchImpl::dwgOutFieldsPattern(filer, m_pattern);
  filer->WriteDouble(m_patternScale);
  filer->WriteVector3d(m_patternBaseAngle);
  filer->WriteInt32(static_cast<int>(m_loops.size()));
  for (const Loop& loop : m_loops)
    loop.dwgOutFields(filer, false);
}

QVDB::ErrorStatus QVDbHatchScaleContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgInScalePart(filer);
}

QVDB::ErrorStatus QVDbHatchScaleContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  dwgOutScalePart(filer);
  return QVDB::eOk;
}

void QVDbHatchScaleContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbHatchScaleContextData::desc(), L"QvDbHatchScaleContextData");
  QVDbHatchImpl::xmlOutFieldsPattern(filer, m_pattern, L"HatchPatternLine");
  filer.WriteDouble(m_patternScale, L"PatternScale", -1, false);
  QVDB::WriteXmlDump(filer, m_patternBaseAngle, L"PatternBaseAngle", -1);
  filer.WriteUInt32(m_loops.size(), L"LoopsListSize", -1, false);
  // A loop for which no child filer is given is left out, although LoopsListSize has already
  // counted it.
  for (Loop& loop : m_loops)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Loop"))
      loop.WriteXmlDump(*child, false);
}

// The old loops and pattern are cleared only once the section is found; without it the data stays
// as it was. The scale and base direction are not reset, so they keep their values when their
// groups are absent.
QVDB::ErrorStatus QVDbHatchScaleContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  if (!filer->atSubclassData(kScaleMarker))
    return QVDB::eOk;
  m_loops.clear();
  m_pattern.clear();
  bool countRead = false;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10: filer->ReadVector3d(m_patternBaseAngle); break;
      case 40: m_patternScale = filer->ReadDouble(); break;
      case 78:
        // The pattern reader needs to see group 78 itself, so the item is put back before the
        // call.
        filer->pushBackItem();
        QVDbHatchImpl::dxfInFields(*filer, m_pattern);
        break;
      case 90:
        // Code 90 has two meanings, told apart by order: the first is the loop count and each
        // later one starts a loop with its flags. The values 2, 1, 16 thus give two loops, with
        // flags 1 and 16.
        if (!countRead) {
          // The count sizes nothing: the loops are the 90 groups that follow.
          filer->ReadInt32();
          countRead = true;
        } else {
          m_loops.push_back(Loop());
          m_loops.last().resetAndSetFlag(static_cast<std::uint32_t>(filer->ReadInt32()));
        }
        break;
      // True means that no geometry follows, so the loop keeps just its flags. The value is read
      // first in any case, and it has no effect when no loop has been started.
      case 290: {
        const bool empty = filer->ReadBool();
        if (m_loops.isEmpty() || empty)
          break;
        Loop& loop = m_loops.last();
        if (loop.isPolyline()) {
          // Vertices follow only when this flag is set, the same test the writer makes. The chain
          // is held by a unique_ptr until the loop takes it, so a failed read frees it.
          if ((loop.loopType & Loop::kContextVertices) != 0) {
            auto chain = std::make_unique<QVGeSegmentChain2d>();
            QVDbGeEdgesDxfIO::inFields(filer, *chain);
            loop.setChain(chain.release());
          }
        } else {
          dxfInEdges(filer, loop);
        }
        break;
      }
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchScaleContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kScaleMarker);
  QVDbHatchImpl::dxfOutFields(*filer, m_pattern);
  filer->WriteDouble(40, m_patternScale);
  filer->WriteVector3d(10, m_patternBaseAngle);
  // The count has to be the first 90 of the section, since the reader takes the first one as the
  // count and not as flags.
  filer->WriteInt32(90, static_cast<int>(m_loops.size()));
  for (const Loop& loop : m_loops) {
    filer->WriteInt32(90, static_cast<int>(loop.loopType));
    const bool empty = isEmptyLoop(loop);
    filer->WriteBool(290, empty);
    if (empty)
      continue;
    if (loop.isPolyline()) {
      // A polyline with a boundary but without this flag is written with 290 false and nothing
      // after it; the reader makes the same test and expects no vertices.
      if ((loop.loopType & Loop::kContextVertices) != 0)
        QVDbGeEdgesDxfIO::outFields(filer, *loop.chain());
    } else {
      dxfOutEdges(filer, *loop.edges());
    }
  }
  return QVDB::eOk;
}

// ============================================================ view part

QVDbHatchViewContextDataImpl::QVDbHatchViewContextDataImpl() = default;

QVDbHatchViewContextDataImpl::~QVDbHatchViewContextDataImpl() = default;

// The cast is unchecked, so the data must really have a view impl.
QVDbHatchViewContextDataImpl* QVDbHatchViewContextDataImpl::getImpl(const QVDbHatchViewContextData* data) {
  return static_cast<QVDbHatchViewContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// The view's fields come straight after the last loop, so they are read only when the scale part
// has succeeded.
QVDB::ErrorStatus QVDbHatchViewContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbHatchScaleContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  m_viewportId = filer->ReadSoftPointerId();
  m_target = filer->ReadVector3d();
  m_angle = filer->ReadDouble();
  m_flag = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHatchViewContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbHatchScaleContextDataImpl::dwgOutContextData(filer);
  filer->WriteSoftPointerId(m_viewportId);
  filer->WriteVector3d(m_target);
  filer->WriteDouble(m_angle);
  filer->WriteBool(m_flag);
  return QVDB::eOk;
}

void QVDbHatchViewContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbHatchScaleContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbHatchViewContextData::desc(), L"QvDbHatchViewContextData");
  QVDB::WriteXmlDump(filer, m_viewportId, L"VPId", -1);
  QVDB::WriteXmlDump(filer, m_target, L"Target", -1);
  filer.WriteDouble(m_angle, L"Angle", -1, false);
  filer.WriteBool(m_flag, L"Bool", -1, false);
}

// Codes 10 and 290 also occur in the scale section with other meanings, so the marker test is what
// keeps the two apart.
QVDB::ErrorStatus QVDbHatchViewContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  if (!filer->atSubclassData(kViewMarker))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10: filer->ReadVector3d(m_target); break;
      // The angle goes through the filer's angle calls in DXF, here and in dxfOutFieldsEx, whereas
      // DWG and XML file it as a plain double. The two sides must stay paired.
      case 51: m_angle = filer->ReadAngle(); break;
      case 290: m_flag = filer->ReadBool(); break;
      case 330: m_viewportId = filer->ReadObjectId(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

// Written after the scale section. The order of the groups within it is free for the reader, which
// goes by code.
QVDB::ErrorStatus QVDbHatchViewContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kViewMarker);
  filer->WriteObjectId(330, m_viewportId);
  filer->WriteVector3d(10, m_target);
  filer->WriteAngle(51, m_angle);
  filer->WriteBool(290, m_flag);
  return QVDB::eOk;
}
