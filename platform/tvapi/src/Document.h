// A document: its records, its file and its text dump.
#pragma once

#include "Model.h"

#include <tarven/Core2D.h>
#include <gmk/GkMatrix.h>
#include <tvapi/TransferService.h>

#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <utility>

namespace tvhost::model {

class DocumentObject final : public Counted,
                             public Store,
                             public tvapi::ITarvenDocument2D,
                             public tvapi::IDrawingDocument,
                             public tvapi::IFragmentDocument,
                             public tvapi::IPartsListDocument,
                             public tvapi::IStylesManager,
                             public tvapi::IDocumentFrame,
                             public tvapi::IInsertionsManager,
                             public tvapi::ISystemObject,
                             public tvapi::TarvenAPIObject {
 public:
  // An empty document; `fresh` gives it what a new one holds.
  DocumentObject(tvapi::DocumentTypeEnum type, int serial, bool fresh);
  ~DocumentObject() override;

  uint32_t AddRef() override { return retain(); }
  uint32_t Release() override { return release(); }
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override;

  bool IsValid() override { return open_; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  tvapi::DocumentTypeEnum GetDocumentType() override { return type_; }
  std::wstring GetFileName() override { return fileName_; }
  bool GetVisible() override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  bool GetReadOnly() override { return readOnly_; }
  bool IsActive() override;
  bool Activate() override;
  bool Save() override;
  bool SaveAs(const std::wstring& fileName) override;
  bool Close(tvapi::DocumentCloseOptions options) override;
  tvapi::IDocumentFramePtr GetFrame() override;
  bool GetGabarit(double& x1, double& y1, double& x2, double& y2) override;
  bool ZoomPrevNextOrAll(tvapi::ZoomTypeEnum type) override;
  void RedrawFrame() override;
  void UpdateFrame() override;
  tvapi::IAPIObjectPtr GetParamObject(int type) override;
  tvapi::ILayoutSheetsPtr GetLayoutSheets() override;
  tvapi::ITechnicalDemandPtr GetTechnicalDemand() override;
  tvapi::ISpecRoughPtr GetSpecRough() override;
  tvapi::IPartsListDescriptionsPtr GetPartsListDescriptions() override;
  tvapi::IPartsListDescriptionsPtr GetPartsListDescriptions2() override;
  tvapi::IInsertionDefinitionPtr AddDefinition(tvapi::tvInsertionTypeEnum type, const std::wstring& comment,
                                               const std::wstring& fileName) override;

  tvapi::IViewsAndLayersManagerPtr GetViewsAndLayersManager() override;
  bool DeleteObjects(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects) override;
  tvapi::IDrawingGroupPtr DecomposeObject(const tvapi::IAPIObjectPtr& object, int level,
                                          double arrow, int page) override;
  void EnableRedraw(bool enable) override;
  void SetTreeSynchronize(bool enable) override;
  bool GetObjectsGabarit(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects, double& x1,
                         double& y1, double& x2, double& y2) override;
  tvapi::IDrawingGroupsPtr GetDrawingGroups() override;
  std::vector<tvapi::IDrawingObjectPtr> CopyObjects(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects,
                                                    const tvapi::ICopyObjectParamPtr& params) override;
  bool CreateMatrix(double x, double y, double angle, double scaleX, double scaleY) override;
  bool DeleteMatrix() override;

  tvapi::IStylesPtr GetCurveStyles() override;
  tvapi::IStylesPtr GetHatchStyles() override;
  tvapi::IStylesPtr GetTextStyles() override;

  int serial() const { return serial_; }
  // Its reference in Tarven's core, and its core editor.
  int reference() const { return reference_; }
  GrDocumentEditor& editor();
  bool is2D() const { return type_ == tvapi::tvDocumentDrawing || type_ == tvapi::tvDocumentFragment; }
  void setFile(std::wstring fileName, bool readOnly) {
    fileName_ = std::move(fileName);
    readOnly_ = readOnly;
  }
  // Opened hidden for a fragment insertion; taking the mark clears it, so
  // that one caller alone closes the document again.
  void markOpenedForInsertion() { openedForInsertion_ = true; }
  bool takeOpenedForInsertion() { return std::exchange(openedForInsertion_, false); }
  // The own document of a local fragment's definition: closed with its
  // changes saved, it leaves the application and keeps what it holds for
  // the definition.
  void markLocalFragment() { localFragment_ = true; }
  bool isLocalFragment() const { return localFragment_; }
  bool IsLocalFragment() override { return localFragment_; }
  tvapi::TarvenAPIObject* GetTarvenAPIObject() override { return this; }
  // Leaves the application: its records go, those held elsewhere detached.
  void closeUnsaved();

  // The text dump of the document as it stands.
  std::string dump() const;
  // The document a dump holds; null, and the reason, for a damaged one.
  static Ref<DocumentObject> read(std::string_view dump, int serial, std::string& reason);

 private:
  bool saveTo(const std::wstring& fileName, bool saveAs);

  tvapi::DocumentTypeEnum type_;
  int serial_;
  int reference_ = nextReference();
  std::unique_ptr<GrDocumentEditor> editor_;
  std::wstring fileName_;
  bool openedForInsertion_ = false;
  bool localFragment_ = false;
  bool visible_ = true;
  bool readOnly_ = false;
  bool open_ = true;
  // The local systems in force, innermost last, each to the sheet.
  std::vector<GkMatrix> matrices_;
};

}  // namespace tvhost::model
