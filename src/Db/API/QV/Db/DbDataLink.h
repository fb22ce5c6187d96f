// QVDbDataLink ("AcDbDataLink", DXF "DATALINK"): the interface of a link
// from the drawing to an outside data source. It stays inert: every
// operation, the constructor included, is not implemented, and start-up does
// not register the class, so DATALINK objects of a drawing stay proxies.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVValue;

namespace QVDB {

// Which way a data link update goes.
enum UpdateDirection : int {
  kUpdateDirectionSourceToData = 0x1,
  kUpdateDirectionDataToSource = 0x2,
};

// What a data link update keeps.
enum UpdateOption : int {
  kUpdateOptionNone = 0,
  kUpdateOptionSkipFormat = 0x20000,
  kUpdateOptionUpdateRowHeight = 0x40000,
  kUpdateOptionUpdateColumnWidth = 0x80000,
  kUpdateOptionAllowSourceUpdate = 0x100000,
};

}  // namespace QVDB

class QVDbDataLink : public QVDbObject {
 public:
  // Not implemented: a creation always ends with the exception.
  QVDbDataLink();
  ~QVDbDataLink() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  const wchar_t* name() const;
  QVDB::ErrorStatus setName(const wchar_t* name);
  const wchar_t* description() const;
  QVDB::ErrorStatus setDescription(const wchar_t* text);
  QVDB::String getToolTip() const;
  QVDB::ErrorStatus setToolTip(const wchar_t* tip);
  const wchar_t* dataAdapterId() const;
  QVDB::ErrorStatus setDataAdapterId(const wchar_t* id);
  const wchar_t* connectionString() const;
  QVDB::ErrorStatus setConnectionString(const wchar_t* text);
  int updateOption() const;
  QVDB::ErrorStatus setUpdateOption(int option);
  QVDB::ErrorStatus update(QVDB::UpdateDirection direction, QVDB::UpdateOption option);
  QVDB::ErrorStatus setUpdateStatus(const wchar_t* message);
  bool isValid() const;
  int getTargets(QVDbObjectIdArray& targets) const;
  QVDB::ErrorStatus getCustomData(const wchar_t* key, QVValue* value) const;
  QVDB::ErrorStatus setCustomData(const wchar_t* key, const QVValue* value);

  // Registered by name, application "ObjectDBX Classes"; start-up leaves it
  // out.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
