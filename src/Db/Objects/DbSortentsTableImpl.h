// QVDbSortentsTableImpl: the entries of a draw-order table as two inverse
// maps, from entity to sort handle and from sort handle to its entities (in
// the order entered), the block they order, and pairs waiting to be entered
// into the maps. Writers walk the entity map, in the order of the entities'
// own handles.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbSoftPointerId.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

class QVDbSortentsTable;

class QVDbSortentsTableImpl : public QVDbObjectImpl {
 public:
  // Ids ordered by the handles of their stubs, without opening the objects.
  struct ObjectIdPred {
    bool operator()(const QVDbObjectId& a, const QVDbObjectId& b) const {
      return static_cast<std::uint64_t>(a.handle()) < static_cast<std::uint64_t>(b.handle());
    }
  };
  using EntityMap = std::map<QVDbSoftPointerId, QVDbHandle, ObjectIdPred>;
  using SortHandleMap = std::map<std::uint64_t, std::list<QVDbSoftPointerId>>;
  using HandlePair = std::pair<QVDbHandle, QVDbSoftPointerId>;

  QVDbSortentsTableImpl() = default;
  ~QVDbSortentsTableImpl() override;

  static QVDbSortentsTableImpl* getImpl(const QVDbSortentsTable* table);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  void setOwnerBlockId(const QVDbSoftPointerId& id) { m_ownerBlockId = id; }
  const QVDbSoftPointerId& getOwnerBlockId() const { return m_ownerBlockId; }
  // The stored block; when there is none, the owner of the table's owner
  // (the extension dictionary) if that is a block record, which is then
  // stored. logic_error "File needs recovery." when the table's owner does
  // not open.
  QVDbSoftPointerId getOwnerBlockId();

  // Enters the entity under `sortHandle`, moving it from the list of its
  // earlier sort handle (whose entry goes when left empty).
  void updateHandleMaps(const QVDbHandle& sortHandle, const QVDbSoftPointerId& entity) const;
  // Enters the waiting pairs, in order, but those whose sort handle is the
  // entity's own; once, until the maps are made invalid. The pairs stay.
  void updateMapFromHandlePairs() const;
  // Empties both maps; the waiting pairs stay.
  void invalidateMaps();

  QVArray<HandlePair>& handlePairs() { return m_handlePairs; }
  const EntityMap& entityMap() const { return m_entityMap; }
  const SortHandleMap& sortHandleMap() const { return m_sortHandleMap; }
  bool mapsValid() const { return m_mapsValid; }

 private:
  // The entries a writer of `filer` writes, in entity order: a file leaves
  // out entities it does not hold (erased, or without an object).
  std::vector<HandlePair> entriesToWrite(const QVDbFiler* filer) const;

  QVDbSoftPointerId m_ownerBlockId;
  QVArray<HandlePair> m_handlePairs;
  mutable EntityMap m_entityMap;
  mutable SortHandleMap m_sortHandleMap;
  mutable bool m_mapsValid = false;
};
