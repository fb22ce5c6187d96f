/*
 * Writes an associative table as a block of plain drawing items. Decompose has the host break the
 * table into a group of parts and puts an item for each usable part into m_lstItems. WriteItem
 * registers the block, places its reference in the outer block, and only then runs the BeginWrite,
 * Write and EndWrite steps with the new block as target. The host's group is kept until those
 * steps are over, because the items were made from its parts.
 */
#include "ExpPrimaryItemAssociativeTable.h"

#include "ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <gmk/Math.h>

#include <string>

ExpPrimaryItemAssociativeTable::ExpPrimaryItemAssociativeTable(const tvapi::IAPIObjectPtr& obj,
                                                               IStyleContainer* pStyleContainer,
                                                               ILayerContainer* pLayerContainer,
                                                               ISymbolContainer* pSymbolContainer,
                                                               ISettingsContainer* pSettingsContainer)
    : ExpPrimaryItemBase(obj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                         ExpLACParam::olc_End) {}

// An export that ran out of memory unwinds through here: the host's
// deletion, which needs some, must not end the process.
ExpPrimaryItemAssociativeTable::~ExpPrimaryItemAssociativeTable() {
  try {
    ReleaseDecomposition();
  } catch (...) {
  }
}

void ExpPrimaryItemAssociativeTable::ReleaseDecomposition() {
  // WriteItem and the destructor both call this, so a second call must find nothing left to do.
  if (!m_ptrDecomposeGroup)
    return;
  m_ptrDecomposeGroup->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(m_ptrDecomposeGroup));
  // Reset last: if clearing or deleting throws, the pointer is still set and the destructor tries
  // once more.
  m_ptrDecomposeGroup = nullptr;
}

bool ExpPrimaryItemAssociativeTable::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  m_ptrDecomposeGroup = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                    ExpObjectTool::view_coord);
  if (m_ptrDecomposeGroup)
    for (const tvapi::IDrawingObjectPtr& part : m_ptrDecomposeGroup->GetObjects({tvapi::tvAllObj})) {
      // The parts are plain objects whatever kind the table carries; that
      // kind names only the reference's layer.
      ExpEntityItemBase* item = ExpSampleItemFactory::CreateInstance(
          tvapi::IAPIObjectPtr(part), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
          m_pSettingsContainer, false, ExpLACParam::olc_End, ExpColor(false), 1.0, OdDbMText::kTopLeft);
      // A part the factory has no item for is left out and the rest are still written.
      if (!item)
        continue;
      item->SetExpObjState(st_decompResult);
      m_lstItems.push_back(item);
    }
  // Also true when the host gave no group; the item list then gains nothing, which is not treated
  // as a failure.
  return true;
}

bool ExpPrimaryItemAssociativeTable::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  bool result = false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  if (block && pDb && pOuterBlock) {
    const std::wstring name = L"Table" + std::to_wstring(int(counters::associative_table::value));
    // Advanced before the block is known to be accepted, so a failure leaves a gap in the names:
    // if Table3 fails, the next one is Table4.
    ++counters::associative_table::value;
    block->setName(OdString(name.c_str()));
    OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    // The block has to be in the table first, since it has no valid objectId for the reference
    // until then.
    if (table && table->add(block.get()).isValid()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setBlockTableRecord(block->objectId());
      reference->setPosition(QVGePoint3d(0, 0, 0));
      reference->setRotation(0);
      reference->setScaleFactors(QVGeScale3d(1, 1, 1));
      const std::pair<int, int> viewAndLayer =
          ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj));
      const OdDbObjectId layer =
          m_pLayerContainer ? m_pLayerContainer->GetLayer(viewAndLayer, m_objType) : OdDbObjectId();
      if (layer.isValid())
        reference->setLayer(layer, true, false);
      // A reference that cannot be appended stops the writing here and the result stays false.
      if (pOuterBlock->appendOdDbEntity(reference.get()).isValid()) {
        OdDbBlockTableRecordPtr target = block;
        result = BeginWrite(pDb, target) && Write(pDb, target) && EndWrite(pDb, target);
      }
    }
  }
  // Reached on success and on failure alike; only an exception leaves the group to the destructor.
  ReleaseDecomposition();
  return result;
}
