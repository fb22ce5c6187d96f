// The processors of polyface meshes: the mesh with its two counts, its point
// vertices and face records, which join the mesh's list in document order
// as their elements end, and the sequence end that closes the list. The
// counts are kept as read; nothing is compared or recomputed.
#include "Curves/DbFaceRecordImpl.h"
#include "Curves/DbPolyFaceMeshImpl.h"
#include "Curves/DbPolyFaceMeshVertexImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlSubEntities.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>

#include <stdexcept>

namespace XmlProcessor {
namespace {

// A vertex or face record of the mesh whose element encloses it: its end is
// the entity end without an append to a block, then it joins the mesh's
// list (which makes the mesh its owner).
template <class T, class TImpl>
class DbMeshPart : public DbEntity<T, TImpl> {
 public:
  DbMeshPart(XmlfileSAXHandler* handler, QVDbPolyFaceMeshImpl* mesh) : DbEntity<T, TImpl>(handler), m_pMesh(mesh) {}

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbEntity<T, TImpl>::onEnd(handler, name);
    if (!this->m_pObject->objectId().isNull() && !m_pMesh->objectId().isNull()) {
      try {
        m_pMesh->append(this->m_pObject);
      } catch (const std::logic_error& e) {
        handler->refuse(e.what(), this->m_pObject, this->m_handle);
      }
    }
  }

 protected:
  QVDbPolyFaceMeshImpl* m_pMesh;
};

class DbPolyFaceMeshVertex : public DbMeshPart<QVDbPolyFaceMeshVertex, QVDbPolyFaceMeshVertexImpl> {
 public:
  using DbMeshPart::DbMeshPart;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbPolyFaceMeshVertexImpl& vertex = *m_pImpl;
    if (is(name, "Point"))
      handler->filer->ReadPoint3d(vertex.position(), attributeCount, attributes);
    else if (is(name, "VertexFlags"))
      vertex.setVertexFlags(readTemporary<unsigned char>(handler, attributeCount, attributes));
    return nullptr;
  }
};

class DbFaceRecord : public DbMeshPart<QVDbFaceRecord, QVDbFaceRecordImpl> {
 public:
  using DbMeshPart::DbMeshPart;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    if (!is(name, "Vertex"))
      return nullptr;
    // A face record has four corners; a fifth index has nowhere to go.
    if (m_corner >= QVDbFaceRecordImpl::kIndexCount) {
      handler->refuse(QVDB::XmlLoaderMessages::kFifthCorner, m_pObject, m_handle);
      return nullptr;
    }
    m_pImpl->setVertexAt(m_corner, readTemporary<short>(handler, attributeCount, attributes));
    ++m_corner;
    return nullptr;
  }

 private:
  unsigned char m_corner = 0;
};

class DbPolyFaceMesh : public DbEntity<QVDbPolyFaceMesh, QVDbPolyFaceMeshImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbPolyFaceMeshImpl& mesh = *m_pImpl;
    if (is(name, "Vertexes")) {
      auto count = static_cast<short>(mesh.numVertices());
      handler->filer->ReadInt16(count, attributeCount, attributes);
      mesh.setCounts(static_cast<unsigned short>(count), mesh.numFaces());
    } else if (is(name, "Faces")) {
      auto count = static_cast<short>(mesh.numFaces());
      handler->filer->ReadInt16(count, attributeCount, attributes);
      mesh.setCounts(mesh.numVertices(), static_cast<unsigned short>(count));
    } else if (is(name, "QvDbPolyFaceMeshVertex")) {
      return part<DbPolyFaceMeshVertex>(handler, attributeCount, attributes);
    } else if (is(name, "QvDbFaceRecord")) {
      return part<DbFaceRecord>(handler, attributeCount, attributes);
    } else if (is(name, "QvDbSequenceEnd")) {
      // The sequence end reads its own children (layer, reactors, extended
      // data) like any entity; the mesh names it at once.
      takeGraphics(handler);
      return sequenceEndChild(handler, m_pObject, mesh, attributeCount, attributes);
    }
    return nullptr;
  }

 private:
  template <class P>
  std::unique_ptr<IBase> part(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
    // The mesh's own graphics data before a part reads a block of its own.
    takeGraphics(handler);
    return made(std::make_unique<P>(handler, m_pImpl), handler, attributeCount, attributes);
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbPolyFaceMesh", &entity<DbPolyFaceMesh>},
});

}  // namespace
}  // namespace XmlProcessor
