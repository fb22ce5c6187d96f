// The processors of lines, points, 2D solids, traces, circles and arcs.
// Their values go straight into the implementation objects; circles and arcs
// take their centre, and solids and traces their corners, in the plane of
// their normal, as the form writes them.
#include "Curves/DbArcImpl.h"
#include "Curves/DbCircleImpl.h"
#include "Curves/DbLineImpl.h"
#include "Hatch/DbPointImpl.h"
#include "Entities/DbTraceImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbTrace.h>

#include <cstring>

namespace XmlProcessor {
namespace {

bool is(const char* name, const char* child) { return std::strcmp(name, child) == 0; }

// The value of a "value" child into `value`, which keeps what it held when
// the attribute is missing.
double number(XmlfileSAXHandler* handler, double value, int attributeCount, const char** attributes) {
  handler->filer->ReadDouble(value, attributeCount, attributes);
  return value;
}

// A point child onto the point `held`, whose missing coordinates stay.
QVGePoint3d point(XmlfileSAXHandler* handler, QVGePoint3d held, int attributeCount, const char** attributes) {
  handler->filer->ReadPoint3d(held, attributeCount, attributes);
  return held;
}

// "Thickness", and "Normal" stored as read, of the planar kinds that keep
// their normal as it is; false for any other child.
template <class TImpl>
bool planeChild(XmlfileSAXHandler* handler, TImpl* impl, const char* name, int attributeCount,
                const char** attributes) {
  if (is(name, "Thickness")) {
    impl->setThickness(number(handler, impl->thickness(), attributeCount, attributes));
    return true;
  }
  if (is(name, "Normal")) {
    QVGeVector3d normal = impl->normal();
    handler->filer->ReadVector3d(normal, attributeCount, attributes);
    impl->setNormal(normal);
    return true;
  }
  return false;
}

class DbLine : public DbEntity<QVDbLine, QVDbLineImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "StartPoint"))
      m_pImpl->setStartPoint(point(handler, m_pImpl->startPoint(), attributeCount, attributes));
    else if (is(name, "EndPoint"))
      m_pImpl->setEndPoint(point(handler, m_pImpl->endPoint(), attributeCount, attributes));
    else
      planeChild(handler, m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

class DbPoint : public DbEntity<QVDbPoint, QVDbPointImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "Point"))
      m_pImpl->setPosition(point(handler, m_pImpl->position(), attributeCount, attributes));
    else if (is(name, "UcsXAngle"))
      m_pImpl->setEcsRotation(number(handler, m_pImpl->ecsRotation(), attributeCount, attributes));
    else
      planeChild(handler, m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// 2D solids and traces: four corners in the plane of the normal.
template <class T, class TImpl>
class Corners : public DbEntity<T, TImpl> {
 public:
  using DbEntity<T, TImpl>::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    if (!is(name, "Point")) {
      planeChild(handler, this->m_pImpl, name, attributeCount, attributes);
      return nullptr;
    }
    // Four corners; a fifth would have nowhere to go.
    if (m_corner >= QVDbTraceImpl::kCornerCount) {
      handler->refuse(QVDB::XmlLoaderMessages::kFifthCorner, this->m_pObject, this->m_handle);
      return nullptr;
    }
    QVGePoint3d& corner = this->m_pImpl->point(static_cast<unsigned short>(m_corner));
    corner = point(handler, corner, attributeCount, attributes);
    ++m_corner;
    return nullptr;
  }

  // The corners come in the plane of the normal in force at the end.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    this->m_pImpl->toWcsPoints();
    DbEntity<T, TImpl>::onEnd(handler, name);
  }

 private:
  int m_corner = 0;
};

using DbSolid = Corners<QVDbSolid, QVDbSolidImpl>;
using DbTrace = Corners<QVDbTrace, QVDbTraceImpl>;

// Circles and arcs: "Center" is stored as read, "Normal" (made unit) turns
// the centre read so far from its plane into world coordinates.
template <class T, class TImpl>
class CircleLike : public DbEntity<T, TImpl> {
 public:
  using DbEntity<T, TImpl>::DbEntity;

 protected:
  bool circleChild(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) {
    TImpl* impl = this->m_pImpl;
    if (is(name, "Center")) {
      impl->setCenter(point(handler, impl->center(), attributeCount, attributes));
    } else if (is(name, "Radius")) {
      impl->setRadius(number(handler, impl->radius(), attributeCount, attributes));
    } else if (is(name, "Thickness")) {
      impl->setThickness(number(handler, impl->thickness(), attributeCount, attributes));
    } else if (is(name, "Normal")) {
      QVGeVector3d normal(0.0, 0.0, 0.0);
      handler->filer->ReadVector3d(normal, attributeCount, attributes);
      // A copy: the centre is overwritten while it is converted.
      const QVGePoint3d center = impl->center();
      impl->setFromFile(checkNormal(normal), center);
    } else {
      return false;
    }
    return true;
  }
};

class DbCircle : public CircleLike<QVDbCircle, QVDbCircleImpl> {
 public:
  using CircleLike::CircleLike;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    circleChild(handler, name, attributeCount, attributes);
    return nullptr;
  }
};

class DbArc : public CircleLike<QVDbArc, QVDbArcImpl> {
 public:
  using CircleLike::CircleLike;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (circleChild(handler, name, attributeCount, attributes))
      return nullptr;
    // The angles as stored, not reduced to one turn.
    if (is(name, "StartAngle"))
      m_pImpl->setStoredStartAngle(number(handler, m_pImpl->startAngle(), attributeCount, attributes));
    else if (is(name, "EndAngle"))
      m_pImpl->setStoredEndAngle(number(handler, m_pImpl->endAngle(), attributeCount, attributes));
    return nullptr;
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbLine", &entity<DbLine>},
    {"QvDbPoint", &entity<DbPoint>},
    {"QvDbSolid", &entity<DbSolid>},
    {"QvDbTrace", &entity<DbTrace>},
    {"QvDbCircle", &entity<DbCircle>},
    {"QvDbArc", &entity<DbArc>},
});

}  // namespace
}  // namespace XmlProcessor
