// QVDbMaterial: a render material of the drawing ("AcDbMaterial", DXF name
// "MATERIAL"), kept in the dictionary "ACAD_MATERIAL" under its name and
// referred to by entities and layers. So far the material knows its name
// only; the engine does not register the class yet, so the materials of a
// drawing stay proxies with all their data until their filing is built.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbMaterial : public QVDbObject {
 public:
  QVDbMaterial();
  // Adopts `impl`.
  explicit QVDbMaterial(QVDbObjectImpl* impl);
  ~QVDbMaterial() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Stores the name and renames the entry of the owning dictionary: eOk,
  // also for a material in no dictionary; eInvalidKey when the dictionary
  // refuses the name, whose entry then keeps its key (the stored name
  // changes all the same).
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);
  virtual QVDB::ErrorStatus setName(const wchar_t* name);
  // Not implemented: the name a writer files is the implementation's.
  virtual const wchar_t* name() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
