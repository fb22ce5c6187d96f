// Associative views: the objects the view shows of its model are written as
// copies cut by the association's boundary, before the view's own objects.
#include "ExpView.h"

#include "ExpPrimaryItemFactory.h"
#include "ExpProgressDlg.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdUserSheetView.h>
#include <tarven/MdViewAssociation2D.h>

#include <memory>
#include <vector>

namespace {

MdUserSheetView* userViewOf(const tvapi::ITarvenAPIObjectPtr& view) {
  LtDescriptor* descriptor = view ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(view)) : nullptr;
  MdViewEditor* editor = descriptor ? descriptor->GetView() : nullptr;
  return editor ? dynamic_cast<MdUserSheetView*>(editor->GetDocView()) : nullptr;
}

MdViewEditor* editorOf(const tvapi::ITarvenAPIObjectPtr& view) {
  LtDescriptor* descriptor = view ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(view)) : nullptr;
  return descriptor ? descriptor->GetView() : nullptr;
}

void deleteGroup(tvapi::IDrawingGroupPtr& group) {
  if (!group)
    return;
  group->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(group));
  group = nullptr;
}

}  // namespace

bool IsAssociativeView(const tvapi::ITarvenAPIObjectPtr& view) {
  const MdUserSheetView* user = userViewOf(view);
  return user && user->IsAssociative();
}

bool IsAssociationObject(const MdViewAssociation2D& association, const tvapi::ITarvenAPIObjectPtr& object) {
  return association.HasObject(TarvenObject_castBase(object));
}

MdViewAssociation2D* ExpView::FindAssociation() const {
  MdUserSheetView* user = userViewOf(m_obj);
  return user ? user->GetAssociation2D() : nullptr;
}

void ExpView::WriteAssociation(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock,
                               const MdViewAssociation2D& association) {
  MdViewEditor* editor = editorOf(m_obj);
  if (!editor)
    return;
  std::vector<MdViewObj*> copies;
  association.GetObjects(copies);
  tvapi::IDrawingGroupPtr objects = LibFunc::CreateGroup(true);
  if (!objects) {
    for (MdViewObj* copy : copies)
      delete copy;
    return;
  }
  // The host takes over every copy it is given.
  for (MdViewObj* copy : copies)
    LtDescrUtils::StoreSimpleObject(editor, copy);
  copies.clear();
  objects->Close();
  tvapi::IDrawingGroupPtr region;
  if (const GkContour* boundary = association.GetBoundary()) {
    region = LibFunc::CreateGroup(true);
    if (!region) {
      deleteGroup(objects);
      return;
    }
    std::unique_ptr<GkCurve> copy(boundary->Duplicate());
    if (auto* contour = dynamic_cast<GkContour*>(copy.get())) {
      copy.release();
      LtDescrUtils::StoreSimpleObject(editor, new MdGeoContour(contour, WsStyleId(1)));
    }
    region->Close();
    LibCECoreFunc::ClearRegion(objects, region, false);
  }
  // Without a boundary there is nothing to cut: the copies are written as
  // they are, so that the objects the walk passes over still reach the file.
  for (const tvapi::IDrawingObjectPtr& part : objects->GetObjects({tvapi::tvAllObj})) {
    tvapi::IAPIObjectPtr object(part);
    std::unique_ptr<ExpEntityItemBase> item(ExpPrimaryItemFactory::CreateInstance(
        object, m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer, m_pSettingsContainer, m_objType));
    if (item && item->IsValid()) {
      TVAPIPtrCSWarper sheet(object);
      item->SetExpObjState(ExpEntityItemBase::st_decompResult);
      item->WriteItem(pDb, pOuterBlock);
    }
    dlg::ExpProgressDlg::MoveProgress();
  }
  deleteGroup(region);
  deleteGroup(objects);
}
