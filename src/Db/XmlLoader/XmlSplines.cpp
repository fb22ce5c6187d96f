// The processors of splines and helices. The NURBS data is collected while
// the children are read and handed to the curve in one call at the end:
// nothing is derived, neither fit data from control points nor a helix's
// curve from its parameters; only fit data flagged closed are closed.
#include "Curves/DbHelixImpl.h"
#include "Curves/DbSplineImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbHelix.h>
#include <QV/Db/DbSpline.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeTol.h>

namespace XmlProcessor {
namespace {

// The shortest knot or point child, for the cap on announced counts.
constexpr std::size_t kSmallestValue = 12;

bool isZero(const QVGeVector3d& vector) { return vector.x == 0.0 && vector.y == 0.0 && vector.z == 0.0; }

template <class T, class TImpl>
class TDbSpline : public DbEntity<T, TImpl> {
  using Entity = DbEntity<T, TImpl>;

 public:
  explicit TDbSpline(XmlfileSAXHandler* handler) : Entity(handler) {
    m_fitTolerance.setEqualVector(1e-10);
    m_fitTolerance.setEqualPoint(1e-10);
  }

  // The spline's children; extended data and the extension dictionary as
  // every entity has them.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    splineChild(handler, name, attributeCount, attributes);
    return nullptr;
  }

  // The entity end, then the collected data into the curve.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    Entity::onEnd(handler, name);
    QVDbSplineImpl* impl = this->m_pImpl;
    const QVGeKnotVector knots(m_knots, m_knotTolerance);
    impl->QVGeNurbCurve3d::setData(m_degree, m_controlPoints, knots, m_weights, m_fitPoints, m_startTangent,
                                   m_endTangent, m_startTangentGiven, m_endTangentGiven, m_periodic, m_fitTolerance);
    // Fit data flagged closed hold no closing point: their curve is the
    // periodic one, as a file's read gives it.
    const std::uint32_t closedFit = QVDbSplineImpl::kFitMethod | QVDbSplineImpl::kClosedFlag;
    if (!m_fitPoints.isEmpty() && (impl->splineFlags() & closedFit) == closedFit)
      impl->closeFitData();
    // Whether the curve lies in a plane follows from the data just set, as
    // after a DWG read, not from what a new spline assumes.
    impl->invalidateFlags();
  }

 protected:
  // True when `name` is a spline child.
  bool splineChild(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) {
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbSplineImpl* impl = this->m_pImpl;
    auto count = [&] {
      unsigned announced = 0;
      filer.ReadUInt32(announced, attributeCount, attributes);
      return static_cast<unsigned>(handler->capped(announced, kSmallestValue));
    };
    if (is(name, "Normal")) {
      impl->setStoredNormal(readOver(handler, impl->getNormal(), attributeCount, attributes));
    } else if (is(name, "Flags")) {
      impl->setSplineFlags(readOver<unsigned>(handler, impl->splineFlags(), attributeCount, attributes));
    } else if (is(name, "KnotParam")) {
      impl->setKnotParameterization(readOver<unsigned>(handler, impl->knotParameterization(), attributeCount, attributes));
    } else if (is(name, "Degree")) {
      filer.ReadInt32(m_degree, attributeCount, attributes);
    } else if (is(name, "NumKnots")) {
      m_knots.reserve(count());
    } else if (is(name, "NumControlPoints")) {
      m_controlPoints.reserve(count());
    } else if (is(name, "NumFitPoints")) {
      m_fitPoints.reserve(count());
    } else if (is(name, "KnotTol")) {
      // Sets the knots' tolerance and both of the fit tolerance.
      double tolerance = m_knotTolerance;
      filer.ReadDouble(tolerance, attributeCount, attributes);
      m_knotTolerance = tolerance;
      m_fitTolerance.setEqualVector(tolerance);
      m_fitTolerance.setEqualPoint(tolerance);
    } else if (is(name, "KnotsTol")) {
      // The writer's name: the knots' tolerance alone, which is not the
      // tolerance of the fit data.
      filer.ReadDouble(m_knotTolerance, attributeCount, attributes);
    } else if (is(name, "CtrlTol")) {
      impl->setControlPointTolerance(readOver(handler, impl->controlPointTolerance(), attributeCount, attributes));
    } else if (is(name, "EqualPoint")) {
      m_fitTolerance.setEqualPoint(readOver(handler, m_fitTolerance.equalPoint(), attributeCount, attributes));
    } else if (is(name, "StartTangent")) {
      // The writer puts out a tangent that is not given as the zero vector.
      filer.ReadVector3d(m_startTangent, attributeCount, attributes);
      m_startTangentGiven = !isZero(m_startTangent);
    } else if (is(name, "EndTangent")) {
      filer.ReadVector3d(m_endTangent, attributeCount, attributes);
      m_endTangentGiven = !isZero(m_endTangent);
    } else if (is(name, "Knot")) {
      m_knots.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "ControlPoint")) {
      m_controlPoints.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "Weight")) {
      m_weights.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "FitPoint")) {
      m_fitPoints.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "Rational")) {
      filer.ReadBool(m_rational, attributeCount, attributes);
    } else if (is(name, "ClosedSpline")) {
      filer.ReadBool(m_closed, attributeCount, attributes);
    } else if (is(name, "Periodic")) {
      filer.ReadBool(m_periodic, attributeCount, attributes);
    } else {
      return false;
    }
    return true;
  }

  QVGeDoubleArray m_knots;
  double m_knotTolerance = 1e-9;
  QVGeDoubleArray m_weights;
  QVGePoint3dArray m_controlPoints;
  QVGePoint3dArray m_fitPoints;
  QVGeVector3d m_startTangent{0.0, 0.0, 0.0};
  QVGeVector3d m_endTangent{0.0, 0.0, 0.0};
  QVGeTol m_fitTolerance;
  int m_degree = 0;
  // Read, but the weights given decide the rational form.
  bool m_rational = false;
  bool m_periodic = false;
  bool m_closed = false;
  bool m_startTangentGiven = false;
  bool m_endTangentGiven = false;
};

using DbSpline = TDbSpline<QVDbSpline, QVDbSplineImpl>;

class DbHelix : public TDbSpline<QVDbHelix, QVDbHelixImpl> {
 public:
  using TDbSpline::TDbSpline;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (splineChild(handler, name, attributeCount, attributes))
      return nullptr;
    QVDbHelixImpl& helix = *m_pImpl;
    if (is(name, "DwgVer")) {
      const auto version = readOver<unsigned short>(handler, helix.version(), attributeCount, attributes);
      helix.onlySetVersion(static_cast<QVDB::AcDbDwgVersion>(version),
                           static_cast<QVDB::MaintenanceReleaseVersion>(helix.release()));
    } else if (is(name, "MainReleaseVer")) {
      const auto release =
          readOver<unsigned short>(handler, static_cast<unsigned short>(helix.release()), attributeCount, attributes);
      helix.onlySetVersion(static_cast<QVDB::AcDbDwgVersion>(helix.version()),
                           static_cast<QVDB::MaintenanceReleaseVersion>(static_cast<short>(release)));
    } else if (is(name, "AxisBasePoint")) {
      helix.onlySetAxisPoint(readOver(handler, helix.axisPoint(), attributeCount, attributes));
    } else if (is(name, "StartPoint")) {
      helix.onlySetStartPoint(readOver(handler, helix.helixStartPoint(), attributeCount, attributes));
    } else if (is(name, "Axis")) {
      helix.onlySetAxisVector(readOver(handler, helix.axisVector(), attributeCount, attributes));
    } else if (is(name, "Radius")) {
      helix.onlySetBaseRadius(readOver(handler, helix.baseRadius(), attributeCount, attributes));
    } else if (is(name, "Turns")) {
      helix.onlySetTurns(readOver(handler, helix.turns(), attributeCount, attributes));
    } else if (is(name, "TurnHeight")) {
      helix.onlySetTurnHeight(readOver(handler, helix.turnHeight(), attributeCount, attributes));
    } else if (is(name, "IsCCW")) {
      helix.onlySetTwist(readOver(handler, helix.twist(), attributeCount, attributes));
      helix.onlySetGeomTwist(true);
    } else if (is(name, "Constrain")) {
      const auto constrain =
          readOver<unsigned char>(handler, static_cast<unsigned char>(helix.constrain()), attributeCount, attributes);
      helix.onlySetConstrain(static_cast<QVDbHelix::ConstrainType>(constrain));
    }
    return nullptr;
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbSpline", &entity<DbSpline>},
    {"QvDbHelix", &entity<DbHelix>},
});

}  // namespace
}  // namespace XmlProcessor
