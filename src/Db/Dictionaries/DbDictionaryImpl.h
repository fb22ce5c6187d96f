// QVDbDictionaryImpl: the entries of a dictionary. Slots keep insertion order
// and are never reused: a removed entry leaves its slot with an empty key and
// the null id. The index holds the slot numbers of the live entries in key
// order, for binary search; loading leaves it unsorted until the first
// lookup.
#pragma once

#include <QV/Base/BaseDictionary.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Db/DuplicateRecordCloning.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <functional>

class QVDbDictionaryIterator;
class QVDbObject;

class QVDbDictionaryImpl : public QVDbObjectImpl {
 public:
  using Item = QVBaseDictItem<QVDB::String, QVDbObjectId>;
  using Body = QVBaseDictionaryImpl<QVDB::String, QVDbObjectId, std::less<QVDB::String>, Item>;

  // Bit of the flags byte: the entries are hard-owned.
  static constexpr std::uint8_t kTreatElementsAsHard = 0x1;

  QVDbDictionaryImpl() = default;
  ~QVDbDictionaryImpl() override;

  static QVDbDictionaryImpl* getImpl(const QVDbObject* dictionary);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Keys of older files name the characters outside the code page as
  // "\U+XXXX": they get those characters back.
  void decodeEscapedKeys();
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // What DWG input reads after the common part; the entry count is checked
  // against the bits the filer has left (eDwgObjectImproperlyRead).
  QVDB::ErrorStatus dwgInEntries(QVDbDwgFiler* filer);
  // The entries' order, after them in a memory image.
  void dwgOutIndex(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInIndex(QVDbDwgFiler* filer);

  // eKeyNotFound with the object null; a found entry whose object does not
  // open gives that failure (eNullObjectId, eNotThatKindOfClass), also with
  // the object null.
  QVDB::ErrorStatus getAt(const QVDB::String& key, QVDbObject*& object, QVDB::OpenMode mode) const;
  // eKeyNotFound leaves `id` as it was.
  QVDB::ErrorStatus getAt(const QVDB::String& key, QVDbObjectId& id) const;
  // The object's id under the key; null when the database refused the
  // object. logic_error "database() is null" for an object without id in a
  // dictionary without database.
  QVDbObjectId setAt(const QVDB::String& key, QVDbObject* object);
  // As setAt for a reader: the entry goes after those there, without a
  // search, so that the entries keep the order they were read in; the index
  // is sorted at the next search; a key given again keeps its place. A
  // numbered anonymous key ("*A" and up to nine digits) is kept, the
  // running count then at least its number; another key beginning with "*"
  // takes the next one.
  QVDbObjectId appendRead(const QVDB::String& key, QVDbObject* object);
  bool has(const QVDB::String& key) const;
  bool has(const QVDbObjectId& id) const;
  // Renames an entry; a new key beginning with "*" becomes the next "*A"
  // name. False for an empty new key, a missing old key or a new key in use.
  bool setName(const QVDB::String& oldKey, const QVDB::String& newKey);
  // The key of the first slot holding the id, cleared slots included; empty
  // when none does.
  QVDB::String nameAt(const QVDbObjectId& id) const;
  QVDB::ErrorStatus remove(const QVDB::String& key);
  // As remove, leaving no empty slot where the entry was the last one made.
  QVDB::ErrorStatus removeWithSlot(const QVDB::String& key);
  QVDB::ErrorStatus remove(const QVDbObjectId& id);
  unsigned numEntries() const { return m_body.numEntries(); }
  // Slots whose id is not erased; cleared slots never count.
  unsigned numNotErasedEntries() const;
  QVDbDictionaryIterator* newIterator() const;
  // A key beginning with "*" becomes "*A" and the next counter value.
  QVDB::String checkAnonym(const QVDB::String& key);
  QVDB::String readKey(const QVDB::String& key);

  bool treatElementsAsHard() const { return (m_flags & kTreatElementsAsHard) != 0; }
  void setTreatElementsAsHard(bool hard);
  QVDB::DuplicateRecordCloning mergeStyle() const { return m_mergeStyle; }
  void setMergeStyle(QVDB::DuplicateRecordCloning style) { m_mergeStyle = style; }
  std::uint8_t flags() const { return m_flags; }
  void setFlags(std::uint8_t flags) { m_flags = flags; }
  unsigned anonymousCounter() const { return m_anonymousCounter; }

  const Body& body() const { return m_body; }
  Body& body() { return m_body; }

 private:
  // The dictionary becomes the owner of a database's object; another is
  // added to the dictionary's database, owned by it. False when the
  // database does not take it; logic_error without a database.
  bool takeIn(QVDbObject* object);
  // Empties the dictionary for a read: no slots, a sorted index, the counter
  // at 0.
  void clearForRead();

  QVDB::DuplicateRecordCloning m_mergeStyle = QVDB::kDrcIgnore;
  unsigned m_anonymousCounter = 0;
  std::uint8_t m_flags = 0;
  Body m_body;
};
