// QVDbLayoutManager: the layout operations of a drawing that are not bound to
// one layout. It keeps no state: every operation names its database, and a
// null database is refused first (eNullObjectPointer, a null id, or -1 from
// countLayouts). The host services make one through its class on first
// request; the engine's start-up does not register that class.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

class QVDbDatabase;

class QVDbLayoutManager : public QVRxObject {
 public:
  QVDbLayoutManager() = default;
  ~QVDbLayoutManager() override = default;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Makes the layout of the name current, as setCurrentLayoutId does.
  virtual QVDB::ErrorStatus setCurrentLayout(const wchar_t* name, QVDbDatabase* db);
  // The database's answer: eOk for its current layout, eSetFailed otherwise.
  virtual QVDB::ErrorStatus setCurrentLayoutId(QVDbObjectId id, QVDbDatabase* db);
  virtual QVDB::ErrorStatus getActiveLayoutName(QVDB::String& name, bool allowModel, const QVDbDatabase* db);
  virtual QVDbObjectId getActiveLayoutBTRId(const QVDbDatabase* db);
  virtual QVDbObjectId findLayoutNamed(const wchar_t* name, const QVDbDatabase* db);
  // Not implemented.
  virtual QVDB::ErrorStatus copyLayout(const wchar_t* copyName, const wchar_t* newName, QVDbDatabase* db);
  virtual QVDB::ErrorStatus deleteLayout(const wchar_t* name, QVDbDatabase* db);
  // Forwards to the database, which does not implement it.
  virtual QVDB::ErrorStatus createLayout(const wchar_t* name, QVDbObjectId& layoutId, QVDbObjectId& blockId,
                                         QVDbDatabase* db);
  // Not implemented.
  virtual QVDB::ErrorStatus renameLayout(const wchar_t* oldName, const wchar_t* newName, QVDbDatabase* db);
  virtual QVDB::ErrorStatus cloneLayout(QVDbObjectId layoutId, const wchar_t* newName, int tabOrder,
                                        QVDbDatabase* db);
  virtual QVDbObjectId getNonRectVPIdFromClipId(QVDbObjectId clipId);
  virtual bool isVpnumClipped(int number, const QVDbDatabase* db);
  // The entries of the layout dictionary, made when missing.
  virtual unsigned countLayouts(QVDbDatabase* db);
  // Not implemented.
  virtual void addReactor(QVRxObject* reactor);
  virtual void removeReactor(QVRxObject* reactor);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The function is not used.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
