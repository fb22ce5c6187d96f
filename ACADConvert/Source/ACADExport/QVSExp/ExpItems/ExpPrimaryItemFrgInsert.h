// Fragment inserts written as block references: each fragment's contents go
// once into a block named after it, every insert of it references that block.
#pragma once

#include "ExpPrimaryItemFactory.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>

#include <map>
#include <string>

class GrDocumentEditor;

class ExpPrimaryItemFrgInsert : public ExpPrimaryItemBase {
 public:
  ExpPrimaryItemFrgInsert(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                          ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                          ISettingsContainer* pSettingsContainer);
  ~ExpPrimaryItemFrgInsert() override;

  bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  // True only when the fragment's block was made now and must be filled.
  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;
  // Hands the host its previous document back.
  bool EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;
  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;

  // A block name out of a fragment name, in place.
  void CorrectBlockName(int insertType, std::wstring& name) const;
  static OdDbBlockTableRecordPtr GetFrgBlock(const std::wstring& frgName);
  static OdDbBlockTableRecordPtr CreateFrgBlock(const std::wstring& frgName);
  // Empties the cache of fragment blocks; the export document does at its end.
  static void ClearFrgCollection() { m_FrgCollection.clear(); }

 private:
  // Keyed by the corrected name itself: a hash of it would let two names
  // share one block.
  static std::map<std::wstring, OdDbBlockTableRecordPtr> m_FrgCollection;

  OdDbBlockTableRecordPtr m_frgBlock;
  GrDocumentEditor* m_frgDocEd = nullptr;
  GrDocumentEditor* m_bufDoc = nullptr;
  bool m_openDoc = false;
};
