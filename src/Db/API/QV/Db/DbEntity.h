// QVDbEntity: the public base of every drawable database object. It holds no
// data of its own: its implementation object (QVDbEntityImpl) keeps what all
// entities share.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbDatabase;

class QVDbEntity : public QVDbObject {
 public:
  QVDbEntity();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbEntity(QVDbObjectImpl* impl);
  ~QVDbEntity() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isEntity() const override;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// The entry `name` of the database's plot-style-name dictionary: eOk with
// its id; a missing name is added as a new placeholder, whose id is given
// with eKeyNotFound. eNoDatabase without a database,
// ePlotStyleInColorDependentMode when the drawing plots by colour, and
// eBadPlotStyleName when the dictionary does not open as a dictionary with
// default.
QVDB::ErrorStatus qvDbPlotStyleNameId(const QVDbDatabase* database, const QVDB::String& name, QVDbObjectId& id);
