// The processors of lines, points, 2D solids, circles and arcs. Their values
// go straight into the implementation objects; circles and arcs take their
// centre, and solids their corners, in the plane of their normal, as the
// form writes them.
#include "Curves/DbArcImpl.h"
#include "Curves/DbCircleImpl.h"
#include "Curves/DbLineImpl.h"
#include "Hatch/DbPointImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbSolid.h>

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

class DbLine : public DbEntity<QVDbLine, QVDbLineImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "StartPoint")) {
      QVGePoint3d point = m_pImpl->startPoint();
      filer.ReadPoint3d(point, attributeCount, attributes);
      m_pImpl->setStartPoint(point);
    } else if (is(name, "EndPoint")) {
      QVGePoint3d point = m_pImpl->endPoint();
      filer.ReadPoint3d(point, attributeCount, attributes);
      m_pImpl->setEndPoint(point);
    } else if (is(name, "Thickness")) {
      m_pImpl->setThickness(number(handler, m_pImpl->thickness(), attributeCount, attributes));
    } else if (is(name, "Normal")) {
      QVGeVector3d normal = m_pImpl->normal();
      filer.ReadVector3d(normal, attributeCount, attributes);
      m_pImpl->setNormal(normal);
    }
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
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Point")) {
      QVGePoint3d position = m_pImpl->position();
      filer.ReadPoint3d(position, attributeCount, attributes);
      m_pImpl->setPosition(position);
    } else if (is(name, "Thickness")) {
      m_pImpl->setThickness(number(handler, m_pImpl->thickness(), attributeCount, attributes));
    } else if (is(name, "Normal")) {
      QVGeVector3d normal = m_pImpl->normal();
      filer.ReadVector3d(normal, attributeCount, attributes);
      m_pImpl->setNormal(normal);
    } else if (is(name, "UcsXAngle")) {
      m_pImpl->setEcsRotation(number(handler, m_pImpl->ecsRotation(), attributeCount, attributes));
    }
    return nullptr;
  }
};

class DbSolid : public DbEntity<QVDbSolid, QVDbSolidImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Point")) {
      // A solid has four corners; a fifth would have nowhere to go.
      if (m_corner >= QVDbTraceImpl::kCornerCount) {
        handler->refuse(QVDB::XmlLoaderMessages::kFifthCorner, m_pObject, m_handle);
        return nullptr;
      }
      QVGePoint3d& corner = m_pImpl->point(static_cast<unsigned short>(m_corner));
      filer.ReadPoint3d(corner, attributeCount, attributes);
      ++m_corner;
    } else if (is(name, "Thickness")) {
      m_pImpl->setThickness(number(handler, m_pImpl->thickness(), attributeCount, attributes));
    } else if (is(name, "Normal")) {
      QVGeVector3d normal = m_pImpl->normal();
      filer.ReadVector3d(normal, attributeCount, attributes);
      m_pImpl->setNormal(normal);
    }
    return nullptr;
  }

  // The corners come in the plane of the normal in force at the end.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    m_pImpl->toWcsPoints();
    DbEntity::onEnd(handler, name);
  }

 private:
  int m_corner = 0;
};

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
      QVGePoint3d center = impl->center();
      handler->filer->ReadPoint3d(center, attributeCount, attributes);
      impl->setCenter(center);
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

const bool kRegistered = registerEntities({
    {"QvDbLine", &entity<DbLine>},
    {"QvDbPoint", &entity<DbPoint>},
    {"QvDbSolid", &entity<DbSolid>},
    {"QvDbCircle", &entity<DbCircle>},
    {"QvDbArc", &entity<DbArc>},
});

}  // namespace
}  // namespace XmlProcessor
