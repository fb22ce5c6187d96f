// The one container of the review models: one model per document, made the
// first time the document asks for one, the current document and whether
// review is enabled on it; and the functions through which commands and
// events reach the models by document.
#pragma once

#include "Model/Model.h"

#include <gmk/GkArrays.h>

namespace reviewer {

// The same document: the same pointer, or both non-null with one object interface.
bool IsSameDocument(tvapi::ITarvenDocument* a, tvapi::ITarvenDocument* b);

class IModelContainer {
 public:
  virtual ~IModelContainer() = default;
  virtual Model* GetCurrentModel() = 0;
  virtual Model* GetModel(const tvapi::ITarvenDocumentPtr& doc) = 0;
  virtual Model* FindModel(const tvapi::ITarvenDocumentPtr& doc) = 0;
  virtual void Remove(const tvapi::ITarvenDocumentPtr& doc) = 0;
  virtual void Activate(const tvapi::ITarvenDocumentPtr& doc, bool enabled) = 0;
};

class ModelContainer : public IModelContainer {
 public:
  ModelContainer();
  ~ModelContainer() override;
  ModelContainer(const ModelContainer&) = delete;
  ModelContainer& operator=(const ModelContainer&) = delete;

  Model* GetCurrentModel() override;
  // Made, with its review data read, on the first call for a 2D document.
  Model* GetModel(const tvapi::ITarvenDocumentPtr& doc) override;
  Model* FindModel(const tvapi::ITarvenDocumentPtr& doc) override;
  void Remove(const tvapi::ITarvenDocumentPtr& doc) override;
  void Activate(const tvapi::ITarvenDocumentPtr& doc, bool enabled) override;
  void CloseModel(const tvapi::ITarvenDocumentPtr& doc);

  const tvapi::ITarvenDocumentPtr& CurrentDocument() const { return m_doc; }
  bool IsEnabled() const { return m_enabled; }
  std::size_t Count() const { return m_array.Count(); }
  // Every model deleted, no current document: as just loaded.
  void Clear();

 private:
  tvapi::ITarvenDocumentPtr m_doc;
  bool m_enabled = false;
  PArray<Model> m_array;
};

extern ModelContainer st_modelContainer;

// Document state.
bool IsDocumentReadOnly(const tvapi::ITarvenDocumentPtr& doc);
bool IsExistStorages(const tvapi::ITarvenDocumentPtr& doc);
bool IsModelReadOnly(const tvapi::ITarvenDocumentPtr& doc);
bool IsSelected(const tvapi::ITarvenDocumentPtr& doc);
int RunProcessType(const tvapi::ITarvenDocumentPtr& doc);
bool TextEditorIsOpened();

// The models by document.
void Activate(const tvapi::ITarvenDocumentPtr& doc, bool enabled);
void CloseModel(const tvapi::ITarvenDocumentPtr& doc);
void DrawModel(const tvapi::ITarvenDocumentPtr& doc);
bool MouseEventModel(const tvapi::ITarvenDocumentPtr& doc, short nButton, short nShiftState, int x, int y, int mEvent);
bool RunProcessModel(const tvapi::ITarvenDocumentPtr& doc, int type);
void StopProcessModel(const tvapi::ITarvenDocumentPtr& doc);
void SetModelReadOnly(const tvapi::ITarvenDocumentPtr& doc, bool readOnly);
void KeyEventModel(int& key, int flags, unsigned short shiftState, KeyEv event);
void SaveModel(const tvapi::ITarvenDocumentPtr& doc);
void AddGabaritModel(const tvapi::ITarvenDocumentPtr& doc, double& x1, double& y1, double& z1, double& x2, double& y2,
                     double& z2);
void Detach(const tvapi::ITarvenDocumentPtr& doc);
void CreateTextEditor();
void CloseTextEditor();

}  // namespace reviewer
