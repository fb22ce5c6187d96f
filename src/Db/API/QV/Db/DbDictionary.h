// QVDbDictionary: the database object that maps names to objects (the named
// objects dictionary, extension dictionaries, the standard collections).
// Names compare case-sensitively, by code point; a name beginning with "*"
// is anonymous and becomes "*A" and a counter. The dictionary never owns the
// objects its entries name: the database does, and removing an entry
// neither erases its object nor changes the object's owner.
#pragma once

#include <QV/Base/OpenMode.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DuplicateRecordCloning.h>

class QVDbDictionaryIterator;

class QVDbDictionary : public QVDbObject {
 public:
  QVDbDictionary();
  // Adopts `impl`, for the classes derived from the dictionary.
  explicit QVDbDictionary(QVDbObjectImpl* impl);
  ~QVDbDictionary() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  int mergeStyle() const override;
  virtual void setMergeStyle(QVDB::DuplicateRecordCloning style);

  // eKeyNotFound (the object null) for a missing key; an entry whose object
  // does not open gives the failure of the open (eNullObjectId,
  // eNotThatKindOfClass) with the object null. Erased objects open.
  QVDB::ErrorStatus getAt(const wchar_t* key, QVDbObject*& object, QVDB::OpenMode mode) const;
  // eKeyNotFound (the id left as it was) for a missing key.
  QVDB::ErrorStatus getAt(const wchar_t* key, QVDbObjectId& id) const;
  // Adds or replaces the entry; an object not yet in a database is added to
  // this dictionary's database with the dictionary as owner (logic_error
  // "database() is null" without one). The object's id, null when the
  // database refused it or the object is null. An empty key is anonymous.
  QVDbObjectId setAt(const wchar_t* key, QVDbObject* object);
  // As above: eNullEntityPointer for a null object, eInvalidKey when no id
  // comes back.
  QVDB::ErrorStatus setAt(const wchar_t* key, QVDbObject* object, QVDbObjectId& id);
  bool has(const QVDB::String& key) const;
  // A live entry holds the id.
  bool has(QVDbObjectId id) const;
  // Renames an entry, keeping its place in iteration order. False for an
  // empty new key, a missing old key or a new key already in use; a new key
  // beginning with "*" becomes the next "*A" name.
  bool setName(const QVDB::String& oldKey, const QVDB::String& newKey);
  // The key of the first slot, in insertion order, that holds the id; empty
  // when none does.
  QVDB::String nameAt(const QVDbObjectId& id) const;
  // Always eOk; `name` as above.
  QVDB::ErrorStatus nameAt(QVDbObjectId id, QVDB::String& name) const;
  // Not implemented.
  QVDB::ErrorStatus nameAt(QVDbObjectId id, wchar_t*& name) const;
  // The entry goes; its object stays as it was. eKeyNotFound, or
  // eInvalidKey for a null key.
  QVDB::ErrorStatus remove(const wchar_t* key);
  // Not implemented.
  QVDB::ErrorStatus remove(const wchar_t* key, QVDbObjectId& id);
  // The first live entry that holds the id.
  QVDB::ErrorStatus remove(QVDbObjectId id);
  unsigned numEntries() const;
  // Whether the entries are filed as hard-owned.
  void setTreatElementsAsHard(bool hard);
  // Not implemented.
  bool isTreatElementsAsHard() const;
  // At the first slot; the caller deletes it.
  QVDbDictionaryIterator* newIterator() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
