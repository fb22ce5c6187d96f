// QVDbWipeoutVariables: the drawing-wide setting of wipeouts, whether their
// frames are shown, kept in the named-objects dictionary under
// "ACAD_WIPEOUT_VARS". It mirrors the header value WIPEOUTFRAME, which it
// sets only when asked to.
#pragma once

#include <QV/Base/OpenMode.h>
#include <QV/Db/DbObject.h>

class QVDbWipeoutVariables : public QVDbObject {
 public:
  QVDbWipeoutVariables();
  // Adopts `impl`.
  explicit QVDbWipeoutVariables(QVDbObjectImpl* impl);
  ~QVDbWipeoutVariables() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // True when the stored value is exactly 1; a file may hold others.
  virtual bool showFrame() const;
  // Stores 1 or 0; with `setDatabaseToo` a resident object also sets the
  // database's WIPEOUTFRAME.
  virtual void setShowFrame(bool show, bool setDatabaseToo);

  // The drawing's wipeout variables opened in `mode`: made and entered under
  // "ACAD_WIPEOUT_VARS" when missing and `create` is set. Null without a
  // database or a named-objects dictionary, when the entry is missing and
  // not to be made, or when it names an object of another class.
  static QVDbWipeoutVariables* openWipeoutVariables(QVDbDatabase* database, bool create, QVDB::OpenMode mode);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
