// QVFdFieldEnginePE: what a host can compute for fields that the engine
// cannot: sheet-set values, object properties, script variables, file names,
// the current drawing and the table of a formula. A host attaches one to the
// engine's class; the engine itself attaches none and falls back without it.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

class QVDbDatabase;
class QVDbField;
class QVFdFieldResult;
class QVFdFieldValue;

class QVFdFieldEnginePE : public QVRxObject {
 public:
  // eOk with the text, eInvalidInput on failure, eWrongDatabase when the
  // field is not the host's.
  virtual QVDB::ErrorStatus evaluateSheetSetField(QVDB::String& value, QVDbField* field,
                                                  QVDbDatabase* database) = 0;
  // Called by nothing in the engine.
  virtual QVDB::ErrorStatus hostReserved1(QVDbField* field) = 0;
  // True on success; the result carries status and value.
  virtual bool evaluateObjectProperty(const QVDB::String& propertyName, int parameterId,
                                      const QVDbObjectId& objectId, QVFdFieldResult* result) = 0;
  virtual QVDbDatabase* currentDatabase() = 0;
  virtual QVDB::String fileName(QVDbDatabase* database) = 0;
  virtual void getLispVariable(const QVDB::String& name, QVFdFieldValue& value) = 0;
  virtual QVDbObjectId getTableId(QVDbField* field) = 0;
  // Called by nothing in the engine.
  virtual QVDB::ErrorStatus hostReserved2(QVDbField* field) = 0;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcFdFieldEnginePE"; an interface: its pseudo-constructor throws.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
