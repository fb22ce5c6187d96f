// QVDbLinkedData ("AcDbLinkedData"): the root of the table data objects, a
// database object with a name and a description. It has no DXF name of its
// own: the objects derived from it file its part first.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbLinkedData : public QVDbObject {
 public:
  QVDbLinkedData();
  // Adopts `impl`, made by a derived class.
  explicit QVDbLinkedData(QVDbObjectImpl* impl);
  ~QVDbLinkedData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  // Empties the name and the description.
  virtual QVDB::ErrorStatus clear();
  virtual bool isEmpty() const;
  // Valid while the name is not changed.
  virtual const wchar_t* name() const;
  virtual QVDB::ErrorStatus setName(const wchar_t* name);
  virtual const wchar_t* description() const;
  virtual QVDB::ErrorStatus setDescription(const wchar_t* text);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
