// QVDbWipeoutVariablesImpl: the show-frame value of the wipeout variables,
// stored as read: 1 shows frames, anything else does not.
#pragma once

#include <QV/Base/OpenMode.h>

#include "Objects/DbObjectImpl.h"

// Application, product and contact of the tool whose wipeouts and wipeout
// variables these are.
inline constexpr wchar_t kWipeoutAppName[] = L"WipeOut|AutoCAD Express Tool|Tarven DWG modules";

class QVDbWipeoutVariables;

class QVDbWipeoutVariablesImpl : public QVDbObjectImpl {
 public:
  QVDbWipeoutVariablesImpl() = default;
  ~QVDbWipeoutVariablesImpl() override;

  static QVDbWipeoutVariablesImpl* getImpl(const QVDbObject* variables);
  static QVDbWipeoutVariables* openWipeoutVariables(QVDbDatabase* database, bool create, QVDB::OpenMode mode);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  short m_showFrame = 1;
};
