#include "ExpPrimaryItemMacro.h"

#include "ExpResource.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeExtents3d.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbMText.h>
#include <gmk/Math.h>
#include <tarven/Resources.h>
#include <tvapi/Attributes.h>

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

// An export that ran out of memory unwinds through here: the host's
// deletion, which needs some, must not end the process.
ExpPrimaryItemMacro::~ExpPrimaryItemMacro() {
  try {
    ReleaseDecomposition();
  } catch (...) {
  }
}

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
  AttrContainer attributes;
  if (GetMacroAttributes(attributes)) {
    AddAttributes(block, attributes);
    SetAttributes(block, reference);
  }
  ReleaseDecomposition();
  return result;
}

namespace {

const unsigned IDS_TABLE_ATTR_PROMT = 56;

// The prompt template filled with a type name and a row number. The
// template is the host's text: it is never handed to printf, so a stray
// conversion in it cannot read past the two values; the first "%s" (or
// "%ls", "%S") takes the name, the first "%d" (or "%i", "%u") the number.
std::wstring FormatPrompt(const std::wstring& format, const std::wstring& name, int row) {
  std::wstring out;
  bool nameDone = false, rowDone = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const wchar_t next = format[i + 1];
    if (next == L'%') {
      out += L'%';
      ++i;
    } else if (!nameDone && (next == L's' || next == L'S')) {
      out += name;
      nameDone = true;
      ++i;
    } else if (!nameDone && next == L'l' && i + 2 < format.size() && format[i + 2] == L's') {
      out += name;
      nameDone = true;
      i += 2;
    } else if (!rowDone && (next == L'd' || next == L'i' || next == L'u')) {
      out += std::to_wstring(row);
      rowDone = true;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::wstring Trimmed(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos)
    return std::wstring();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// One entry per property of the value; a table cell's prompt names the type
// and the row counted from 1.
void AddValue(AttrContainer& attrArr, const tvapi::AttributeValue& value, const std::wstring& tag,
              const std::wstring& promptFormat, const std::wstring& typeName, int row, bool single) {
  auto add = [&](const tvapi::PropertyValue& property) {
    TarvenAttr attr;
    std::wstring text = property.ToString();
    if (property.GetType() == tvapi::prop_string)
      for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2)) {
        text.replace(at, 2, L"\\P");
        attr.bMultiLine = true;
      }
    attr.strVal = OdString(text.c_str());
    attr.strName = OdString(Trimmed(tag).c_str());
    if (!single)
      attr.strPromt = OdString(FormatPrompt(promptFormat, typeName, row + 1).c_str());
    attrArr.push_back(attr);
  };
  if (value.type == 1)
    add(value.property);
  else if (value.type == 2)
    for (const tvapi::PropertyValue& property : value.properties)
      add(property);
}

}  // namespace

bool ExpPrimaryItemMacro::GetMacroAttributes(AttrContainer& attrArr) {
  tvapi::ITarvenDocumentPtr document = LibFunc::GetCurrentDocument();
  tvapi::IAttributesManagerPtr manager{document};
  tvapi::ITarvenAPIObjectPtr macro{m_obj};
  if (!manager || !macro)
    return false;
  const std::vector<tvapi::IAttributePtr> attributes = manager->GetAttributes({macro});
  const std::wstring promptFormat = ItResId(IDS_TABLE_ATTR_PROMT, ModuleInstance()).str();
  for (const tvapi::IAttributePtr& attribute : attributes) {
    tvapi::IAttributeTypePtr type = attribute ? attribute->GetAttributeType() : nullptr;
    if (!type)
      continue;
    const std::wstring typeName = type->GetName();
    switch (type->GetTypeKind()) {
      case tvapi::tvATFixedTable:
      case tvapi::tvATVariableTable: {
        const int rows = attribute->GetRowCount();
        const int columns = attribute->GetColumnCount();
        for (int column = 0; column < columns; ++column) {
          tvapi::IColumnInfoPtr info = type->GetColumnInfo(column);
          if (!info || info->GetValueType() == tvapi::tvValueTypeUnknown ||
              info->GetValueType() == tvapi::tvValueTypeRecord)
            continue;
          const std::wstring header = info->GetHeader();
          for (int row = 0; row < rows; ++row) {
            tvapi::AttributeValue value;
            if (attribute->GetValue(row, column, value))
              AddValue(attrArr, value, header, promptFormat, typeName, row, false);
          }
        }
        break;
      }
      case tvapi::tvATString:
      case tvapi::tvATDouble: {
        tvapi::AttributeValue value;
        if (attribute->GetValue(0, 0, value))
          AddValue(attrArr, value, typeName, promptFormat, typeName, 0, true);
        break;
      }
      default:
        break;
    }
  }
  return !attrArr.empty();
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
  // A reference the drawing did not take would own attributes the pool
  // frees too.
  if (!pBlockDef || !pBlockRef || !pBlockDef->hasAttributeDefinitions() || !pBlockRef->isDBRO())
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
