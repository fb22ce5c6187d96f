// The entities their owners list rather than a block table record: vertices
// of polylines and meshes, attributes of block references, and the sequence
// end that closes such a list. Their elements are children of the owner's
// element; each joins the owner's list when its own element ends, so the
// list keeps document order, and the owner, still open, joins its block only
// after them.
#pragma once

#include "Curves/DbSequenceEndImpl.h"
#include "Entity/EntitySeqEndContainer.h"
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Db/DbSequenceEnd.h>

class QVDb2dPolyline;
class QVDb2dVertex;
class QVDb3dPolyline;
class QVDb3dPolylineVertex;
class QVDbAttribute;
class QVDbBlockReference;
class QVDbPolygonMesh;
class QVDbPolygonMeshVertex;

namespace XmlProcessor {

class DbSequenceEnd : public DbEntity<QVDbSequenceEnd, QVDbSequenceEndImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    return entityChild(handler, name, attributeCount, attributes);
  }
};

// The "QvDbSequenceEnd" child of `owner`, bound owner-side at once: the
// list's sequence-end id names it and it names the owner. Null (skipped)
// when its element is refused.
std::unique_ptr<IBase> sequenceEndChild(XmlfileSAXHandler* handler, QVDbObject* owner,
                                        QVDbEntitySeqEndContainer& list, int attributeCount, const char** attributes);

// Appends a sub-entity to the owner kind that lists it.
void appendSubEntity(QVDb2dPolyline* owner, QVDb2dVertex* vertex);
void appendSubEntity(QVDb3dPolyline* owner, QVDb3dPolylineVertex* vertex);
void appendSubEntity(QVDbPolygonMesh* owner, QVDbPolygonMeshVertex* vertex);
void appendSubEntity(QVDbBlockReference* owner, QVDbAttribute* attribute);

// A sub-entity whose owner of class `Owner` lists it. Its end binds it,
// takes the owner its "ownerId" names (not the enclosing element's: the
// form names it), and appends it there; an owner of another kind is logged
// and the sub-entity joins no list. It keeps its own graphics data.
template <class T, class TImpl, class Owner>
class DbSubEntity : public DbEntity<T, TImpl> {
 public:
  using DbEntity<T, TImpl>::DbEntity;

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    this->onDestroy(handler, name);
    if (!handler->bind(this->m_pObject, this->m_handle)) {
      handler->blocks.clear(DbEntity<T, TImpl>::kGrData);
      return;
    }
    const QVDbObjectId ownerId = handler->idOf(this->m_ownerHandle);
    this->m_pObject->setOwnerId(ownerId);
    // One its owner does not list stays out of the list.
    if (this->m_unlisted) {
      this->takeGraphics(handler);
      return;
    }
    Owner* owner = ownerId.isNull() ? nullptr : ownerId.template openObject<Owner>(QVDB::kForWrite);
    if (owner == nullptr) {
      handler->refuse(QVDB::XmlLoaderMessages::kOwnerNotOfKind, this->m_pObject, this->m_handle);
      handler->unbind(this->m_pObject);
      handler->blocks.clear(DbEntity<T, TImpl>::kGrData);
      return;
    }
    appendSubEntity(owner, this->m_pObject);
    this->takeGraphics(handler);
  }
};

// The owner side of a sub-entity list: an owner's own graphics data is
// taken before its first sub-entity reads a block of its own.
template <class T, class TImpl>
class DbListOwner : public DbEntity<T, TImpl> {
 public:
  using DbEntity<T, TImpl>::DbEntity;

 protected:
  // The processor of a sub-entity element of processor class `P`.
  template <class P>
  std::unique_ptr<IBase> subEntityChild(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
    this->takeGraphics(handler);
    return made(std::make_unique<P>(handler), handler, attributeCount, attributes);
  }

  std::unique_ptr<IBase> sequenceEnd(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
    this->takeGraphics(handler);
    return sequenceEndChild(handler, this->m_pObject, *this->m_pImpl, attributeCount, attributes);
  }
};

}  // namespace XmlProcessor
