// The two collections of annotation-scale contexts every database owns
// through its object context manager, "ACDB_ANNOTATIONSCALES" and
// "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION", and their iterators. A collection
// keeps its contexts by name (code-point order, case-sensitive), owns them,
// and remembers its current context.
#pragma once

#include <QV/Db/DbObjectContextManager.h>

class QVDbAnnotationScaleCollectionImpl;
class QVDbAnnotationScaleIteratorImpl;
class QVDbDatabase;

class QVDbAnnotationScaleCollection : public QVDbObjectContextCollection {
 public:
  // Bound to no database.
  QVDbAnnotationScaleCollection();
  // Adopts `impl`.
  explicit QVDbAnnotationScaleCollection(QVDbAnnotationScaleCollectionImpl* impl);
  QVDbAnnotationScaleCollection(const QVDbAnnotationScaleCollection&) = delete;
  QVDbAnnotationScaleCollection& operator=(const QVDbAnnotationScaleCollection&) = delete;
  // Deletes every context held.
  ~QVDbAnnotationScaleCollection() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVDB::String name() const override;
  // The cached current context; else the database's current annotation
  // scale, cached. logic_error "...: eNoDatabase" when bound to none.
  QVDbObjectContext* currentContext(const QVDbObject* object) const override;
  // The context held under the argument's name becomes current;
  // eInvalidInput for a null or unnamed context, eKeyNotFound for a name
  // not held.
  QVDB::ErrorStatus setCurrentContext(const QVDbObjectContext* context) override;
  // A new scale object for the context in the database's scale list, then
  // the context under its name (the collection takes it over). eOk without
  // change for a name held already; eInvalidInput for a null, unnamed or
  // foreign context; eNoDatabase when bound to none.
  QVDB::ErrorStatus addContext(const QVDbObjectContext* context) override;
  // Removes and deletes the entry (erasing a valid scale object first);
  // eKeyNotFound for a name not held. The current context goes when it has
  // that name, whatever the result.
  QVDB::ErrorStatus removeContext(const QVDB::String& name) override;
  QVDbObjectContext* getContext(const QVDB::String& name) const override;
  bool hasContext(const QVDB::String& name) const override;
  QVDbObjectContextCollectionIterator* newIterator() const override;

  QVDbAnnotationScaleCollectionImpl* impl() const { return m_pImpl; }

  // Made through the class registry; null when not registered.
  static QVDbAnnotationScaleCollection* createObject();
  static QVDbAnnotationScaleCollection* createObject(QVDbDatabase* database);
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();

 private:
  QVDbAnnotationScaleCollectionImpl* m_pImpl;
};

class QVDbAnnotationScaleViewCollection : public QVDbAnnotationScaleCollection {
 public:
  QVDbAnnotationScaleViewCollection();
  ~QVDbAnnotationScaleViewCollection() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVDB::String name() const override;
  // The cached current context; else the entry named like the database's
  // current annotation scale, made empty when missing (null without a
  // current scale).
  QVDbObjectContext* currentContext(const QVDbObject* object) const override;
  QVDbObjectContextCollectionIterator* newIterator() const override;

  static QVDbAnnotationScaleViewCollection* createObject();
  static QVDbAnnotationScaleViewCollection* createObject(QVDbDatabase* database);
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbAnnotationScaleCollectionIterator : public QVDbObjectContextCollectionIterator {
 public:
  // At no position.
  QVDbAnnotationScaleCollectionIterator();
  QVDbAnnotationScaleCollectionIterator(const QVDbAnnotationScaleCollectionIterator&) = delete;
  QVDbAnnotationScaleCollectionIterator& operator=(const QVDbAnnotationScaleCollectionIterator&) = delete;
  ~QVDbAnnotationScaleCollectionIterator() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVDB::ErrorStatus start() override;
  bool next() override;
  bool done() const override;
  QVDB::ErrorStatus getContext(QVDbObjectContext*& context) const override;

  QVDbAnnotationScaleIteratorImpl* impl() const { return m_pImpl; }

  static QVDbAnnotationScaleCollectionIterator* createObject();
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();

 private:
  QVDbAnnotationScaleIteratorImpl* m_pImpl;
};

class QVDbAnnotationScaleViewCollectionIterator : public QVDbAnnotationScaleCollectionIterator {
 public:
  QVDbAnnotationScaleViewCollectionIterator();
  ~QVDbAnnotationScaleViewCollectionIterator() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVDbAnnotationScaleViewCollectionIterator* createObject();
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
