// The processors of lightweight, 2D and 3D polylines, polygon meshes and 3D
// faces, with the vertices the old-style kinds own. Values go straight into
// the implementation objects, as read: flags and fit types are not brought
// into agreement, counts are not checked against the vertices that follow.
#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "Curves/Db3dPolylineImpl.h"
#include "Curves/Db3dPolylineVertexImpl.h"
#include "Curves/DbFaceImpl.h"
#include "Curves/DbPolygonMeshImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"
#include "Curves/DbPolylineImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlSubEntities.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolygonMeshVertex.h>
#include <QV/Db/DbPolyline.h>

namespace XmlProcessor {

void appendSubEntity(QVDb2dPolyline* owner, QVDb2dVertex* vertex) { owner->appendVertex(vertex); }
void appendSubEntity(QVDb3dPolyline* owner, QVDb3dPolylineVertex* vertex) { owner->appendVertex(vertex); }
void appendSubEntity(QVDbPolygonMesh* owner, QVDbPolygonMeshVertex* vertex) { owner->appendVertex(vertex); }

namespace {

// The smallest list item the writer makes ("<BulgeAt value=\"0\"/>" and
// the like), for the cap on announced counts.
constexpr std::size_t kSmallestItem = 8;

template <class V>
void reserve(XmlfileSAXHandler* handler, QVArray<V>& list, int attributeCount, const char** attributes) {
  const unsigned count = readTemporary<unsigned>(handler, attributeCount, attributes);
  list.reserve(static_cast<unsigned>(handler->capped(count, kSmallestItem)));
}

class DbPolyline : public DbEntity<QVDbPolyline, QVDbPolylineImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbPolylineImpl& polyline = *m_pImpl;
    if (is(name, "PLineGen")) {
      polyline.setPlinegen(readOver<bool>(handler, polyline.hasPlinegen(), attributeCount, attributes));
    } else if (is(name, "Closed")) {
      polyline.setClosed(readOver<bool>(handler, polyline.isClosed(), attributeCount, attributes));
    } else if (is(name, "Elevation")) {
      polyline.setElevation(readOver<double>(handler, polyline.elevation(), attributeCount, attributes));
    } else if (is(name, "ConstWidth")) {
      filer.ReadDouble(polyline.filedConstWidth(), attributeCount, attributes);
    } else if (is(name, "Thickness")) {
      polyline.setThickness(readOver<double>(handler, polyline.thickness(), attributeCount, attributes));
    } else if (is(name, "PointsSize")) {
      reserve(handler, polyline.filedPoints(), attributeCount, attributes);
    } else if (is(name, "Point")) {
      polyline.filedPoints().push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    } else if (is(name, "BulgesAtSize")) {
      reserve(handler, polyline.filedBulges(), attributeCount, attributes);
    } else if (is(name, "BulgeAt")) {
      polyline.filedBulges().push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "IdentifiersSize")) {
      reserve(handler, polyline.filedVertexIds(), attributeCount, attributes);
    } else if (is(name, "VertexId")) {
      polyline.filedVertexIds().push_back(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "WidthsSize")) {
      reserve(handler, polyline.filedWidths(), attributeCount, attributes);
    } else if (is(name, "Width")) {
      polyline.filedWidths().push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    } else if (is(name, "Normal")) {
      polyline.setNormal(readOver<QVGeVector3d>(handler, polyline.normal(), attributeCount, attributes));
    }
    return nullptr;
  }
};

// ============================================================ 2D polylines

class Db2dVertex : public DbSubEntity<QVDb2dVertex, QVDb2dVertexImpl, QVDb2dPolyline> {
 public:
  using DbSubEntity::DbSubEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDb2dVertexImpl& vertex = *m_pImpl;
    // "Elevation" carries the whole position; the base point "Point"
    // before it repeats x and y.
    if (is(name, "Elevation"))
      filer.ReadPoint3d(vertex.position(), attributeCount, attributes);
    else if (is(name, "VertexFlags"))
      filer.ReadUInt8(vertex.m_flags, attributeCount, attributes);
    else if (is(name, "StartWidth"))
      filer.ReadDouble(vertex.m_startWidth, attributeCount, attributes);
    else if (is(name, "EndWidth"))
      filer.ReadDouble(vertex.m_endWidth, attributeCount, attributes);
    else if (is(name, "Bulge"))
      filer.ReadDouble(vertex.m_bulge, attributeCount, attributes);
    else if (is(name, "TangentDir"))
      filer.ReadDouble(vertex.m_tangent, attributeCount, attributes);
    else if (is(name, "VertexId"))
      filer.ReadInt32(vertex.m_vertexId, attributeCount, attributes);
    return nullptr;
  }
};

class Db2dPolyline : public DbListOwner<QVDb2dPolyline, QVDb2dPolylineImpl> {
 public:
  using DbListOwner::DbListOwner;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDb2dPolylineImpl& polyline = *m_pImpl;
    if (is(name, "Elevation")) {
      polyline.setElevation(readOver<double>(handler, polyline.elevation(), attributeCount, attributes));
    } else if (is(name, "Thickness")) {
      polyline.setThickness(readOver<double>(handler, polyline.thickness(), attributeCount, attributes));
    } else if (is(name, "StartWidth")) {
      double width = polyline.defaultStartWidth();
      filer.ReadDouble(width, attributeCount, attributes);
      polyline.setDefaultWidths(width, polyline.defaultEndWidth());
    } else if (is(name, "EndWidth")) {
      double width = polyline.defaultEndWidth();
      filer.ReadDouble(width, attributeCount, attributes);
      polyline.setDefaultWidths(polyline.defaultStartWidth(), width);
    } else if (is(name, "Normal")) {
      polyline.setNormal(readOver<QVGeVector3d>(handler, polyline.normal(), attributeCount, attributes));
    } else if (is(name, "PolyFlags")) {
      auto flags = static_cast<unsigned short>(polyline.polyFlags());
      filer.ReadUInt16(flags, attributeCount, attributes);
      polyline.setPolyFlags(static_cast<short>(flags));
    } else if (is(name, "FitType")) {
      polyline.setFitType(readOver<short>(handler, polyline.fitType(), attributeCount, attributes));
    } else if (is(name, "QvDb2dVertex")) {
      return subEntityChild<Db2dVertex>(handler, attributeCount, attributes);
    } else if (is(name, "QvDbSequenceEnd")) {
      return sequenceEnd(handler, attributeCount, attributes);
    }
    return nullptr;
  }
};

// ============================================================ 3D polylines and meshes

// The vertex of a 3D polyline or a polygon mesh: its flags and position.
template <class T, class TImpl, class Owner>
class Db3dVertex : public DbSubEntity<T, TImpl, Owner> {
 public:
  using DbSubEntity<T, TImpl, Owner>::DbSubEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDb3dPolylineVertexImpl& vertex = *this->m_pImpl;
    if (is(name, "VertexFlags")) {
      unsigned char flags = vertex.getVertexFlags();
      handler->filer->ReadUInt8(flags, attributeCount, attributes);
      vertex.setVertexFlags(flags);
    } else if (is(name, "Point")) {
      handler->filer->ReadPoint3d(vertex.position(), attributeCount, attributes);
    }
    return nullptr;
  }
};

using Db3dPolylineVertex = Db3dVertex<QVDb3dPolylineVertex, QVDb3dPolylineVertexImpl, QVDb3dPolyline>;
using DbPolygonMeshVertex = Db3dVertex<QVDbPolygonMeshVertex, QVDbPolygonMeshVertexImpl, QVDbPolygonMesh>;

// "PolyFlags" and "FitType" of the kinds that keep them in the base.
bool polylineFlagsChild(XmlfileSAXHandler* handler, QVDbPolylineBaseImpl& polyline, const char* name,
                        int attributeCount, const char** attributes) {
  if (is(name, "PolyFlags")) {
    auto flags = static_cast<unsigned short>(polyline.polyFlags());
    handler->filer->ReadUInt16(flags, attributeCount, attributes);
    polyline.setPolyFlags(static_cast<short>(flags));
    return true;
  }
  if (is(name, "FitType")) {
    short type = polyline.fitType();
    handler->filer->ReadInt16(type, attributeCount, attributes);
    polyline.setFitType(type);
    return true;
  }
  return false;
}

class Db3dPolyline : public DbListOwner<QVDb3dPolyline, QVDb3dPolylineImpl> {
 public:
  using DbListOwner::DbListOwner;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (polylineFlagsChild(handler, *m_pImpl, name, attributeCount, attributes))
      return nullptr;
    if (is(name, "QvDb3dPolylineVertex"))
      return subEntityChild<Db3dPolylineVertex>(handler, attributeCount, attributes);
    if (is(name, "QvDbSequenceEnd"))
      return sequenceEnd(handler, attributeCount, attributes);
    return nullptr;
  }
};

class DbPolygonMesh : public DbListOwner<QVDbPolygonMesh, QVDbPolygonMeshImpl> {
 public:
  using DbListOwner::DbListOwner;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbPolygonMeshImpl& mesh = *m_pImpl;
    if (polylineFlagsChild(handler, mesh, name, attributeCount, attributes))
      return nullptr;
    // The counts as 16 bits, as read.
    auto count = [&](unsigned short held) {
      auto value = static_cast<short>(held);
      handler->filer->ReadInt16(value, attributeCount, attributes);
      return value;
    };
    if (is(name, "MeshM"))
      mesh.setMSize(count(mesh.mSize()));
    else if (is(name, "MeshN"))
      mesh.setNSize(count(mesh.nSize()));
    else if (is(name, "MeshMDensity"))
      mesh.setMSurfaceDensity(count(mesh.mSurfaceDensity()));
    else if (is(name, "MeshNDensity"))
      mesh.setNSurfaceDensity(count(mesh.nSurfaceDensity()));
    else if (is(name, "QvDbPolygonMeshVertex"))
      return subEntityChild<DbPolygonMeshVertex>(handler, attributeCount, attributes);
    else if (is(name, "QvDbSequenceEnd"))
      return sequenceEnd(handler, attributeCount, attributes);
    return nullptr;
  }
};

// ============================================================ faces

class DbFace : public DbEntity<QVDbFace, QVDbFaceImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbFaceImpl& face = *m_pImpl;
    if (is(name, "Point")) {
      // A face has four corners; a fifth would have nowhere to go.
      if (m_corner >= QVDbFaceImpl::kCornerCount) {
        handler->refuse(QVDB::XmlLoaderMessages::kFifthCorner, m_pObject, m_handle);
        return nullptr;
      }
      face.setCorner(m_corner, readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
      ++m_corner;
    } else if (is(name, "FaceFlags")) {
      unsigned char flags = face.flags();
      handler->filer->ReadUInt8(flags, attributeCount, attributes);
      face.setFlags(flags);
    }
    return nullptr;
  }

 private:
  unsigned short m_corner = 0;
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbPolyline", &entity<DbPolyline>},
    {"QvDb2dPolyline", &entity<Db2dPolyline>},
    {"QvDb3dPolyline", &entity<Db3dPolyline>},
    {"QvDbPolygonMesh", &entity<DbPolygonMesh>},
    {"QvDbFace", &entity<DbFace>},
});

}  // namespace
}  // namespace XmlProcessor
