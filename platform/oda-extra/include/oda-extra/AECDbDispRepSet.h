// An AEC display set: the display representations it shows.
#pragma once

#include <oda-extra/AECDbDictRecord.h>

#include <vector>

class OdDbDatabase;

class AECDbDispRepSet : public AECDbDictRecord {
 public:
  AECDbDispRepSet(AecScriptedModel& model, unsigned id, std::wstring name)
      : AECDbDictRecord(model, id, std::move(name)) {}

  // The set of that name, not valid when there is none.
  static AecObjectId GetAECObject(OdDbDatabase* db, const OdString& name);
  static AecObjectId CreateAECObject(OdDbDatabase* db, const OdString& name);
  static std::shared_ptr<AECDbDispRepSet> cast(const AecObjectPtr& object) {
    return std::dynamic_pointer_cast<AECDbDispRepSet>(object);
  }

  void AddDispRep(const AecObjectId& representation);

  std::vector<unsigned> representations;
};
