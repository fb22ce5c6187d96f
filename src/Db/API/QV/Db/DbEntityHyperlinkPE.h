// QVDbEntityHyperlinkPE: the protocol extension through which the hyperlinks
// of an entity, block table record or field (kept in its "PE_URL" extended
// data) are read. Callers find it with queryX on such an object.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>

class QVDbHyperlinkCollection;
class QVDbObject;

class QVDbEntityHyperlinkPE : public QVRxObject {
 public:
  QVDbEntityHyperlinkPE() = default;
  ~QVDbEntityHyperlinkPE() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // A new collection (the caller's) with the hyperlinks of the objects of the
  // path in order; with `oneOnly` those of the first object that has any.
  // The last argument is not used.
  virtual QVDB::ErrorStatus getHyperlinkCollection(const QVArray<QVDbObjectId>*& path,
                                                   QVDbHyperlinkCollection*& result, bool oneOnly, bool) = 0;
  // A new collection with the object's hyperlinks (only the first with
  // `oneOnly`).
  virtual QVDB::ErrorStatus getHyperlinkCollection(QVDbObject* object, QVDbHyperlinkCollection*& result,
                                                   bool oneOnly, bool) = 0;
  // As getHyperlinkCollection of the object.
  virtual QVDB::ErrorStatus getHyperlinkCollectionEx(QVDbObject* object, QVDbHyperlinkCollection*& result,
                                                     bool oneOnly, bool ignored);
  virtual QVDB::ErrorStatus getHyperlinkCount(const QVArray<QVDbObjectId>*& path, unsigned& count, bool) = 0;
  virtual QVDB::ErrorStatus getHyperlinkCount(QVDbObject* object, unsigned& count, bool) = 0;
  virtual QVDB::ErrorStatus hasHyperlink(const QVArray<QVDbObjectId>*& path, bool& has, bool) = 0;
  virtual QVDB::ErrorStatus hasHyperlink(QVDbObject* object, bool& has, bool) = 0;
  virtual QVDB::ErrorStatus setHyperlinkCollection(QVDbObject* object, QVDbHyperlinkCollection* collection) = 0;

  static QVRxClass* desc();
  // Throws: the extension is made once, at start-up.
  static QVRxObject* pseudoConstructor();
  // Registers the class and attaches the engine's one extension object to the
  // entity, block table record and field classes that are registered.
  static void rxInit();
  static void rxUninit();
};
