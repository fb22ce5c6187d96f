// The AEC display objects of the SDK as a scripted stand-in: ids, opened
// objects and the named record base they share.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdString.h>

#include <memory>

class AecScriptedModel;
class AECDbDictRecord;

// An open AEC object; dropping the last handle closes it (recorded).
using AecObjectPtr = std::shared_ptr<AECDbDictRecord>;

// The id of an AEC object of one scripted model; 0 is no object.
class AecObjectId {
 public:
  AecObjectId() = default;
  AecObjectId(AecScriptedModel* model, unsigned value) : m_model(model), m_value(value) {}

  bool isValid() const { return m_model != nullptr && m_value != 0; }
  unsigned value() const { return m_value; }
  // Null when there is no such object.
  AecObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead) const;
  bool operator==(const AecObjectId& other) const { return m_model == other.m_model && m_value == other.m_value; }

 private:
  AecScriptedModel* m_model = nullptr;
  unsigned m_value = 0;
};

class AECDbDictRecord {
 public:
  virtual ~AECDbDictRecord() = default;
  OdString GetName() const;

 protected:
  AECDbDictRecord(AecScriptedModel& model, unsigned id, std::wstring name)
      : m_model(model), m_id(id), m_name(std::move(name)) {}
  AecScriptedModel& m_model;
  unsigned m_id;
  std::wstring m_name;
};
