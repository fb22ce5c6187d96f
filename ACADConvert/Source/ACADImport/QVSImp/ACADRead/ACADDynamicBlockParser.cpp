/*
 * Copies what a block reference carries in the drawing into user data of the Tarven object made
 * for it. ProcessBlock first makes that object's storages the remembered ones, and the store
 * functions then write into them without naming the object, so none of them may run before that
 * step. Each value is filed under a group and a name; group titles come from the module's
 * resources, while dynamic properties and attributes mostly bring names of their own. Errors from
 * the dynamic-block queries are caught close to where they arise, so that the other groups are
 * still written.
 */
#include "ACADRead/ACADDynamicBlockParser.h"

#include "ImpResource.h"
#include "TAPI/TAPI_UserDataStorage.h"

#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDynBlockReference.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdError.h>

#include <tarven/Resources.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ACADDynamicBlockParser {
namespace {

// Resource numbers of the texts under which values are stored. UNIQUE_ID, PLACEMENT, CUSTOM_PROP
// and ATTRIBUTES name groups; the others name single values inside a group.
constexpr unsigned UNIQUE_ID = 1001;
constexpr unsigned PLACEMENT = 1002;
constexpr unsigned CUSTOM_PROP = 1003;
constexpr unsigned ATTRIBUTES = 1004;
constexpr unsigned BLOCK_NAME = 1005;
constexpr unsigned BLOCK_LAYER = 1006;
constexpr unsigned PLACE = 1007;
constexpr unsigned SCALE = 1008;
constexpr unsigned ANGLE = 1009;
constexpr unsigned UNDEFINED_PROP = 1010;

constexpr wchar_t kTrueNameApp[] = L"AcDbDynamicBlockTrueName";
constexpr int kXdataString = 1000;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

void store(const tvapi::StorageValue& value, unsigned group, const std::wstring& name) {
  tAPI::AddPropToStorage(value, text(group), name);
}

// Stores three numbers as one value. It serves positions as well as scale factors, which
// storePlacement packs into a point for this purpose.
void AddPropToStorage(const QVGePoint3d& point, const std::wstring& propGroup, const std::wstring& propDescr) {
  tAPI::AddPropToStorage(tvapi::StorageValue(std::vector<double>{point.x, point.y, point.z}), propGroup, propDescr);
}

// The remembered storages belong to one reference: forgotten on every way out.
struct RememberedUserData {
  ~RememberedUserData() { tAPI::ResetRememberedUserData(); }
};

// The name the dynamic block's definition keeps for itself; `name` stays
// when it has none.
void readTrueName(OdDbDynBlockReference& dynamic, std::wstring& name) {
  if (!dynamic.isDynamicBlock())
    return;
  OdDbObjectPtr record = dynamic.dynamicBlockTableRecord().openObject(OdDb::kForRead);
  if (!record)
    return;
  OdResBufPtr data = record->xData(kTrueNameApp);
  if (!data)
    return;
  // The chain of extended data opens with the application's name, so the block name is looked for
  // in the second item. An item of another type leaves the name as it was.
  OdResBufPtr item = data->next();
  if (item && item->restype() == kXdataString)
    name = item->getString().c_str();
}

void storeIdentity(OdDbBlockReference& blockRef) {
  // The facade's cast throws for another class: a plain test instead.
  OdDbObjectPtr opened = blockRef.blockTableRecord().openObject(OdDb::kForRead);
  auto* record = dynamic_cast<OdDbBlockTableRecord*>(opened.get());
  // Without a block record neither the name nor the layer is stored, though the layer could be
  // read from the reference alone.
  if (!record)
    return;
  // The record's own name is the starting value. readTrueName replaces it only as its very last
  // step, so an OdError on the way leaves this name whole.
  std::wstring name = record->getName().c_str();
  const std::wstring layer = blockRef.layer().c_str();
  try {
    OdDbDynBlockReference dynamic(&blockRef);
    readTrueName(dynamic, name);
  } catch (const OdError&) {
    // A facade without dynamic blocks: the record's own name stands.
  }
  store(tvapi::StorageValue(layer), UNIQUE_ID, text(BLOCK_LAYER));
  store(tvapi::StorageValue(name), UNIQUE_ID, text(BLOCK_NAME));
}

void storePlacement(OdDbBlockReference& blockRef) {
  const std::wstring group = text(PLACEMENT);
  AddPropToStorage(blockRef.position(), group, text(PLACE));
  // The scale factors are stored as one triple in the order x, y, z, and the rotation goes in as
  // the reference gives it, without a change of unit.
  const QVGeScale3d scale = blockRef.scaleFactors();
  AddPropToStorage(QVGePoint3d(scale.sx, scale.sy, scale.sz), group, text(SCALE));
  tAPI::AddPropToStorage(tvapi::StorageValue(blockRef.rotation()), group, text(ANGLE));
}

void storeProperty(OdDbDynBlockReferenceProperty& property, const std::wstring& group) {
  // Properties the block does not show, and those without a value, leave no trace in the storage.
  if (!property.show())
    return;
  OdResBufPtr value = property.value();
  if (!value)
    return;
  const std::wstring name = property.propertyName().c_str();
  // The type code decides which accessor reads the value and which type is stored. Numbers, flags
  // and points keep their own type instead of becoming text, so a reader of the storage must
  // expect several types in this group.
  switch (property.propertyType()) {
    case 1:
    case 5005:
      tAPI::AddPropToStorage(tvapi::StorageValue(std::wstring(value->getString().c_str())), group, name);
      break;
    case 40:
    case 5001:
    case 5004:
      tAPI::AddPropToStorage(tvapi::StorageValue(value->getDouble()), group, name);
      break;
    case 70:
      tAPI::AddPropToStorage(tvapi::StorageValue(int16_t(value->getInt16())), group, name);
      break;
    case 290:
      tAPI::AddPropToStorage(tvapi::StorageValue(value->getBool()), group, name);
      break;
    case 5002: {
      const QVGePoint2d point = value->getPoint2d();
      tAPI::AddPropToStorage(tvapi::StorageValue(std::vector<double>{point.x, point.y}), group, name);
      break;
    }
    case 5009:
      AddPropToStorage(value->getPoint3d(), group, name);
      break;
    default:
      // A type without a case, such as 5003, stores an empty text under the fixed UNDEFINED_PROP
      // name and not under the property's own name.
      tAPI::AddPropToStorage(tvapi::StorageValue(std::wstring()), group, text(UNDEFINED_PROP));
      break;
  }
}

void storeDynamicProperties(OdDbBlockReference& blockRef) {
  OdArray<OdDbDynBlockReferencePropertyPtr> properties;
  try {
    OdDbDynBlockReference dynamic(&blockRef);
    if (!dynamic.isDynamicBlock())
      return;
    dynamic.getBlockProperties(properties);
  } catch (const OdError&) {
    // No dynamic-block data to be had from this facade.
    return;
  }
  // From here on errors are caught for each property by itself. If the second of three values
  // cannot be read, the first and the third are still stored.
  const std::wstring group = text(CUSTOM_PROP);
  for (const OdDbDynBlockReferencePropertyPtr& property : properties) {
    if (!property)
      continue;
    try {
      storeProperty(*property, group);
    } catch (const OdError&) {
      // A value the facade cannot read: that property only is lost.
    }
  }
}

void storeAttributes(OdDbBlockReference& blockRef) {
  OdSmartPtr<OdDbObjectIterator> it = blockRef.attributeIterator();
  if (!it)
    return;
  const std::wstring group = text(ATTRIBUTES);
  // The first argument steps forward and the second passes over erased attributes. An attribute
  // that does not open is left out, and the walk goes on with the next one.
  for (; !it->done(); it->step(true, true)) {
    OdSmartPtr<OdDbAttribute> attribute = blockRef.openAttribute(it->objectId(), OdDb::kForRead, false);
    if (attribute)
      tAPI::AddPropToStorage(tvapi::StorageValue(std::wstring(attribute->textString().c_str())), group,
                             attribute->tag().c_str());
  }
}

}  // namespace

void ProcessBlock(OdDbBlockReference& blockRef, const tvapi::SmartPtr<tvapi::IAPIObject>& ptrMacro) {
  if (!ptrMacro)
    return;
  // Must come before the store calls, since these write to whatever storages are remembered. If it
  // fails there is nowhere to write, and the function leaves without touching the reference.
  if (!tAPI::AddAndRememberUserData(ptrMacro))
    return;
  RememberedUserData remembered;
  storeIdentity(blockRef);
  storePlacement(blockRef);
  storeDynamicProperties(blockRef);
  storeAttributes(blockRef);
}

}  // namespace ACADDynamicBlockParser
