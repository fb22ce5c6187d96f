// The AEC display configuration: its default display set and the sets it
// shows per view.
#pragma once

#include <oda-extra/AECDbDictRecord.h>

#include <map>

class OdDbDatabase;

enum AecViewKind : int { kNonOrthoView = 0, kTopView = 1, kBottomView = 2 };

class AECDbDispRepConfig : public AECDbDictRecord {
 public:
  AECDbDispRepConfig(AecScriptedModel& model, unsigned id, std::wstring name)
      : AECDbDictRecord(model, id, std::move(name)) {}

  // The standard configuration of the database; not valid when it has none.
  static AecObjectId GetStandardAECObject(OdDbDatabase* db);
  static std::shared_ptr<AECDbDispRepConfig> cast(const AecObjectPtr& object) {
    return std::dynamic_pointer_cast<AECDbDispRepConfig>(object);
  }

  AecObjectId GetDefaultDisplaySet() const;
  void SetAsDefault();
  void SetIsViewportDependent(bool dependent);
  void AssignDisplaySet(AecViewKind view, const AecObjectId& set);
  void SetFixedDisplaySet(const AecObjectId& set);

  unsigned defaultSet = 0;
  bool isDefault = false;
  bool viewportDependent = true;
  std::map<AecViewKind, unsigned> assigned;
  unsigned fixedSet = 0;
};
