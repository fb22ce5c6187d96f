// The processors of hatches: the gradient and pattern settings, the pattern
// lines, the boundary loops with their geometry and source ids, the seed
// points. Values go straight into the hatch; nothing is evaluated when the
// element ends, neither the pattern nor the associativity.
#include "XmlLoader/XmlHatches.h"

#include "Hatch/DbHatchImpl.h"
#include "XmlLoader/XmlAnnotationData.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbHatch.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

namespace XmlProcessor {
namespace {

// The shortest list child the writer makes, for the cap on announced counts.
constexpr std::size_t kSmallestItem = 8;

// Returns the count for the caller to reserve with. The lists are filled by their item elements
// alone, so the count never decides how many items there are.
unsigned announced(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  // Zero is what gets capped if the read stores nothing.
  unsigned count = 0;
  handler->filer->ReadUInt32(count, attributeCount, attributes);
  return static_cast<unsigned>(handler->capped(count, kSmallestItem));
}

// One line of the hatch's pattern ("DefLine"), added at its end.
class DefLine : public Base {
 public:
  // Holds the hatch and not a place in its list, since the line is not part of the list until its
  // element ends.
  explicit DefLine(QVDbHatchImpl* hatch) : m_pHatch(hatch) {}

  // Collects into a line of its own. The hatch is not touched before onEnd, so lines are listed in
  // the order in which their elements close.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "LineAngle"))
      filer.ReadDouble(m_line.angle, attributeCount, attributes);
    else if (is(name, "BasePoint"))
      filer.ReadPoint2d(m_line.basePoint, attributeCount, attributes);
    else if (is(name, "PatternOffset"))
      filer.ReadVector2d(m_line.offset, attributeCount, attributes);
    else if (is(name, "DashesSize"))
      m_line.dashes.reserve(announced(handler, attributeCount, attributes));
    else if (is(name, "DashLength"))
      m_line.dashes.push_back(readTemporary<double>(handler, attributeCount, attributes));
    return nullptr;
  }

  // The push stores a copy, and the local line goes away with this processor. A DefLine without
  // children still adds one line with its constructed values.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pHatch->patternLines.push_back(m_line); }

 private:
  QVDbHatchImpl* m_pHatch;
  QVHatchPatternLine m_line;
};

// The vertex chain of a polyline loop, which the loop owns from the start.
class GeSegmentChain2d : public Base {
 public:
  // The pointer is borrowed: deleting the chain here would leave the loop with a dangling one. As
  // the loop already has the chain, no onEnd is needed to deliver it.
  explicit GeSegmentChain2d(QVGeSegmentChain2d* chain) : m_pChain(chain) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "HasBulges")) {
      // Has to come before the bulges. A Bulge read while this is still false is dropped, and
      // VertexesSize reserves no room for bulges either.
      handler->filer->ReadBool(m_hasBulges, attributeCount, attributes);
    } else if (is(name, "Closed")) {
      m_pChain->setClosed(readTemporary<bool>(handler, attributeCount, attributes));
    } else if (is(name, "VertexesSize")) {
      // One count covers both lists, as a bulge goes with a vertex. For 4 vertices with bulges,
      // room for 4 entries is requested in each.
      const unsigned count = announced(handler, attributeCount, attributes);
      m_pChain->vertices().reserve(count);
      if (m_hasBulges)
        m_pChain->bulges().reserve(count);
    } else if (is(name, "Vertex")) {
      m_pChain->vertices().push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    } else if (is(name, "Bulge") && m_hasBulges) {
      // Bulges pair with vertices by position alone, so they are appended in document order just
      // as the vertices are.
      m_pChain->bulges().push_back(readTemporary<double>(handler, attributeCount, attributes));
    }
    return nullptr;
  }

 private:
  QVGeSegmentChain2d* m_pChain;
  // False by default, so a chain that does not mention bulges is read as straight segments.
  bool m_hasBulges = false;
};

// The part every edge processor shares: the curve it owns until its end
// hands it to the loop.
template <class Curve>
class GeEdge : public Base {
 public:
  // The curve is made at once but stays out of the loop until the end. The loop pointer is the
  // enclosing element's processor, which has to outlive this one; XML nesting closes the edge
  // before its loop.
  explicit GeEdge(XmlLoop* loop) : m_pLoop(loop), m_curve(std::make_unique<Curve>()) {}

  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    // Derived classes only gather values while children arrive. They are applied here in one call,
    // because the children may come in any order and the curve needs them together.
    setGeometry(*m_curve);
    // Ownership moves only on success. When the loop refuses the edge, the unique_ptr keeps it and
    // deletes it with this processor. Releasing before the call would leak a refused curve.
    if (m_pLoop->takeEdge(handler, m_curve.get()))
      m_curve.release();
  }

 protected:
  // Puts the gathered values into the curve. Called once, from onEnd, before the loop sees the
  // edge.
  virtual void setGeometry(Curve& curve) = 0;

 private:
  XmlLoop* m_pLoop;
  std::unique_ptr<Curve> m_curve;
};

// Gathers two end points. If one is missing, the line runs to or from the point's default value.
class GeLineSeg2d : public GeEdge<QVGeLineSeg2d> {
 public:
  using GeEdge::GeEdge;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "StartPoint"))
      handler->filer->ReadPoint2d(m_start, attributeCount, attributes);
    else if (is(name, "EndPoint"))
      handler->filer->ReadPoint2d(m_end, attributeCount, attributes);
    return nullptr;
  }

 private:
  // Both points are set together, so it does not matter which of them was read first.
  void setGeometry(QVGeLineSeg2d& line) override { line.set(m_start, m_end); }

  QVGePoint2d m_start;
  QVGePoint2d m_end;
};

// A circular arc as a loop edge. The angles and the direction flag are passed to the curve as
// read, with no conversion or reordering for clockwise arcs here.
class GeCircArc2d : public GeEdge<QVGeCircArc2d> {
 public:
  using GeEdge::GeEdge;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Center"))
      filer.ReadPoint2d(m_center, attributeCount, attributes);
    else if (is(name, "Radius"))
      filer.ReadDouble(m_radius, attributeCount, attributes);
    else if (is(name, "StartAngFromXAxis"))
      filer.ReadDouble(m_startAngle, attributeCount, attributes);
    else if (is(name, "EndAngFromXAxis"))
      filer.ReadDouble(m_endAngle, attributeCount, attributes);
    else if (is(name, "ClockWise"))
      filer.ReadBool(m_clockwise, attributeCount, attributes);
    return nullptr;
  }

 private:
  // Both angles are taken from the x axis, as the writer gives them.
  void setGeometry(QVGeCircArc2d& arc) override {
    // The x axis is the reference direction that both angles are measured from; another vector
    // here would turn the whole arc.
    arc.set(m_center, m_radius, m_startAngle, m_endAngle, QVGeVector2d::kXAxis, m_clockwise);
  }

  // Defaults for children that are missing: without a Radius element the arc is set with radius 0.
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  double m_radius = 0.0;
  bool m_clockwise = false;
  QVGePoint2d m_center;
};

// An elliptical arc as a loop edge. Axes and radii are separate elements, and both are handed to
// the curve as read, without scaling one by the other.
class GeEllipArc2d : public GeEdge<QVGeEllipArc2d> {
 public:
  using GeEdge::GeEdge;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    // The names must match the input letter for letter, and that includes "StartAngel" and
    // "EndAngel". Correcting the spelling would make both angles stay at 0.
    if (is(name, "Center"))
      filer.ReadPoint2d(m_center, attributeCount, attributes);
    else if (is(name, "MajorRadius"))
      filer.ReadDouble(m_majorRadius, attributeCount, attributes);
    else if (is(name, "MinorRadius"))
      filer.ReadDouble(m_minorRadius, attributeCount, attributes);
    else if (is(name, "MajorAxis"))
      filer.ReadVector2d(m_majorAxis, attributeCount, attributes);
    else if (is(name, "MinorAxis"))
      filer.ReadVector2d(m_minorAxis, attributeCount, attributes);
    else if (is(name, "StartAngel"))
      filer.ReadDouble(m_startAngle, attributeCount, attributes);
    else if (is(name, "EndAngel"))
      filer.ReadDouble(m_endAngle, attributeCount, attributes);
    return nullptr;
  }

 private:
  void setGeometry(QVGeEllipArc2d& arc) override {
    // The order of the arguments is not that of the fields: the two axes come before the two
    // radii, and the angles are last.
    arc.set(m_center, m_majorAxis, m_minorAxis, m_majorRadius, m_minorRadius, m_startAngle, m_endAngle);
  }

  double m_majorRadius = 0.0;
  double m_minorRadius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  // Zero vectors stand for axes that were not given; no minor axis is derived from the major one.
  QVGeVector2d m_majorAxis{0.0, 0.0};
  QVGeVector2d m_minorAxis{0.0, 0.0};
  QVGePoint2d m_center;
};

// A spline edge. Knots, control points, weights and fit points collect in separate lists, since
// setData takes the whole definition at once.
class GeNurbCurve2d : public GeEdge<QVGeNurbCurve2d> {
 public:
  using GeEdge::GeEdge;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    // Every list is filled by its item elements, and the Num... counts only reserve. Weights have
    // no count of their own here and simply grow.
    if (is(name, "Degree"))
      filer.ReadInt32(m_degree, attributeCount, attributes);
    else if (is(name, "Rational"))
      filer.ReadBool(m_rational, attributeCount, attributes);
    else if (is(name, "Periodic"))
      filer.ReadBool(m_periodic, attributeCount, attributes);
    else if (is(name, "NumKnots"))
      m_knots.reserve(announced(handler, attributeCount, attributes));
    else if (is(name, "Knot"))
      m_knots.push_back(readTemporary<double>(handler, attributeCount, attributes));
    else if (is(name, "NumControlPoints"))
      m_controlPoints.reserve(announced(handler, attributeCount, attributes));
    else if (is(name, "ControlPoint"))
      m_controlPoints.push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    else if (is(name, "Weight"))
      m_weights.push_back(readTemporary<double>(handler, attributeCount, attributes));
    else if (is(name, "NumFitPoints"))
      m_fitPoints.reserve(announced(handler, attributeCount, attributes));
    else if (is(name, "FitPoint"))
      m_fitPoints.push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    else if (is(name, "StartTangent"))
      filer.ReadVector2d(m_startTangent, attributeCount, attributes);
    else if (is(name, "EndTangent"))
      filer.ReadVector2d(m_endTangent, attributeCount, attributes);
    return nullptr;
  }

 private:
  // A definition the curve refuses leaves it as made; it joins the loop all
  // the same. The weights given, not "Rational", make it rational.
  void setGeometry(QVGeNurbCurve2d& curve) override {
    // The knot vector is built with the global point tolerance, so that tolerance goes into the
    // knot vector along with the values read.
    const QVGeKnotVector knots(m_knots, QVGeContext::gTol.equalPoint());
    // The sizes are not compared here. A clamped cubic with 4 control points calls for 4 + 3 + 1 =
    // 8 knots; a list of 7 would be passed on just the same, and setData decides.
    curve.setData(m_degree, knots, m_controlPoints, m_weights, m_periodic, m_fitPoints, m_startTangent,
                  m_endTangent);
  }

  int m_degree = 0;
  bool m_periodic = false;
  bool m_rational = false;
  // These four lists are handed over as they are: one whose elements are missing goes to setData
  // empty.
  QVGeDoubleArray m_knots;
  QVGePoint2dArray m_controlPoints;
  QVGeDoubleArray m_weights;
  QVGePoint2dArray m_fitPoints;
  // Zero vectors are what setData receives when the input gives no tangents.
  QVGeVector2d m_startTangent{0.0, 0.0};
  QVGeVector2d m_endTangent{0.0, 0.0};
};

// The hatch entity itself. Names are tried in three steps: the entity's common children, the table
// of plain values, then the lists and nested elements. An unknown name passes through all three
// and is ignored.
class DbHatch : public DbEntity<QVDbHatch, QVDbHatchImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // A processor returned here takes over the element, and the hatch's own names are not tried
    // for it.
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbHatchImpl& hatch = *m_pImpl;
    // Table names end here, so a branch below for a name that is also in kValues would never run.
    if (readRow(kValues, handler, hatch, name, attributeCount, attributes))
      return nullptr;
    if (is(name, "GradColorsSize")) {
      // Colors and values are two parallel lists under one count. Each grows by its own element,
      // and the entries belong together by position.
      const unsigned count = announced(handler, attributeCount, attributes);
      hatch.gradientColors.reserve(count);
      hatch.gradientValues.reserve(count);
    } else if (is(name, "GradValue")) {
      hatch.gradientValues.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "GradColor")) {
      hatch.gradientColors.push_back(readTemporary<QVCmColor>(handler, attributeCount, attributes));
    } else if (is(name, "Style")) {
      // Read as a short and converted by the assignment, as is PatternType; the table's readers
      // write to a member directly instead.
      hatch.hatchStyle = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "PatternType")) {
      hatch.patternType = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "HatchDefLineSize")) {
      hatch.patternLines.reserve(announced(handler, attributeCount, attributes));
    } else if (is(name, "DefLine")) {
      // Given the whole hatch, because the line is appended only when its element ends.
      return std::make_unique<DefLine>(m_pImpl);
    } else if (is(name, "LoopsListSize")) {
      hatch.loops.reserve(announced(handler, attributeCount, attributes));
    } else if (is(name, "Loop")) {
      hatch.loops.append();
      // The loop was appended just above, so its place is the last one: with two loops before it,
      // the size is now 3 and the index 2.
      return std::make_unique<XmlLoop>(&hatch.loops, hatch.loops.size() - 1, m_pObject, m_handle);
    } else if (is(name, "SeedPointsSize")) {
      hatch.seedPoints.reserve(announced(handler, attributeCount, attributes));
    } else if (is(name, "SeedPoint")) {
      hatch.seedPoints.push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    }
    return nullptr;
  }

  // The entity end, then the per-scale data of the extension dictionary.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The base end goes first, so the two tests below see the id and the dictionary as that end
    // left them.
    DbEntity::onEnd(handler, name);
    // Without an id or an extension dictionary there is no per-scale data to look for, and the
    // refresh is skipped.
    if (!m_pObject->objectId().isNull() && !m_pObject->extensionDictionary().isNull())
      refreshContextData(m_pObject, m_pImpl);
  }

 private:
  // "Angle" and "Shift" of the gradient block come back too: without them a
  // solid or gradient fill would lose its angle and shift.
  static constexpr ValueRow<QVDbHatchImpl> kValues[] = {
      {"GradientFill", &readMember<QVDbHatchImpl, &QVDbHatchImpl::isGradient>},
      {"Angle", &readMember<QVDbHatchImpl, &QVDbHatchImpl::angle>},
      {"Shift", &readMember<QVDbHatchImpl, &QVDbHatchImpl::gradientShift>},
      {"SingColGrad", &readMember<QVDbHatchImpl, &QVDbHatchImpl::singleColorGradient>},
      {"ColorTint", &readMember<QVDbHatchImpl, &QVDbHatchImpl::colorTint>},
      {"GradName", &readMember<QVDbHatchImpl, &QVDbHatchImpl::gradientName>},
      {"Elevation", &readMember<QVDbHatchImpl, &QVDbHatchImpl::elevation>},
      {"Normal", &readMember<QVDbHatchImpl, &QVDbHatchImpl::normal>},
      {"HatchName", &readMember<QVDbHatchImpl, &QVDbHatchImpl::patternName>},
      {"SolidFill", &readMember<QVDbHatchImpl, &QVDbHatchImpl::solidFill>},
      {"Associative", &readMember<QVDbHatchImpl, &QVDbHatchImpl::associative>},
      {"PatternAngle", &readMember<QVDbHatchImpl, &QVDbHatchImpl::angle>},
      {"PatternScaleOrSpacing", &readMember<QVDbHatchImpl, &QVDbHatchImpl::patternScale>},
      {"DoubleHatch", &readMember<QVDbHatchImpl, &QVDbHatchImpl::patternDouble>},
      {"PixelSize", &readMember<QVDbHatchImpl, &QVDbHatchImpl::pixelSize>},
  };
};

// Registration is the side effect of initializing this constant during static initialization. The
// value itself is not read, hence the attribute that keeps the compiler from warning.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbHatch", &entity<DbHatch>},
});

}  // namespace

// The list must outlive this processor, and index must already be valid. The owner and its handle
// are used only for messages about geometry left out.
XmlLoop::XmlLoop(QVArray<Loop>* loops, unsigned index, const QVDbObject* owner, std::uint64_t ownerHandle)
    : m_pLoops(loops), m_index(index), m_pOwner(owner), m_ownerHandle(ownerHandle) {}

// Flags and geometry may come in either order. Each branch acts on the flags as they stand at that
// moment, and onEnd checks the final ones.
std::unique_ptr<IBase> XmlLoop::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                        const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  // Fetched anew for every element, since the list may have moved its loops in between. The this->
  // is needed because the local variable hides the function of the same name.
  Loop& loop = *this->loop();
  if (is(name, "Flags")) {
    // Replaces all the bits, including a polyline bit that an earlier "Poliline" set. That
    // element, in contrast, changes its one bit and leaves the others alone.
    filer.ReadUInt32(loop.loopType, attributeCount, attributes);
  } else if (is(name, "Poliline")) {
    const bool polyline = readTemporary<bool>(handler, attributeCount, attributes);
    loop.loopType = polyline ? (loop.loopType | Loop::kPolyline) : (loop.loopType & ~Loop::kPolyline);
  } else if (is(name, "SegmentsSize")) {
    // A second count keeps the edges read before it.
    if (!loop.isPolyline()) {
      // Skipped for a polyline loop, because edges() would throw away a chain already read.
      const unsigned count = announced(handler, attributeCount, attributes);
      edges(handler).reserve(count);
    }
  } else if (is(name, "SegType")) {
    // The kind of an edge is its element's name.
    readTemporary<unsigned char>(handler, attributeCount, attributes);
  } else if (is(name, "QvGeSegmentChain2d")) {
    // Decided by the flags read so far. A chain that precedes them is judged by the loop's initial
    // flags.
    if (!loop.isPolyline()) {
      leaveOut(handler, QVDB::XmlLoaderMessages::kChainInEdgeLoop);
      return nullptr;
    }
    // Edges can be held here only if the flags turned to polyline after they were read. The chain
    // takes their place, so the loss is logged first.
    if (m_held == Held::kEdges)
      leaveOut(handler, QVDB::XmlLoaderMessages::kBoundaryAgainstFlags);
    // The loop gets the chain while it is still empty, and the child processor fills it through
    // the same pointer.
    auto* chain = new QVGeSegmentChain2d;
    loop.setChain(chain);
    m_held = Held::kChain;
    return std::make_unique<GeSegmentChain2d>(chain);
  } else if (is(name, "QvGeCircArc2d")) {
    // Unlike the chain, an edge is not checked against the flags at its start. Its processor is
    // always made, and takeEdge accepts or refuses the finished curve.
    return std::make_unique<GeCircArc2d>(this);
  } else if (is(name, "QvGeEllipArc2d")) {
    return std::make_unique<GeEllipArc2d>(this);
  } else if (is(name, "QvGeLineSeg2d")) {
    return std::make_unique<GeLineSeg2d>(this);
  } else if (is(name, "QvGeNurbCurve2d")) {
    return std::make_unique<GeNurbCurve2d>(this);
  } else if (is(name, "EntIdsSize")) {
    loop.assocObjIds.reserve(announced(handler, attributeCount, attributes));
  } else if (is(name, "EntId") || is(name, "OwnerId")) {
    // Both names feed the same list, in document order.
    loop.assocObjIds.push_back(handleId(handler, attributeCount, attributes));
  }
  return nullptr;
}

// Flags read after the geometry may name the other kind: that boundary goes.
void XmlLoop::onEnd(XmlfileSAXHandler* handler, const char*) {
  // A loop without geometry agrees with any flags. Otherwise chain must go with polyline: for held
  // edges and a polyline flag the comparison is false == true, so the boundary is dropped; for
  // edges without the flag it is false == false, and they stay.
  const bool agrees = m_held == Held::kNothing || (m_held == Held::kChain) == loop()->isPolyline();
  if (agrees)
    return;
  loop()->clearBoundary();
  // Keeps the record in step with the loop, which now has no boundary.
  m_held = Held::kNothing;
  leaveOut(handler, QVDB::XmlLoaderMessages::kBoundaryAgainstFlags);
}

bool XmlLoop::takeEdge(XmlfileSAXHandler* handler, QVGeCurve2d* edge) {
  // The flags count as they are when the edge ends. On false the caller still owns the curve and
  // has to dispose of it.
  if (loop()->isPolyline()) {
    leaveOut(handler, QVDB::XmlLoaderMessages::kEdgeInPolylineLoop);
    return false;
  }
  // An edge before the count still has a list to join.
  edges(handler).push_back(edge);
  // From here on the curve belongs to the loop's list, and the caller must give up its own
  // pointer.
  return true;
}

void XmlLoop::leaveOut(XmlfileSAXHandler* handler, const char* what) {
  // Only reports; removing or skipping the geometry is up to the caller.
  handler->refuse(what, m_pOwner, m_ownerHandle);
}

QVGeCurve2dArray& XmlLoop::edges(XmlfileSAXHandler* handler) {
  // Happens when a chain was read under polyline flags and later flags made this an edge loop. The
  // message has to come before m_held changes, as that is the only record of the chain here.
  if (m_held == Held::kChain)
    leaveOut(handler, QVDB::XmlLoaderMessages::kBoundaryAgainstFlags);
  // Clears for the first edge or count only. Once edges are held the list is kept, so three edges
  // in a row end up in one list and not each in a fresh one.
  if (m_held != Held::kEdges)
    loop()->clearBoundary();
  // Set before returning, so that the next call adds to the same list and onEnd knows which kind
  // to compare with the flags.
  m_held = Held::kEdges;
  return loop()->makeEdges();
}

}  // namespace XmlProcessor
