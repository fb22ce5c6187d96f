// QVRxDictionary: engine objects under text keys, in key order (case
// sensitive, by code point). A dictionary never owns its objects: it neither
// copies nor deletes them.
#pragma once

#include <QV/Base/DictIterType.h>
#include <QV/Base/RxObject.h>

class QVRxDictionaryImpl;
class QVRxDictionaryIterator;

class QVRxDictionary : public QVRxObject {
 public:
  QVRxDictionary();
  QVRxDictionary(const QVRxDictionary&) = delete;
  // Copies the other's keys and shares its object pointers.
  QVRxDictionary& operator=(const QVRxDictionary& other);
  ~QVRxDictionary() override;

  // One "Pair" element per entry, in key order, with the key and the
  // object's own dump.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // A null key stands for the empty key.
  virtual unsigned numEntries() const;
  virtual bool has(const wchar_t* key) const;
  // Null when there is no such key.
  virtual QVRxObject* at(const wchar_t* key) const;
  // Erases the entry and returns its object, which is not deleted.
  virtual QVRxObject* remove(const wchar_t* key);
  // A new iterator at the first entry, owned by the caller; only
  // kDictCollated is implemented.
  virtual QVRxDictionaryIterator* newIterator(QVDB::DictIterType type);
  virtual bool deletesObjects() const;

  // Null for a new key; for a known key the object replaced.
  QVRxObject* atPut(const wchar_t* key, QVRxObject* object);
  // As atPut, and gives the entry's 1-based place in the order in which
  // entries were first given a place this way.
  QVRxObject* atPut(const wchar_t* key, QVRxObject* object, unsigned int* id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();

 private:
  QVRxObject* put(const wchar_t* key, QVRxObject* object, bool& isNew);

  QVRxDictionaryImpl* m_pImpl;
};
