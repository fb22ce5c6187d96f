/*
 * Builds a block in the drawing for one dimension arrow and returns its id. Create names and
 * registers the block, has the terminator decomposed into drawing objects, turns them and passes
 * them one by one to writeInto, which converts each through the item factory. A short tail line is
 * added the same way. The Tarven objects are temporary and are removed once written.
 */
#include "ExpArrow.h"

#include "ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <gmk/GkMatrix.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tvapi/TransferService.h>

#include <cwchar>
#include <memory>

namespace {

// One Tarven object into the block, by block colour, in sheet coordinates.
void writeInto(const tvapi::IAPIObjectPtr& object, IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
               ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer, OdDbDatabasePtr& pDb,
               OdDbBlockTableRecordPtr& block) {
  std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
      object, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, true, ExpLACParam::olc_End,
      ExpColor(true), 1.0, OdDbMText::kTopLeft));
  // Without an item from the factory the object adds nothing to the block.
  if (!item)
    return;
  // A named local, so it lives until WriteItem is done.
  TVAPIPtrCSWarper sheet(object);
  item->SetExpObjState(ExpEntityItemBase::st_decompResult);
  item->WriteItem(pDb, block);
}

}  // namespace

OdDbObjectId ExpArrow::Create(IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                              ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer,
                              int arrowId, OdDbDatabasePtr& pDb) {
  wchar_t name[32];
  // At least two digits: 3 gives TDIMARROW_03 and 120 gives TDIMARROW_120.
  std::swprintf(name, 32, L"TDIMARROW_%.2d", int(counters::dimension_arrow::value));
  ++counters::dimension_arrow::value;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(name));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId id = table->add(block.get());
  if (!id.isValid())
    return id;

  tvapi::IDrawingGroupPtr terminator = LibCECoreFunc::DecomposeTerminator(arrowId);
  if (!terminator)
    return id;
  // Tarven draws a terminator pointing along +x from its tip; arrow blocks
  // point the other way.
  GkMatrix turn;
  // A half turn about the origin sends (x, y) to (-x, -y): the tip at (0, 0) stays and (3, 1) goes
  // to (-3, -1).
  turn.Init(GkCartPoint(0, 0), Math::PI);
  for (const tvapi::IDrawingObjectPtr& part : terminator->GetObjects({tvapi::tvAllObj})) {
    const tvapi::IAPIObjectPtr object(part);
    // Turns the object in place, so it has to come before the write.
    api_core::TransformObjByReference(GetTransferService()->GetReference(object), turn);
    writeInto(object, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, pDb, block);
  }
  // The drawing was made for the block only: it leaves the user's document.
  terminator->Clear(true);

  LibFunc::ClearErr();
  tvapi::IDrawingGroupPtr tailGroup = LibFunc::CreateGroup(true);
  // Runs along -x already, so it is not turned. It is made between opening and closing the group.
  tvapi::ILineSegmentPtr tail = LibFunc::LineSeg(0, 0, -1, 0, 2, true);
  if (tailGroup)
    tailGroup->Close();
  if (tail) {
    writeInto(tvapi::IAPIObjectPtr(tail), pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
              pDb, block);
    LibFunc::DeleteObj(tvapi::IAPIObjectPtr(tail));
  }
  if (tailGroup)
    LibFunc::DeleteObj(tvapi::IAPIObjectPtr(tailGroup));
  return id;
}
