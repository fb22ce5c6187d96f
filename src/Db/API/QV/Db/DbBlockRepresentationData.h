// QVDbBlockRepresentationData: names the definition block of a dynamic
// block reference, from the reference's extension dictionary, so that the
// anonymous copy a reference shows can be traced back.
// QVDbDynamicBlockPurgePreventer: holds the same values under the definition
// block; the engine reads and writes those a drawing contains.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbBlockRepresentationData : public QVDbObject {
 public:
  QVDbBlockRepresentationData();
  // Adopts `impl`.
  explicit QVDbBlockRepresentationData(QVDbObjectImpl* impl);
  ~QVDbBlockRepresentationData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  void setBlock(const QVDbObjectId& block);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbDynamicBlockPurgePreventer : public QVDbBlockRepresentationData {
 public:
  QVDbDynamicBlockPurgePreventer();
  explicit QVDbDynamicBlockPurgePreventer(QVDbObjectImpl* impl);
  ~QVDbDynamicBlockPurgePreventer() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
