/*
 * Sets the wipeout frame variable of the working drawing. qvedSetVar checks the name and the value
 * type, updates the wipeout variables object, then has setDictVar record the value in the
 * drawing's variable dictionary. The dictionary holds no entry for a default value, so a missing
 * entry stands for the default.
 */
#include <QV/Db/DbSetVar.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/ResBuf.h>

#include <cwchar>

namespace {

constexpr wchar_t kWipeoutFrame[] = L"WIPEOUTFRAME";
constexpr wchar_t kVariableDictionary[] = L"AcDbVariableDictionary";
constexpr int kInteger16Type = 5003;

// The drawing's variable dictionary for write, made when it is missing or
// erased; null without a named-objects dictionary.
QVDbDictionary* variableDictionary(QVDbDatabase* database) {
  auto* root = dynamic_cast<QVDbDictionary*>(database->getNamedObjectsDictionaryId().openObject(QVDB::kForWrite));
  if (root == nullptr)
    return nullptr;
  QVDbObjectId id;
  if (root->getAt(kVariableDictionary, id) != QVDB::eOk || id.isNull() || id.isErased()) {
    auto* fresh = new QVDbDictionary;
    if (root->setAt(kVariableDictionary, fresh, id) != QVDB::eOk) {
      // The dictionary did not take the new object, so it is still owned here and has to be
      // deleted.
      delete fresh;
      return nullptr;
    }
  }
  return dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForWrite));
}

}  // namespace

template <>
void setDictVar<int>(QVDbDatabase* database, QVDB::String name, const int& value, const int& defaultValue) {
  if (database == nullptr)
    return;
  QVDbDictionary* variables = variableDictionary(database);
  if (variables == nullptr)
    return;
  // For WIPEOUTFRAME the default is 1, so setting 1 removes the entry while setting 0 stores it.
  if (value == defaultValue) {
    variables->remove(name.c_str());
    return;
  }
  QVDbObjectId id;
  if (variables->getAt(name.c_str(), id) != QVDB::eOk || id.isNull()) {
    auto* fresh = new QVDbDictionaryVar;
    if (variables->setAt(name.c_str(), fresh, id) != QVDB::eOk) {
      delete fresh;
      return;
    }
  }
  if (auto* variable = dynamic_cast<QVDbDictionaryVar*>(id.openObject(QVDB::kForWrite)))
    variable->setValue(value);
}

int qvedSetVar(const wchar_t* name, const resbuf* value) {
  if (name == nullptr)
    return QVDB::kSetVarRejected;
  // A null value with the right name passes this test and is rejected below, together with a
  // missing drawing.
  if (std::wcscmp(name, kWipeoutFrame) != 0 || (value != nullptr && value->restype != kInteger16Type))
    QV_NOT_IMPLEMENTED("qvedSetVar");
  // Neither is checked by callers: refuse rather than follow a null.
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  QVDbDatabase* drawing = services != nullptr ? services->workingDatabase() : nullptr;
  if (value == nullptr || drawing == nullptr)
    return QVDB::kSetVarRejected;
  const int frame = value->resval.rint16;
  // 1 is the default of a drawing without wipeout variables.
  if (frame == 1 && QVDbWipeoutVariables::openWipeoutVariables(drawing, false, QVDB::kForRead) == nullptr)
    return QVDB::kSetVarDone;
  // The object is made here if need be: a frame of 0 differs from the default and needs a place to
  // be kept.
  if (QVDbWipeoutVariables* variables = QVDbWipeoutVariables::openWipeoutVariables(drawing, true, QVDB::kForWrite))
    variables->setShowFrame(frame != 0, true);
  setDictVar<int>(drawing, kWipeoutFrame, frame, 1);
  return QVDB::kSetVarDone;
}
