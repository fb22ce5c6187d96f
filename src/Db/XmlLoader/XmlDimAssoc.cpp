/*
 * Rebuilds a dimension associativity object from nested XML elements. DbDimAssoc reads the plain
 * values and, for each point reference element, creates a reference in the slot chosen by the
 * associativity flag; DbOSnapPointerRef then fills it and hands its paths to DbXRefFullSubentPath.
 * The nested processors write through raw pointers into objects held by the association, so they
 * own nothing and must not outlive it. The flag has to be read before the first reference.
 */
#include "XmlLoader/XmlDimAssoc.h"

#include "Dimensions/DbDimAssocImpl.h"
#include "XmlLoader/XmlDbObject.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbOSnapPointRef.h>
#include <QV/Db/DbXRefFullSubentPath.h>

#include <stdexcept>

namespace XmlProcessor {
namespace {

// Room for `announced` items; the items come from their own elements.
template <class A>
void reserveFor(XmlfileSAXHandler* handler, A& array, int attributeCount, const char** attributes) {
  // The announced size only reserves memory and is capped, as it comes from the input. The array's
  // length depends on the item elements that really follow, so a wrong size does no more than
  // change the reservation.
  const unsigned announced = readTemporary<unsigned>(handler, attributeCount, attributes);
  array.reserve(static_cast<unsigned>(handler->capped(announced, 8)));
}

class DbXRefFullSubentPath : public DbObject {
 public:
  explicit DbXRefFullSubentPath(QVDbXRefFullSubentPath* path) : m_path(path) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbXRefFullSubentPath& path = *m_path;
    if (is(name, "ObjectIdsSize")) {
      reserveFor(handler, path.getObjectsIds(), attributeCount, attributes);
    } else if (is(name, "ObjectId")) {
      path.getObjectsIds().push_back(handleId(handler, attributeCount, attributes));
    } else if (is(name, "SubentType")) {
      // The present value is passed in as the starting point, here and for the index.
      path.setSubentType(readOver<short>(handler, path.subentType(), attributeCount, attributes));
    } else if (is(name, "Index")) {
      path.setIndex(readOver<int>(handler, path.index(), attributeCount, attributes));
    } else if (is(name, "XRefHandlesSize")) {
      reserveFor(handler, path.getXRefHandles(), attributeCount, attributes);
    } else if (is(name, "XRefHandle")) {
      // Starts at zero for each element, so no handle carries over from the one before.
      unsigned long handle = 0;
      handler->filer->ReadHandle(handle, attributeCount, attributes);
      path.getXRefHandles().push_back(QVDbHandle(static_cast<std::uint64_t>(handle)));
    }
    return nullptr;
  }

 private:
  QVDbXRefFullSubentPath* m_path;
};

// Fills one point reference and calls on itself for a nested one, so a chain of references is read
// to the depth the elements have.
class DbOSnapPointerRef : public DbObject {
 public:
  explicit DbOSnapPointerRef(QVDbOSnapPointerRef* ref) : m_ref(ref) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbOSnapPointerRef& ref = *m_ref;
    if (is(name, "OSnapMode")) {
      // Without a value the mode is 0.
      const auto mode = readTemporary<unsigned char>(handler, attributeCount, attributes);
      ref.setOSnapMode(static_cast<QVDbPointRef::OSnapMode>(mode));
    } else if (is(name, "QvDbXRefFullSubentPath")) {
      // The first path is the main entity's, the second the intersection's.
      QVDbXRefFullSubentPath* path = m_paths++ == 0 ? ref.getMainEntity() : ref.getIntersectEntity();
      return std::make_unique<DbXRefFullSubentPath>(path);
    } else if (is(name, "NearSnap")) {
      ref.setNearSnapPointParam(readOver(handler, ref.getNearSnapPointParam(), attributeCount, attributes));
    } else if (is(name, "OSnapPoint")) {
      ref.setPoint(readOver(handler, ref.point(), attributeCount, attributes));
    } else if (is(name, "QvDbOSnapPointerRef")) {
      // The new reference takes the place of the former last one, which is deleted first; deleting
      // null does nothing, so the first one needs no special case. The child processor fills the
      // object after it has been linked in.
      auto* last = new QVDbOSnapPointerRef;
      delete ref.getLastPointerRef();
      ref.setLastPointRef(last);
      return std::make_unique<DbOSnapPointerRef>(last);
    }
    return nullptr;
  }

 private:
  QVDbOSnapPointerRef* m_ref;
  // Counts the paths seen so far: 0 selects the main entity, and any later count the intersection.
  int m_paths = 0;
};

class DbDimAssoc : public DbDictionaryItem<QVDbDimAssoc, QVDbDimAssocImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    QVDbDimAssocImpl& assoc = *m_pImpl;
    if (is(name, "AssociativityFlag"))
      handler->filer->ReadInt32(m_assocFlag, attributeCount, attributes);
    else if (is(name, "TransSpace"))
      handler->filer->ReadBool(assoc.m_transSpatial, attributeCount, attributes);
    else if (is(name, "RotatedDimType"))
      handler->filer->ReadUInt8(assoc.m_rotatedDimType, attributeCount, attributes);
    else if (is(name, "DimensionId"))
      assoc.m_dimId = handleId(handler, attributeCount, attributes);
    else if (is(name, "QvDbOSnapPointerRef"))
      return std::make_unique<DbOSnapPointerRef>(placeReference());
    return nullptr;
  }

 private:
  // The k-th reference goes to the slot of the k-th set flag bit; one
  // beyond them ends the load.
  QVDbOSnapPointerRef* placeReference() {
    // The search resumes after the slot used last, so a slot is not given twice. With flag 5, bits
    // 0 and 2, the first reference gets slot 0 and the second slot 2, provided kSlots is above 2;
    // a third finds no bit and throws. With flag 0 the first one already throws.
    int next = m_lastSlot + 1;
    while (next < QVDbDimAssocImpl::kSlots && (m_assocFlag & (1 << next)) == 0)
      ++next;
    m_lastSlot = next;
    if (next >= QVDbDimAssocImpl::kSlots)
      throw std::out_of_range("Out of range");
    auto* ref = new QVDbOSnapPointerRef;
    // Once the slot accepts the reference, the association holds it; on refusal it still belongs
    // to this function and is deleted before the throw.
    if (m_pImpl->setPointRef(next, ref) != QVDB::eOk) {
      delete ref;
      throw std::out_of_range("Out of range");
    }
    return ref;
  }

  // Kept in the processor and used only to choose slots.
  int m_assocFlag = 0;
  // Minus one makes the first search begin at bit 0.
  int m_lastSlot = -1;
};

}  // namespace

std::unique_ptr<IBase> dimAssocItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                    const char** attributes) {
  return made(std::make_unique<DbDimAssoc>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
