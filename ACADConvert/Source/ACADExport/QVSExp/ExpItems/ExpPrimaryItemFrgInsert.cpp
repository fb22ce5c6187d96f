#include "ExpPrimaryItemFrgInsert.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdString.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tarven/Files.h>
#include <tarven/MdInsertFragment.h>

#include <cwchar>
#include <vector>

std::map<std::wstring, OdDbBlockTableRecordPtr> ExpPrimaryItemFrgInsert::m_FrgCollection;

namespace {

// The record name in the current locale's narrow form, read back through the
// facade's locale code page; the wide text when the locale cannot hold it.
OdString RecordName(const std::wstring& name) {
  std::mbstate_t state{};
  const wchar_t* source = name.c_str();
  const std::size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
  if (length == static_cast<std::size_t>(-1))
    return OdString(name.c_str());
  std::vector<char> narrow(length + 1, '\0');
  source = name.c_str();
  state = std::mbstate_t{};
  std::wcsrtombs(narrow.data(), &source, length + 1, &state);
  return OdString(narrow.data(), CP_CNT);
}

}  // namespace

ExpPrimaryItemFrgInsert::ExpPrimaryItemFrgInsert(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                                                 ILayerContainer* pLayerContainer,
                                                 ISymbolContainer* pSymbolContainer,
                                                 ISettingsContainer* pSettingsContainer)
    : ExpPrimaryItemBase(obj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                         ExpLACParam::olc_End) {}

ExpPrimaryItemFrgInsert::~ExpPrimaryItemFrgInsert() = default;

void ExpPrimaryItemFrgInsert::CorrectBlockName(int insertType, std::wstring& name) const {
  static const std::wstring kRefused = L"<>/\\\":;?,*|='";
  for (wchar_t& c : name)
    if (kRefused.find(c) != std::wstring::npos)
      c = L'_';
  if (insertType == tvapi::tvTLocalFragment)
    name += L"_LOCAL";
  else if (insertType == tvapi::tvTReferenceFragment)
    name += L"_EXTERNAL";
}

OdDbBlockTableRecordPtr ExpPrimaryItemFrgInsert::GetFrgBlock(const std::wstring& frgName) {
  const auto found = m_FrgCollection.find(frgName);
  return found == m_FrgCollection.end() ? OdDbBlockTableRecordPtr() : found->second;
}

OdDbBlockTableRecordPtr ExpPrimaryItemFrgInsert::CreateFrgBlock(const std::wstring& frgName) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  std::wstring fileName;
  if (IOSFileExtract(frgName, fileName) != 0)
    fileName = frgName;
  block->setName(RecordName(fileName));
  m_FrgCollection.emplace(frgName, block);
  return block;
}

bool ExpPrimaryItemFrgInsert::BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) {
  tvapi::IInsertionFragmentPtr insertion{m_obj};
  if (!insertion || !pDb)
    return false;
  std::wstring name = insertion->GetName();
  if (name.empty())
    if (const MdInsertFragment* host = TarvenObject_cast<MdInsertFragment>(tvapi::ITarvenAPIObjectPtr(m_obj)))
      name = host->GetSourceName();
  CorrectBlockName(insertion->GetInsertionType(), name);
  if (OdDbBlockTableRecordPtr cached = GetFrgBlock(name)) {
    pBlock = cached;
    return false;
  }
  pBlock = CreateFrgBlock(name);
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  if (!table)
    return false;
  // Two fragments may end in one record name (the host's file-name part of
  // two folders, or a block the export made already): each gets its own.
  const OdString base = pBlock->getName();
  OdString unique = base;
  for (int n = 2; table->has(unique); ++n)
    unique = base + OdString((L"_" + std::to_wstring(n)).c_str());
  if (unique != base)
    pBlock->setName(unique);
  if (!table->add(pBlock.get()).isValid())
    return false;
  Decompose(pDb, pBlock);
  return true;
}

bool ExpPrimaryItemFrgInsert::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  tvapi::IInsertionFragmentPtr insertion{m_obj};
  if (!insertion)
    return true;
  const MdInsertFragment* host = TarvenObject_cast<MdInsertFragment>(tvapi::ITarvenAPIObjectPtr(m_obj));
  if (!host)
    return true;
  m_bufDoc = CECore::GetLtDocEditor();
  m_openDoc = false;
  tvapi::IInsertionDefinitionPtr definition = insertion->GetDefinition();
  tvapi::ITarvenDocument2DPtr document = definition ? definition->GetDocument() : nullptr;
  tvapi::IViewsAndLayersManagerPtr manager = document ? document->GetViewsAndLayersManager() : nullptr;
  tvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  tvapi::IViewPtr view = views && views->GetCount() > 0 ? views->GetItem(0) : nullptr;
  tvapi::IDrawingContainerPtr container{view};
  if (container)
    for (const tvapi::IDrawingObjectPtr& object : container->GetObjects({tvapi::tvAllObj})) {
      ExpEntityItemBase* item = ExpPrimaryItemFactory::CreateInstance(
          tvapi::IAPIObjectPtr(object), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
          m_pSettingsContainer, ExpLACParam::olc_End);
      if (!item || !item->IsValid()) {
        delete item;
        continue;
      }
      item->SetExpObjState(st_decompResult);
      m_lstItems.push_back(item);
    }
  CECore::ApptoolOFF();
  m_frgDocEd = CECore::ActivateFrgDocument(host, &m_openDoc);
  CECore::ApptoolON();
  return true;
}

bool ExpPrimaryItemFrgInsert::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IInsertionFragmentPtr insertion{m_obj};
  if (!insertion)
    return false;
  const bool bWrite = BeginWrite(pDb, m_frgBlock);
  bool result = false;
  if (m_frgBlock && m_frgBlock->objectId().isValid() && pOuterBlock) {
    double x = 0, y = 0, angle = 0;
    bool mirror = false;
    insertion->GetPlacement(x, y, angle, mirror);
    const double scale = insertion->GetScale();
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(m_frgBlock->objectId());
    if (pOuterBlock->appendOdDbEntity(reference.get()).isValid()) {
      reference->setRotation(angle * Math::DEGRAD);
      reference->setPosition(QVGePoint3d(x, y, 0));
      const double s = scale > 0 ? scale : 1.0;
      reference->setScaleFactors(QVGeScale3d(s, s, 1));
      result = bWrite ? Write(pDb, m_frgBlock) : true;
    }
  }
  EndWrite(pDb, m_frgBlock);
  return result;
}

bool ExpPrimaryItemFrgInsert::EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  CECore::ApptoolOFF();
  if (m_bufDoc)
    m_bufDoc->Activate();
  CECore::ApptoolON();
  if (m_frgDocEd) {
    CECore::ReleaseFrgDocEditor(m_frgDocEd);
    if (m_openDoc)
      CECore::DeleteFrgDocEditor(m_frgDocEd);
  }
  m_frgDocEd = nullptr;
  m_bufDoc = nullptr;
  m_openDoc = false;
  return true;
}
