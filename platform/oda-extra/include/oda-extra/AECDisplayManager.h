// The AEC display manager of a database: its display-representation
// dictionary and the representations it makes per class.
#pragma once

#include <oda-extra/AECDbDictRecord.h>
#include <oda-extra/OdRxClassSdk.h>

class OdDbDatabase;

class AECDisplayManager {
 public:
  explicit AECDisplayManager(OdDbDatabase* db);

  AecObjectId GetDisplayRepresentationDictionaryId(bool create);
  // A fresh id for each class, the same on every later call.
  AecObjectId UpdateDisplayRepresentation(OdRxClass* cls, const OdString& name);

 private:
  AecScriptedModel& m_model;
};
