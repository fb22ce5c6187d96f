#include "ExpPrimaryItemMacro.h"

#include "ExpTarvenConverter.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeExtents3d.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbMText.h>
#include <gmk/Math.h>

#include <algorithm>
#include <string>

void ProcessObjs(const tvapi::IDrawingGroupPtr& ptrObjs, std::list<ExpEntityItemBase*>& lstItems,
                 IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                 ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer) {
  if (!ptrObjs)
    return;
  for (const tvapi::IDrawingObjectPtr& object : ptrObjs->GetObjects({tvapi::tvAllObj})) {
    ExpEntityItemBase* item =
        ExpPrimaryItemFactory::CreateInstance(tvapi::IAPIObjectPtr(object), pStyleContainer, pLayerContainer,
                                              pSymbolContainer, pSettingsContainer, ExpLACParam::olc_End);
    if (!item)
      continue;
    item->SetExpObjState(ExpEntityItemBase::st_decompResult);
    lstItems.push_back(item);
  }
}

ExpPrimaryItemMacro::ExpPrimaryItemMacro(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                                         ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                         ISettingsContainer* pSettingsContainer)
    : ExpPrimaryItemBase(obj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                         ExpLACParam::olc_End) {}

ExpPrimaryItemMacro::~ExpPrimaryItemMacro() { ReleaseDecomposition(); }

void ExpPrimaryItemMacro::ReleaseDecomposition() {
  if (!m_ptrDecomposeGroup)
    return;
  m_ptrDecomposeGroup->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(m_ptrDecomposeGroup));
  m_ptrDecomposeGroup = nullptr;
}

bool ExpPrimaryItemMacro::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  m_ptrDecomposeGroup =
      ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 7, Math::visualSag, ExpObjectTool::view_coord);
  ProcessObjs(m_ptrDecomposeGroup, m_lstItems, m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
              m_pSettingsContainer);
  return true;
}

bool ExpPrimaryItemMacro::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  bool result = false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  if (!block || !pDb || !pOuterBlock)
    return false;
  const std::wstring name = L"U" + std::to_wstring(int(counters::macro::value));
  ++counters::macro::value;
  block->setName(OdString(name.c_str()));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  if (!table || !table->add(block.get()).isValid())
    return false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  if (!reference)
    return false;
  reference->setBlockTableRecord(block->objectId());
  reference->setPosition(QVGePoint3d(0, 0, 0));
  reference->setRotation(0);
  reference->setScaleFactors(QVGeScale3d(1, 1, 1));
  const std::pair<int, int> viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj));
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(viewAndLayer, m_objType) : OdDbObjectId();
  if (layer.isValid())
    reference->setLayer(layer, true, false);
  if (pOuterBlock->appendOdDbEntity(reference.get()).isValid()) {
    OdDbBlockTableRecordPtr target = block;
    result = BeginWrite(pDb, target) && Write(pDb, target) && EndWrite(pDb, target);
  }
  // Tarven's attribute values are not read yet: the block carries none.
  ReleaseDecomposition();
  return result;
}

void ExpPrimaryItemMacro::AddAttributes(OdDbBlockTableRecordPtr& pBlockDef, AttrContainer& attrArr) const {
  if (attrArr.empty() || !pBlockDef)
    return;
  std::sort(attrArr.begin(), attrArr.end());
  // The facade gives a block record no extents: they are gathered from what
  // it holds. An empty block starts at the origin, not at an unset corner.
  QVGeExtents3d extents;
  for (OdDbObjectIteratorPtr it = pBlockDef->newIterator(); !it->done(); it->step()) {
    QVGeExtents3d one;
    if (OdDbEntityPtr entity = it->entity(); entity && entity->getGeomExtents(one) == 0 && one.isValidExtents())
      extents.addExt(one);
  }
  QVGePoint3d point = extents.isValidExtents() ? extents.minPoint() : QVGePoint3d(0, 0, 0);
  OdSmartPtr<OdDbDatabase> db = pBlockDef->database();
  for (const TarvenAttr& attr : attrArr) {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setDatabaseDefaults(db.get(), false);
    if (!pBlockDef->appendOdDbEntity(definition.get()).isValid())
      continue;
    definition->setPrompt(attr.strPromt);
    definition->setTag(attr.strName);
    definition->setHorizontalMode(OdDb::kTextLeft);
    definition->setHeight(2.5);
    definition->setWidthFactor(1.0);
    double shift = 0;
    if (attr.bMultiLine) {
      OdDbMTextPtr text = OdDbMText::createObject();
      text->setDatabaseDefaults(db.get(), false);
      text->setContents(attr.strVal);
      definition->setMTextAttributeDefinition(text.get());
      QVGeExtents3d textExtents;
      if (text->getGeomExtents(textExtents) == 0 && textExtents.isValidExtents())
        shift = textExtents.maxPoint().y - textExtents.minPoint().y - 2.5;
    } else {
      definition->setTextString(attr.strVal);
    }
    definition->setInvisible(true);
    point.y -= 10;
    definition->setPosition(point);
    definition->setLockPositionInBlock(true);
    point.y -= shift;
  }
}

void ExpPrimaryItemMacro::SetAttributes(OdDbBlockTableRecordPtr& pBlockDef, OdDbBlockReferencePtr& pBlockRef) {
  if (!pBlockDef || !pBlockRef || !pBlockDef->hasAttributeDefinitions())
    return;
  OdSmartPtr<OdDbDatabase> db = pBlockDef->database();
  for (OdDbObjectIteratorPtr it = pBlockDef->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    // Other entities of the block are no definitions; the facade's cast
    // would refuse them.
    auto* found = dynamic_cast<OdDbAttributeDefinition*>(entity.get());
    OdDbAttributeDefinitionPtr definition(found);
    if (!definition || definition->isConstant())
      continue;
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(db.get(), false);
    if (!pBlockRef->appendAttribute(attribute.get()).isValid())
      continue;
    attribute->setPropertiesFrom(definition.get());
    attribute->setAlignmentPoint(definition->alignmentPoint());
    attribute->setHeight(definition->height());
    attribute->setHorizontalMode(definition->horizontalMode());
    attribute->setNormal(definition->normal());
    attribute->setOblique(definition->oblique());
    attribute->setPosition(definition->position());
    attribute->setRotation(definition->rotation());
    if (definition->isMTextAttributeDefinition()) {
      // A text of its own: the engine keeps the one it is given.
      OdDbMTextPtr text = OdDbMText::createObject();
      text->setDatabaseDefaults(db.get(), false);
      text->setContents(definition->getMTextAttributeDefinition()->contents());
      attribute->setMTextAttribute(text.get());
    } else
      attribute->setTextString(definition->textString());
    attribute->setTag(definition->tag());
    attribute->setTextStyle(definition->textStyle());
    attribute->setWidthFactor(definition->widthFactor());
    attribute->setInvisible(definition->isInvisible());
    attribute->setLockPositionInBlock(definition->lockPositionInBlock());
  }
}
