// The store of an annotative object's context data: one sub-manager per
// context collection ("ACDB_ANNOTATIONSCALES"), each with its records in
// the order they came. In a drawing the records sit in the object's
// extension dictionary, under "AcDbContextDataManager", in one dictionary
// per collection, with anonymous keys ("*A1", "*A2", ...); the manager
// reads that tree and writes its records back into it.
//
// Records of the tree belong to the database. A record added while it is
// in no database belongs to its sub-manager until a save puts it into the
// tree; a sub-manager frees such records when they leave it.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

#include <cstdint>
#include <map>
#include <set>

class QVDbDwgFiler;
class QVDbObject;
class QVDbObjectContext;
class QVDbObjectContextData;
class QVDbObjectContextDataIterator;

class QVDbContextDataSubManager {
 public:
  // A record with the id it has in the collection's dictionary (null while
  // it is not stored there, or its stored object was found invalid).
  struct Entry {
    QVDbObjectId storedId;
    QVDbObjectContextData* data = nullptr;
    // The sub-manager frees the record when the entry goes.
    bool owned = false;
  };
  static constexpr std::uint32_t kNotFound = 0xFFFFFFFFu;

  explicit QVDbContextDataSubManager(const QVDB::String& collectionName);
  QVDbContextDataSubManager(const QVDbContextDataSubManager&) = delete;
  QVDbContextDataSubManager& operator=(const QVDbContextDataSubManager&) = delete;
  // Frees the records it owns.
  ~QVDbContextDataSubManager();

  std::uint32_t getDataCount() const;
  // Nothing for null or for what is no context data. A resident record is
  // held with its id (a resident record without context is an internal
  // inconsistency); any other record is taken over.
  void addContextData(QVDbObject* data);
  // A record that stays its owner's (the multi-line data of an attribute's
  // record): held, never freed.
  void addBorrowedContextData(QVDbObjectContextData* data);
  // The first record whose context has the scale object of `context`.
  QVDbObjectContextData* getContextData(const QVDbObjectContext& context) const;
  // The index of the first record of that identifier; kNotFound when none.
  std::uint32_t findContextData(std::int64_t identifier) const;
  bool hasContext(const QVDbObjectContext& context) const;
  // The first record flagged default; null when none is.
  QVDbObjectContextData* getDefaultContextData() const;
  // Flags the records of `context` default and every other not;
  // eKeyNotFound, nothing changed, when no record has it.
  QVDB::ErrorStatus setDefaultContext(const QVDbObjectContext& context);
  // `all`: erases every stored record and drops every entry. Otherwise the
  // last default entry stays, alone and first; the others go, the stored
  // records that are not a default erased (the next save removes the rest).
  // A stored id without object throws logic_error "File needs recovery."
  // (the records before it are erased already).
  void removeAllContextData(bool all);

  const QVDB::String& collectionName() const { return m_name; }
  QVDbObjectId dictionaryId() const { return m_dictionaryId; }
  void setDictionaryId(const QVDbObjectId& id) { m_dictionaryId = id; }
  QVArray<Entry>& entries() { return m_entries; }
  const QVArray<Entry>& entries() const { return m_entries; }
  // Drops every entry, freeing the records it owns.
  void clearEntries();
  // The ids of the tree this sub-manager loaded or stored: a save removes
  // such an id from the tree when no entry holds it any more.
  std::set<QVDbObjectId>& knownIds() { return m_known; }

 private:
  QVArray<Entry> m_entries;
  QVDB::String m_name;
  QVDbObjectId m_dictionaryId;
  std::set<QVDbObjectId> m_known;
};

class QVDbObjectContextDataManager {
 public:
  using SubManagers = std::map<QVDB::String, QVDbContextDataSubManager*>;

  QVDbObjectContextDataManager();
  QVDbObjectContextDataManager(const QVDbObjectContextDataManager&) = delete;
  QVDbObjectContextDataManager& operator=(const QVDbObjectContextDataManager&) = delete;
  // Deletes the sub-managers.
  virtual ~QVDbObjectContextDataManager();

  // Null when there is none of that name.
  virtual QVDbContextDataSubManager* getSubManager(const QVDB::String& collectionName);

  // eDuplicateKey (the caller keeps it) when one of the name is there;
  // else the manager takes it over.
  QVDB::ErrorStatus addSubManager(QVDbContextDataSubManager* subManager);
  // No sub-manager (empty ones count).
  bool isEmpty() const;
  // Takes the records of every collection dictionary of the owner's tree;
  // sub-managers of collections the tree lacks stay as they are. Unless
  // `skipRuntimeCollections`, the database's annotation-scale collections
  // are filled first. A dictionary or record that does not open throws
  // logic_error "File needs recovery.".
  void updateFromExtensionDictionary(QVDbObject* owner, bool skipRuntimeCollections);
  // Makes the tree's dictionaries exist and forgets stored ids that no
  // longer name a live record of their collection dictionary.
  void validateCachedPointers(QVDbObject* owner);
  // Makes each collection dictionary hold the sub-manager's records. Stored
  // objects that no entry holds go only when this manager loaded them or
  // their scale object is erased: records the manager left out because
  // their scale is not yet an annotation scale stay. Without sub-managers
  // the tree goes. eNotInDatabase for an owner outside a database.
  QVDB::ErrorStatus saveToExtensionDictionary(QVDbObject* owner);
  // The in-memory block of the filers other than the file filers.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // Not implemented.
  QVDB::ErrorStatus dwgInFields(QVDbObject* owner, QVDbDwgFiler* filer);

  QVDbObjectId dictionaryId() const { return m_dictionaryId; }
  const SubManagers& subManagers() const { return m_subManagers; }

 private:
  QVDbContextDataSubManager* subManagerMadeWhenMissing(const QVDB::String& name);

  SubManagers m_subManagers;
  QVDbObjectId m_dictionaryId;
};

class QVDbObjectContextDataIterator {
 public:
  // At the first entry; done at once for a null sub-manager.
  explicit QVDbObjectContextDataIterator(QVDbContextDataSubManager* subManager);

  bool done() const;
  // False when it was done already, else whether it is not done now.
  bool next();
  // Only while not done.
  QVDbObjectContextData* contextData() const;

 private:
  QVDbContextDataSubManager* m_pSubManager;
  std::uint32_t m_index = 0;
};
