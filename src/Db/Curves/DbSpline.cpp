#include <QV/Db/DbSpline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Curves/DbCurveImpl.h"

#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 36;

class QVDbSplineImpl : public QVDbCurveImpl {
 public:
  QVGePoint3dArray m_fitPoints;
  int m_degree = 3;
  double m_fitTolerance = 0.0;
  QVGeVector3d m_startTangent;
  QVGeVector3d m_endTangent;
};

QVDbSplineImpl* implOf(const QVDbSpline* spline) { return curveImplOf<QVDbSplineImpl>(spline); }

}  // namespace

QVDbSpline::QVDbSpline() : QVDbCurve(new QVDbSplineImpl) {}

QVDbSpline::~QVDbSpline() = default;

QVRxObject* QVDbSpline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSpline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbSpline::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSpline::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbSpline::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVDB::ErrorStatus QVDbSpline::setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const QVGeVector3d& startTangent, const QVGeVector3d& endTangent) {
  QVDbSplineImpl* impl = implOf(this);
  impl->m_fitPoints = fitPoints;
  impl->m_degree = degree;
  impl->m_fitTolerance = fitTolerance;
  impl->m_startTangent = startTangent;
  impl->m_endTangent = endTangent;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSpline::getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         bool& tangentsExist, QVGeVector3d& startTangent,
                                         QVGeVector3d& endTangent) const {
  const QVDbSplineImpl* impl = implOf(this);
  if (impl->m_fitPoints.empty())
    return QVDB::eNotApplicable;
  fitPoints = impl->m_fitPoints;
  degree = impl->m_degree;
  fitTolerance = impl->m_fitTolerance;
  startTangent = impl->m_startTangent;
  endTangent = impl->m_endTangent;
  tangentsExist = !startTangent.isZeroLength() || !endTangent.isZeroLength();
  return QVDB::eOk;
}

// SPLINE records are read as they were until the spline's filing exists.
QVRxClass* QVDbSpline::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbSpline::pseudoConstructor() { return new QVDbSpline; }
