// QVDbDictionary: the database object that maps names to objects (the named
// objects dictionary, extension dictionaries, the standard collections).
// Names compare case-sensitively, by code point; a name beginning with "*"
// is anonymous and becomes "*A" and a counter. The dictionary never owns the
// objects its entries name: the database does.
#pragma once

#include <QV/Base/OpenMode.h>
#include <QV/Db/DbObject.h>

class QVDbDictionaryIterator;

class QVDbDictionary : public QVDbObject {
 public:
  QVDbDictionary();
  // Adopts `impl`, for the classes derived from the dictionary.
  explicit QVDbDictionary(QVDbObjectImpl* impl);
  ~QVDbDictionary() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // eKeyNotFound (the object null) for a missing key; a found key gives eOk
  // even when its object cannot be had.
  QVDB::ErrorStatus getAt(const wchar_t* key, QVDbObject*& object, QVDB::OpenMode mode) const;
  // eKeyNotFound (the id left as it was) for a missing key.
  QVDB::ErrorStatus getAt(const wchar_t* key, QVDbObjectId& id) const;
  // Adds or replaces the entry; an object not yet in a database is added to
  // this dictionary's database with the dictionary as owner (logic_error
  // "database() is null" without one). The object's id, null when the
  // database refused it.
  QVDbObjectId setAt(const wchar_t* key, QVDbObject* object);
  // As above: eNullEntityPointer for a null object, eInvalidKey when no id
  // comes back.
  QVDB::ErrorStatus setAt(const wchar_t* key, QVDbObject* object, QVDbObjectId& id);
  bool has(const QVDB::String& key) const;
  bool has(QVDbObjectId id) const;
  // The entry goes; its object stays as it was. eKeyNotFound, or
  // eInvalidKey for a null key.
  QVDB::ErrorStatus remove(const wchar_t* key);
  QVDB::ErrorStatus remove(QVDbObjectId id);
  unsigned numEntries() const;
  // Whether the entries are filed as hard-owned.
  void setTreatElementsAsHard(bool hard);
  // At the first slot; the caller deletes it.
  QVDbDictionaryIterator* newIterator() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
