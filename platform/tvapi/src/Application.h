// The application object: the open documents, the active one and the
// application's styles.
#pragma once

#include "Document.h"

#include <vector>

namespace tvhost::model {

class ApplicationObject final : public Counted, public tvapi::IApplication {
 public:
  ApplicationObject();

  uint32_t AddRef() override { return retain(); }
  uint32_t Release() override { return release(); }
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override;
  bool IsValid() override { return true; }
  tvapi::IApplicationPtr GetApplication() override { return this; }

  tvapi::ITarvenDocumentPtr GetActiveDocument() override;
  bool SetActiveDocument(const tvapi::ITarvenDocumentPtr& document) override;
  tvapi::IDocumentsPtr GetDocuments() override;
  tvapi::IStylesManagerPtr GetStylesManager() override;
  tvapi::ITarvenErrorPtr GetTarvenError() override;
  // Libraries.cpp, Properties.cpp.
  tvapi::ILibraryManagerPtr GetLibraryManager() override;
  tvapi::IResourcesModulePtr GetResourcesModule(const std::wstring& name) override;
  tvapi::IPropertyManagerPtr GetPropertyManager(int kind) override;

  // What documents and their collection ask of the application.
  const std::vector<Ref<DocumentObject>>& documents() const { return documents_; }
  DocumentObject* active() const { return active_; }
  void activate(DocumentObject* document);
  Ref<DocumentObject> create(tvapi::DocumentTypeEnum type, bool visible);
  Ref<DocumentObject> open(const std::wstring& fileName, bool visible, bool readOnly);
  DocumentObject* find(const std::wstring& fileName) const;
  // The document leaves the open documents (and is no longer active).
  void forget(DocumentObject* document);
  Store& styles() { return styles_; }
  void reset();

 private:
  void enlist(Ref<DocumentObject> document, bool visible);

  std::vector<Ref<DocumentObject>> documents_;
  DocumentObject* active_ = nullptr;
  Store styles_;
  int serial_ = 0;
};

ApplicationObject& application();

// The highest number among the style definitions the document holds
// (StyleLibraries.cpp); 0 when it holds none.
int highestDefinitionNumber(const DocumentObject& document);

}  // namespace tvhost::model
