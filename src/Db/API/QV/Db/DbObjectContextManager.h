// The database-wide registry of object context collections, the
// interfaces every context collection and its iterator implement, and the
// interface through which the contexts of one object are added, asked for
// and removed, whatever its class. A database keeps one manager, with the
// collections of annotation scales "ACDB_ANNOTATIONSCALES" and
// "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION".
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

#include <map>
#include <memory>

class QVDbObject;
class QVDbObjectContext;
class QVDbObjectContextCollectionIterator;

class QVDbObjectContextCollection : public QVRxObject {
 public:
  ~QVDbObjectContextCollection() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDB::String name() const = 0;
  virtual QVDbObjectContext* currentContext(const QVDbObject* object) const = 0;
  virtual QVDB::ErrorStatus setCurrentContext(const QVDbObjectContext* context) = 0;
  virtual QVDB::ErrorStatus addContext(const QVDbObjectContext* context) = 0;
  virtual QVDB::ErrorStatus removeContext(const QVDB::String& name) = 0;
  virtual QVDbObjectContext* getContext(const QVDB::String& name) const = 0;
  virtual bool hasContext(const QVDB::String& name) const = 0;
  // A new iterator, which the caller deletes.
  virtual QVDbObjectContextCollectionIterator* newIterator() const = 0;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbObjectContextCollectionIterator : public QVRxObject {
 public:
  ~QVDbObjectContextCollectionIterator() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDB::ErrorStatus start() = 0;
  // False when it was at the end already.
  virtual bool next() = 0;
  virtual bool done() const = 0;
  // The context at the position (held by the collection): eOk with it, or
  // eNullObjectPointer and null at the end or for an entry that holds none.
  virtual QVDB::ErrorStatus getContext(QVDbObjectContext*& context) const = 0;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// Attached to a class as its protocol extension of this class.
class QVDbObjectContextInterface : public QVRxObject {
 public:
  ~QVDbObjectContextInterface() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual bool supportsCollection(const QVDbObject* object, const QVDB::String& collectionName) const = 0;
  virtual bool hasContext(const QVDbObject* object, const QVDbObjectContext& context) const = 0;
  virtual QVDB::ErrorStatus addContext(QVDbObject* object, const QVDbObjectContext& context) const = 0;
  virtual QVDB::ErrorStatus removeContext(QVDbObject* object, const QVDbObjectContext& context) const = 0;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbObjectContextManager : public QVRxObject {
 public:
  using Collections = std::map<QVDB::String, QVDbObjectContextCollection*>;

  QVDbObjectContextManager();
  // Adopts `collections` and what they hold.
  explicit QVDbObjectContextManager(Collections* collections);
  QVDbObjectContextManager(const QVDbObjectContextManager&) = delete;
  QVDbObjectContextManager& operator=(const QVDbObjectContextManager&) = delete;
  // Deletes every registered collection.
  ~QVDbObjectContextManager() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // eInvalidInput for a null collection or an empty name. A name taken
  // already keeps its collection (the caller keeps `collection`); else the
  // manager takes it over. eOk.
  QVDB::ErrorStatus registerContextCollection(const QVDB::String& name, QVDbObjectContextCollection* collection);
  // Hands the collection back to the caller; eKeyNotFound for an unknown
  // name.
  QVDB::ErrorStatus unregisterContextCollection(const QVDB::String& name);
  // Null when none has that name.
  QVDbObjectContextCollection* contextCollection(const QVDB::String& name) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();

 private:
  std::unique_ptr<Collections> m_collections;
};
