// The AEC display system a 3D read of the ODA build prepares: model
// representations shown in the drawing's views.
#include "ACADRead/Acadstr.h"

#include <oda-extra/AECDbDispRepClasses.h>
#include <oda-extra/AECDbDispRepConfig.h>
#include <oda-extra/AECDbDispRepSet.h>
#include <oda-extra/AECDisplayManager.h>

#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbViewportTable.h>
#include <QV/Wrapper/OdError.h>

#include <cwctype>

namespace {

constexpr const wchar_t* kModelDisplaySet = L"Model Display Set";

// The representations a model display set shows, in the order they are
// added.
OdRxClass* const* representationClasses() {
  // Filled on the first call and kept for the process, so desc() has to give the final class
  // pointers by then. The null ends the list for the loop in InitDisplaySystem3D, so new classes
  // go before it, and their order is the order of the calls.
  static OdRxClass* const classes[] = {
      AECDbDispRepMvBlockRefModel::desc(),    AECDbDispRepEntRef::desc(),
      AECDbDispRepMaskBlockRef::desc(),       AECDbDispRepMassElemModel::desc(),
      AECDbDispRepPolygonModel::desc(),       AECDbDispRepMassGroupModel::desc(),
      AECDbDispRepSlice::desc(),              AECDbDispRepLayoutCurve::desc(),
      AECDbDispRepLayoutGrid2d::desc(),       AECDbDispRepLayoutGrid3d::desc(),
      AECDbDispRepClipVolModel::desc(),       AECDbDispRep2dSection::desc(),
      AECDbDispRepBdgElevLineModel::desc(),   AECDbDispRepBdgSectionLineModel::desc(),
      AECDbDispRepBdgSectionModel::desc(),    AECDbDispRepCeilingGridModel::desc(),
      AECDbDispRepCurtainWallLayoutModel::desc(), AECDbDispRepCurtainWallUnitModel::desc(),
      AECDbDispRepDoorModel::desc(),          AECDbDispRepOpeningModel::desc(),
      AECDbDispRepRailingModel::desc(),       AECDbDispRepRoofModel::desc(),
      AECDbDispRepRoofSlabModel::desc(),      AECDbDispRepSlabModel::desc(),
      AECDbDispRepSpaceModel::desc(),         AECDbDispRepStairModel::desc(),
      AECDbDispRepWallModel::desc(),          AECDbDispRepWindowModel::desc(),
      AECDbDispRepWindowAssemblyModel::desc(), AECSDbDispRepMemberModelDesign::desc(),
      nullptr};
  return classes;
}

// Opens for reading only. A missing configuration or default set gives false, and the caller then
// builds the model set itself.
bool modelRepresentationsInUse(OdDbDatabase* db) {
  const AecObjectId configId = AECDbDispRepConfig::GetStandardAECObject(db);
  std::shared_ptr<AECDbDispRepConfig> config = AECDbDispRepConfig::cast(configId.openObject(OdDb::kForRead));
  if (!config)
    return false;
  std::shared_ptr<AECDbDispRepSet> set =
      AECDbDispRepSet::cast(config->GetDefaultDisplaySet().openObject(OdDb::kForRead));
  if (!set)
    return false;
  std::wstring name = set->GetName().c_str();
  for (wchar_t& c : name)
    c = static_cast<wchar_t>(std::towlower(c));
  // The whole name has to match once lowered: "MoDeL" counts, "Model Display Set" does not.
  return name == L"model";
}

// The active viewport looks at the model from the south-east, above.
void viewFromAbove(OdDbDatabase& db) {
  OdSmartPtr<OdDbObject> table = db.getViewportTableId().openObject(OdDb::kForRead);
  // The cast of a null pointer is null too, so a table that did not open and one of another type
  // end the same way.
  auto* viewports = dynamic_cast<OdDbViewportTable*>(table.get());
  if (!viewports)
    return;
  OdSmartPtr<OdDbObject> active = viewports->getActiveViewportId().openObject(OdDb::kForWrite);
  auto* record = dynamic_cast<OdDbAbstractViewTableRecord*>(active.get());
  if (!record)
    return;
  try {
    // Scaled to unit length this is about (0.595, 0.595, 0.541), some 33 degrees above the XY
    // plane.
    record->setViewDirection(QVGeVector3d(1.1, 1.1, 1.0).normal(OdGeContext::gTol));
  } catch (const OdError&) {
    // A record that cannot take the direction keeps its own view.
  }
}

}  // namespace

// Takes one of three ways: a drawing without a representation dictionary is left alone, one whose
// default set is already "model" only has its view turned, and any other gets the model display
// set filled and made the one in use.
void ACAD_Reading::InitDisplaySystem3D(OdSmartPtr<OdDbDatabase> pDb) const {
  OdDbDatabase* db = pDb.get();
  if (!db)
    return;
  AECDisplayManager manager(db);
  if (!manager.GetDisplayRepresentationDictionaryId(false).isValid())
    return;
  if (modelRepresentationsInUse(db)) {
    viewFromAbove(*db);
    return;
  }
  // Looked up before it is created, so a set already in the drawing is reused and filled up.
  AecObjectId setId = AECDbDispRepSet::GetAECObject(db, kModelDisplaySet);
  if (!setId.isValid())
    setId = AECDbDispRepSet::CreateAECObject(db, kModelDisplaySet);
  {
    // The inner scope closes the set before the configuration is opened for writing; only its id
    // is needed from there on.
    std::shared_ptr<AECDbDispRepSet> set = AECDbDispRepSet::cast(setId.openObject(OdDb::kForWrite));
    if (!set)
      return;
    AECDisplayManager representations(db);
    for (OdRxClass* const* cls = representationClasses(); *cls; ++cls)
      set->AddDispRep(representations.UpdateDisplayRepresentation(*cls, OdString::kEmpty));
  }
  const AecObjectId configId = AECDbDispRepConfig::GetStandardAECObject(db);
  // Without a standard configuration the filled set stays in the drawing, but nothing points to
  // it.
  if (!configId.isValid())
    return;
  std::shared_ptr<AECDbDispRepConfig> config = AECDbDispRepConfig::cast(configId.openObject(OdDb::kForWrite));
  if (!config)
    return;
  config->SetAsDefault();
  config->SetIsViewportDependent(false);
  // The non-orthogonal view and the fixed set both get the same id, so the two agree on what is
  // shown.
  config->AssignDisplaySet(kNonOrthoView, setId);
  config->SetFixedDisplaySet(setId);
}
