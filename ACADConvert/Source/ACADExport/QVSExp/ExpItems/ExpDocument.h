// The root item of one export: the Tarven document found or opened, its
// views walked into model space, its own parts written after them, and the
// tables every other item reaches through the four containers.
#pragma once

#include "ExpLayer.h"
#include "ExpWritableItem.h"

#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <tvapi/tvapi.h>

#include <array>
#include <map>
#include <string>
#include <utility>

// Implements the four container interfaces in one object, so an item holding those interface
// pointers gets layers, arrow blocks, symbols and settings without knowing the document class.
// Layers of inserted views enter through AddlayersOfInsertViews, which passes each one to AddLayer
// together with a merge map owned by the caller. The arrow table and its flag are static, so all
// instances share them, and CreateDimensionArrowsBlocks must have run before getArrow can return a
// block it made.
class ExpDocument : public ExpComplexItem,
                    public IStyleContainer,
                    public ILayerContainer,
                    public ISymbolContainer,
                    public ISettingsContainer {
 public:
  ExpDocument(const std::wstring& strDoc, ExpSettingsBase& settings, OdDbDatabasePtr& pDb);
  ~ExpDocument() override;

  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  OdDbObjectId AddLineStyle(OdDbDatabasePtr& pDb, int nStyleNum) override;
  bool AddTextStyle() override { return true; }
  bool RemoveTextStyle() override { return true; }
  // The lookup is bounds-checked: an id outside 0 to 14 throws std::out_of_range instead of giving
  // a null id.
  OdDbObjectId getArrow(IStyleContainer::dim_arrow_t arrowId) override { return m_dimArrows.at(arrowId); }
  OdDbObjectId GetLayer(const std::pair<int, int>& viewAndLayer, ExpLACParam::ObjLAC kind) override;
  OdDbObjectId GetLayer(ExpLACParam::ObjLAC kind) override;
  const ExpSymbolsMapHolder::map_t& GetSymbolMap() const override;
  const ExpSymbolsMapHolder::map_ttf_t& GetSymbolMapTTF() const override;
  ExpSettingsBase* GetSettings() override { return m_pSettings; }
  const ExpSettingsBase* GetSettings() const override { return m_pSettings; }

  bool IsSheet() const;
  bool IsFragment() const;
  bool IsPartsList() const;
  tvapi::ITarvenDocumentPtr GetCurrentDocument() const;
  long GetObjCount() const;

  // The drawing layer made for a view's layer, null for none.
  OdDbObjectId LayerOf(int nView, int nLayer) const;
  bool MergeLayers() const { return m_bMergeLayers; }

  // The 14 arrow blocks, once per conversion.
  static void CreateDimensionArrowsBlocks(IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                                          ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer,
                                          OdDbDatabasePtr& pDb);
  // CreateDimensionArrowsBlocks fills entries 0 to 13, one per terminator kind; entry 1, for
  // example, gets the block for kind 101. The ids belong to the database passed to that call and
  // mean nothing in another one.
  static std::array<OdDbObjectId, 15> m_dimArrows;
  // Set only after the whole loop, so an exception halfway leaves it false and the next call
  // starts again at entry 0. A conversion into another database needs it false at its start,
  // because a true flag makes the function return with the table untouched.
  static bool m_dimArrowsCreated;

 private:
  using LayerMergeMap = std::map<ExpLayer, OdDbObjectId>;

  tvapi::IAPIObjectPtr OpenDocument(const std::wstring& strDoc);
  tvapi::IAPIObjectPtr FindDocument(const std::wstring& strDoc);
  void UpdateDocument();
  void DecomposePartsList(const std::wstring& strDoc);

  void CreateLayersTable(OdDbDatabasePtr& pDb);
  void CreateLayers(OdDbDatabasePtr& pDb);
  void CreateLayersLAC(OdDbDatabasePtr& pDb);
  void CreateZeroLevel(OdDbDatabasePtr& pDb);
  OdDbObjectId CreateLayer(OdDbDatabasePtr& pDb, const OdString& name);
  OdDbObjectId CreateLayer(OdDbDatabasePtr& pDb, const ExpLayer& layer);
  void SetProps(const OdDbObjectId& id, const ExpLayer::ExpLayerState& state);
  void AddLayersOfView(const tvapi::IViewPtr& view, OdDbDatabasePtr& pDb, LayerMergeMap& map);
  // Does nothing for a view that is not a drawing container.
  void AddlayersOfInsertViews(const tvapi::IViewPtr& view, OdDbDatabasePtr& pDb, LayerMergeMap& map);
  bool IsSystemLayersEqual();
  // AddlayersOfInsertViews passes model ids as nView and nLayer, the same two ids that the
  // ExpLayer beside them carries.
  void AddLayer(OdDbDatabasePtr& pDb, int nView, int nLayer, const ExpLayer& layer, LayerMergeMap& map);
  // ExpLayer orders by view and layer id alone, so the map's order is no help when searching by
  // state.
  static OdDbObjectId Find(const LayerMergeMap& map, const ExpLayer::ExpLayerState& state);

 public:
  static void SetColor(OdDbLayerTableRecordPtr& record, unsigned color);

 private:
  bool m_bViewTmpArray = false;
  bool m_bMergeLayers = true;
  tvapi::ITarvenDocumentPtr m_currDoc;
  ExpSettingsBase* m_pSettings;
  tvapi::ITarvenDocumentPtr m_ptrDoc;
  // Opened here, hidden: closed again with the export.
  tvapi::ITarvenDocumentPtr m_openedDoc;
  tvapi::ITarvenDocumentPtr m_prevActive;
  bool m_bDispatcherInit = false;
  std::map<std::pair<int, int>, OdDbObjectId> m_mapLayers;
  std::map<std::wstring, OdDbObjectId> m_mapLayersLAC;
  std::map<int, OdDbObjectId> m_mapLinetypes;
  std::map<std::wstring, int> m_mapNameQuantity;
};
