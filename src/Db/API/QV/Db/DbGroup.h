// QVDbGroup: a named, ordered set of entities that are selected together,
// kept in the group dictionary ("ACAD_GROUP") under its name. It holds only
// the ids of its members, in the order of addition; erased members stay in
// it and are left out of every list and every file written.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Db/DbObject.h>

class QVDbGroup : public QVDbObject {
 public:
  QVDbGroup();
  // Adopts `impl`.
  explicit QVDbGroup(QVDbObjectImpl* impl);
  ~QVDbGroup() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // eAlreadyInGroup for an id held already, nothing changed. Otherwise the
  // id is added; a resident group becomes a persistent reactor of the
  // entity, which is opened for write (logic_error "File needs recovery."
  // when it cannot be, the id staying added).
  QVDB::ErrorStatus append(QVDbObjectId id);
  // The members that are neither null nor erased, in order; their number.
  unsigned allEntityIds(QVDbObjectIdArray& ids) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
