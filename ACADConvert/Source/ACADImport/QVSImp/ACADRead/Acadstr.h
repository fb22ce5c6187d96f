// The drawing reader: reads one drawing through the engine host services,
// prepares the target Tarven document and walks model space or the chosen
// layouts, handing every entity to its converter. Both faces share one
// reference count; interface 7 is the tuning store of the file being read.
#pragma once

#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/FragmentsCache.h"
#include "ACADRead/LayerTable.h"
#include "ACADRead/LineStyleTable.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>

#include <memory>
#include <set>
#include <string>
#include <map>
#include <vector>

class RU_ShapeContainer;
class RU_StorePrimitive;

class ACAD_Reading : public ACADIFC_AcadReading, public ACADIFC_GetData {
 public:
  explicit ACAD_Reading(ImpServiceWraper& services);
  virtual ~ACAD_Reading();
  ACAD_Reading(const ACAD_Reading&) = delete;
  ACAD_Reading& operator=(const ACAD_Reading&) = delete;

  bool QueryInterface(int numInterface, void** ifc) override;
  // The count before the call.
  unsigned ExtAddRef() override;
  unsigned ExtRelease() override;

  bool ReadBlocks(OdDbDatabase& database) override;
#ifdef QV_ODA_BUILD
  // Before a 3D read: makes the drawing's AEC objects show their model
  // representations (the SDK's display system).
  void InitDisplaySystem3D(OdSmartPtr<OdDbDatabase> pDb) const;
#endif
  bool ReadAcadFileTo2D(const std::wstring& input, const std::wstring& target, ACADIFC_Tuning& tuning,
                        WsStyleDefinitionContainer* styles, bool recover) override;
  bool ReadAcadFileTo3D(const std::wstring& input, const std::wstring& target, bool recover) override;
  tvapi::IAPIObjectPtr ReadEntity(const OdDbObjectId& id, bool necessarily, bool transform) override;
  tvapi::IAPIObjectPtr ReadEntity(OdDbEntity& ent, bool necessarily, bool transform,
                                  bool intersectViewportBoundary) override;
  void SetLayerForObject(const tvapi::IAPIObjectPtr& object, const OdString& layerName) override;
  void GetLayouts(OdDbDatabase& database, std::vector<sLayout>& layouts) const override;
  bool IsValidViewport(const OdDbViewport& viewport) override;
  double GetCurrentLayoutShift() override { return m_currentShift; }
  QVGeExtents3d& GetCurrentBlockForLayerExt() override { return m_curLayoutExtents; }
  bool IsCanceled() override;
  void SetCanceled(bool cancel) override;
  void MoveProgress() override;
  void SetParamsByBlock(const OdDbEntity& reference) override;
  void RestoreParamsByBlock() override;
  void SetInsideBlock(bool inside) override { m_insideBlockCount += inside ? 1 : -1; }
  bool IsInsideBlock() override { return m_insideBlockCount > 0; }
  ParamByBlock* GetParamByCurrentBlock() override;
  OdString GetFirstOwnerBlocklayerName() override;
  void AddDependObj(const OdDbObjectId& id) override { m_dependArrObjs.push_back(id); }
  void ResetLineTypes() override {
    if (CLineStyleTable* top = m_lineStyles.Top())
      top->ResetLineTypes();
  }
  OdString GetFirstBlockLayerName() override;
  QVGeVector3d ViewDirection() override { return m_viewDirection; }
  void SetViewDirection(const QVGeVector3d& direction) override { m_viewDirection = direction; }
  OdDbDatabasePtr ReadFile(const std::wstring& input, bool recover) override;
  OdDbDatabasePtr ReadFile(tvapi::WindowHandle parent, const std::wstring& input, bool recover) override;
  OdDbObjectId GetCurrentViewportId() const override { return m_currentViewport; }
  OdDbObjectId SetCurrentViewportId(const OdDbObjectId& id) override;
  void InitLayerTable(const OdDbDatabase& database) override { m_layerTable.Init(database, m_tuning); }
  void SetToModelLayerTable() const override { m_layerTable.SetToModel(); }
  void InitTextStyle(OdDbDatabase& database) override;
  void PushLineStyleTable() override { m_lineStyles.Push(); }
  void ScanLineTypes(OdDbDatabase* database, ACADIFC_Tuning& tuning) override;
  bool ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) override;
  void PopLineStyleTable() override { m_lineStyles.Pop(); }
  CFragmentsCache* GetFragmentsCache() override { return m_fragCache.get(); }
  // A new cache bound to this reader, with its outermost level.
  void InitFragCache();
  // Removes the innermost level.
  void ClearFragCache();

  WsStyleId GetId(const OdDbObjectId& lineType, int color, double lineTypeScale, double thickness,
                  bool& libtoolStyle) override;
  int GetLayerNumber(const OdString& layerName) override;
  int GetNumTextStyle(const TextStyle& textStyle) override;
  std::wstring GetTextFont() override { return m_textFontName; }
  std::wstring GetDimTextFont() override { return m_dimTextFontName; }
  std::wstring GetToleranceTextFont() override { return m_toleranceTextFontName; }
  SLWrapperLT* GetLibtool() override { return &m_wrapLT; }
  std::wstring GetDeviationFormat() override { return m_formatDeviation; }
  std::wstring GetValDimensionFormat() override { return m_formatValDimension; }
  uint32_t GetThinSysLineColor() const override { return 0; }
  double GetThinSysLinePaperWith() const override { return 0.18; }
  int GetThinSysLineScreenWith() const override { return 1; }
  tvapi::IInsertionDefinitionPtr GetShapeFragmentByIndex(std::wstring& filePath, const WsStyleId& id,
                                                         int index) override;
  MadeHatchStyles* GetMadeHatchStyles() override { return &m_madeHatchStyles; }
  // The shapes of SHX files read for this reader, made on first use.
  RU_ShapeContainer& Shapes();

  // The per-file state back to its start.
  void Reset();
  // Entities of the block, those of the blocks it references (each block
  // counted once along a chain of references, so that a block that holds
  // itself ends) and, for a viewport, model space's count.
  int CountObjectsInBlock(const OdDbObjectId& blockId);

  // The paper-space layouts by tab order, the model layout taken out; a
  // place no layout claims stays a null id.
  void GetLayoutsList(OdDbDatabase& database, std::vector<OdDbObjectId>& ids) const;
  // Reads the tuning's chosen layouts (all when none is chosen) side by side
  // along x, then forgets the choice.
  bool ReadFromPaperSpace(OdDbDatabase& database);
  int CntEntityInPaperSpace(OdDbDatabase& database);
  // Adds the extents of the block's entities; the overall viewport of the
  // layout adds none. A block met again along a chain of references adds
  // nothing, so a block that holds itself ends.
  void CalcGab(const OdDbBlockTableRecord& block, QVGeExtents3d& extents, const OdDbViewport* overallViewport) const;
  // Names of the layouts the last list could not place (tab order taken or
  // out of range); they are reported, not read.
  const std::vector<std::wstring>& UnplacedLayouts() const { return m_unplacedLayouts; }

  int GetFullObjCount() const { return m_fullObjCount; }
  int GetModelObjCount() const { return m_modelObjCount; }
  int GetCurrentObjNumb() const { return m_currentObjNumb; }
  const CLayerTable& LayerTable() const { return m_layerTable; }
  CLineStyleStack& LineStyles() { return m_lineStyles; }
  const std::vector<TextStyle>& TextStyles() const { return m_arrayTextStyle; }
  std::wstring GetAnnotationTextFont() const { return m_annotationTextFontName; }
  // Adds the style to the document: with a new document its system style
  // `number` takes the height, otherwise a user style is made when the
  // height differs.
  void SetupTextStyle(double textHeight, TextStyleProp& description, int number);
  // The new user style's number; 0 or less when the host made none.
  int CreateUserTextStyle(TextStyleProp& description);
  // Null without a current view or without that layer in it.
  tvapi::ILayerPtr GetLayerInCurrView(int number) const;

  // One per process, from load to exit.
  static SLWrapperLT m_wrapLT;

 private:
  int countObjects(const OdDbObjectId& blockId, std::set<QVDbObjectId>& chain);
  void calcGab(const OdDbBlockTableRecord& block, QVGeExtents3d& extents, const OdDbViewport* overallViewport,
               std::set<QVDbObjectId>& chain) const;
  bool readModelSpace(OdDbDatabase& database, bool to3D);
  bool isDependent(OdDbEntity& ent) const;
  void releaseTuning();
  // The blocks read with the drawing system up and the external drawings
  // reset; false when the walk threw.
  bool WalkBlocks(OdDbDatabase& database);
  // False when the record equals one held.
  bool addTextStyle(const TextStyle& style);

  int m_currentObjNumb = 0;
  int m_modelObjCount = 0;
  int m_fullObjCount = 0;
  unsigned m_countReference = 0;
  ImpServiceWraper& m_appServ;
  ACADIFC_Tuning* m_tuning = nullptr;
  RU_StorePrimitive* m_ru_storePrimitive = nullptr;
  std::shared_ptr<RU_ShapeContainer> m_shapes;
  std::wstring m_textFontName;
  std::wstring m_dimTextFontName = L"GOST Type AU";
  std::wstring m_annotationTextFontName;
  std::wstring m_toleranceTextFontName;
  std::wstring m_formatValDimension;
  std::wstring m_formatDeviation;
  QVGeExtents3d m_curLayoutExtents;
  double m_currentShift = 0;
  mutable std::vector<std::wstring> m_unplacedLayouts;
  std::vector<ParamByBlock> m_arrBlocksParam;
  std::vector<OdDbObjectId> m_dependArrObjs;
  QVGeVector3d m_viewDirection{0, 0, 1};
  OdDbObjectId m_currentViewport;
  int m_insideBlockCount = 0;
  CLayerTable m_layerTable{m_wrapLT};
  // Ordered, without two equal records.
  std::vector<TextStyle> m_arrayTextStyle;
  // The user text styles made for texts, by the look they are made with
  // (the font Tarven uses): texts of one look share one.
  struct LookOrder {
    bool operator()(const TextStyle& a, const TextStyle& b) const {
      return a < b || (!(b < a) && a.bold < b.bold);
    }
  };
  std::map<TextStyle, int32_t, LookOrder> m_madeTextStyles;
  MadeHatchStyles m_madeHatchStyles;
  CLineStyleStack m_lineStyles{static_cast<ACADIFC_GetData*>(this)};
  std::unique_ptr<CFragmentsCache> m_fragCache;
};
