/*
 * Routes commands and events from a document to its review model and tracks which document is
 * current. The free functions all go through st_modelContainer and differ in how they look the
 * model up: GetModel makes and reads a missing model, FindModel and GetCurrentModel only report
 * one that exists. Activate changes the current document and the enabled flag and opens the
 * property panel; CloseModel removes the model first and then clears the current document if it
 * was the one closed.
 */
#include "Model/ModelContainer.h"

#include "CommonFunctions.h"
#include "Model/2D/Model2D.h"

#include <tarven/LtDocEditor2D.h>
#include <tarven/TarvenDocument.h>

namespace reviewer {

namespace {

constexpr unsigned kAnyEditor = unsigned(-1);

// Null for a null document, for one without an editor and for an editor that is not a 2D one.
LtDocEditor2D* editor2DOf(const tvapi::ITarvenDocumentPtr& doc) {
  GrDocumentEditor* editor = doc ? LtDocuments::CheckDoc(GetRef(doc), kAnyEditor) : nullptr;
  return dynamic_cast<LtDocEditor2D*>(editor);
}

}  // namespace

ModelContainer st_modelContainer;

bool IsSameDocument(tvapi::ITarvenDocument* a, tvapi::ITarvenDocument* b) { return IsSameObject(a, b); }

ModelContainer::ModelContainer() = default;

ModelContainer::~ModelContainer() { Clear(); }

void ModelContainer::Clear() {
  m_array.Clear();
  m_doc.reset();
  m_enabled = false;
}

// Compares by object identity, since two smart pointers may hold different interfaces of one
// document. Never makes a model.
Model* ModelContainer::FindModel(const tvapi::ITarvenDocumentPtr& doc) {
  if (!doc)
    return nullptr;
  for (Model* model : m_array)
    if (IsSameDocument(model->GetDocument().get(), doc.get()))
      return model;
  return nullptr;
}

Model* ModelContainer::GetModel(const tvapi::ITarvenDocumentPtr& doc) {
  if (!doc)
    return nullptr;
  if (Model* found = FindModel(doc))
    return found;
  Model* model = CreateModel2D(tvapi::ITarvenDocument2DPtr(doc));
  if (!model)
    return nullptr;
  // Added before Read, so that a lookup by document during the reading finds this model instead of
  // making a second one.
  m_array.Add(model);
  model->Read();
  return model;
}

Model* ModelContainer::GetCurrentModel() { return m_doc ? FindModel(m_doc) : nullptr; }

void ModelContainer::Remove(const tvapi::ITarvenDocumentPtr& doc) {
  Model* model = FindModel(doc);
  if (!model)
    return;
  // The index is valid because FindModel took the model from this same array.
  m_array.RemoveAt(std::size_t(m_array.IndexOf(model)));
}

void ModelContainer::CloseModel(const tvapi::ITarvenDocumentPtr& doc) {
  // The document is held here: the caller's reference may be the one the model releases.
  const tvapi::ITarvenDocumentPtr keep = doc;
  Remove(keep);
  // The model is already out of the array, so Activate finds no panel to hide and just resets the
  // current document and the flag.
  if (m_doc && IsSameDocument(keep.get(), m_doc.get()))
    Activate(nullptr, false);
}

void ModelContainer::Activate(const tvapi::ITarvenDocumentPtr& doc, bool enabled) {
  const bool same = IsSameDocument(doc.get(), m_doc.get());
  if (enabled == m_enabled && same)
    return;
  // Must run before m_doc is replaced, as the old document is the only way to the model whose
  // panel is open.
  if (!doc)
    if (Model* current = FindModel(m_doc))
      current->GetPropertyPanel().Hide();
  m_enabled = enabled;
  if (!same)
    m_doc = doc;
  // Makes and reads the model even when review is not enabled; a null document ends here.
  Model* model = GetModel(m_doc);
  if (!model)
    return;
  // An open panel stays as it is, and its table is not filled again.
  if (model->GetPropertyPanel().IsOpened())
    return;
  if (!enabled || !m_doc)
    return;
  GrDocumentEditor* editor = LtDocuments::CheckDoc(GetRef(m_doc), kAnyEditor);
  if (!editor || !editor->GetDocument())
    return;
  model->GetPropertyPanel().UpdateTable(model->GetTableValues(), model->IsReadOnly(),
                                        !IsDocumentReadOnly(model->GetDocument()));
  model->GetPropertyPanel().Show();
}

// --- document state

bool IsDocumentReadOnly(const tvapi::ITarvenDocumentPtr& doc) {
  // Without a document or an editor the answer is true, so callers treat the unknown case as not
  // writable.
  GrDocumentEditor* editor = doc ? LtDocuments::CheckDoc(GetRef(doc), kAnyEditor) : nullptr;
  if (!editor)
    return true;
  TarvenDocument* document = editor->GetDocument();
  return !document || document->IsReadOnly();
}

// Asks the editor's storages directly, so no model is made just to learn whether review data
// exists.
bool IsExistStorages(const tvapi::ITarvenDocumentPtr& doc) {
  LtDocEditor2D* editor = editor2DOf(doc);
  LtUserStorages* storages = editor ? editor->GetStorages() : nullptr;
  return storages && storages->IsExist(kStorageId);
}

bool IsModelReadOnly(const tvapi::ITarvenDocumentPtr& doc) {
  Model* model = st_modelContainer.FindModel(doc);
  return model && model->IsReadOnly();
}

// A read-only model reports no selection, even if marks in it are selected.
bool IsSelected(const tvapi::ITarvenDocumentPtr& doc) {
  Model* model = st_modelContainer.GetModel(doc);
  return model && !model->IsReadOnly() && model->IsSelected();
}

// The 0 for a missing model lies outside the ProcessType values, which start at 16.
int RunProcessType(const tvapi::ITarvenDocumentPtr& doc) {
  Model* model = st_modelContainer.GetModel(doc);
  return model ? model->RunProcessType() : 0;
}

bool TextEditorIsOpened() {
  Model* model = st_modelContainer.GetCurrentModel();
  return model && model->GetPropertyPanel().IsOpened();
}

// --- the models by document

void Activate(const tvapi::ITarvenDocumentPtr& doc, bool enabled) { st_modelContainer.Activate(doc, enabled); }

void CloseModel(const tvapi::ITarvenDocumentPtr& doc) { st_modelContainer.CloseModel(doc); }

void DrawModel(const tvapi::ITarvenDocumentPtr& doc) {
  if (Model* model = st_modelContainer.GetModel(doc))
    model->Draw();
}

// The model's answer is inverted: false when the model took the event, and for button 1 in any
// case. A missing or read-only model gives true for every button.
bool MouseEventModel(const tvapi::ITarvenDocumentPtr& doc, short nButton, short nShiftState, int x, int y, int mEvent) {
  Model* model = st_modelContainer.GetModel(doc);
  if (!model || model->IsReadOnly())
    return true;
  return !model->MouseEvent(nButton, nShiftState, x, y, mEvent) && nButton != 1;
}

bool RunProcessModel(const tvapi::ITarvenDocumentPtr& doc, int type) {
  Model* model = st_modelContainer.GetModel(doc);
  if (!model || model->IsReadOnly())
    return false;
  return model->SetProcess(type, nullptr);
}

// Read-only is not checked here, unlike in RunProcessModel, so a process can still be stopped
// after the model became read-only.
void StopProcessModel(const tvapi::ITarvenDocumentPtr& doc) {
  if (Model* model = st_modelContainer.GetModel(doc))
    model->StopProcess();
}

void SetModelReadOnly(const tvapi::ITarvenDocumentPtr& doc, bool readOnly) {
  if (Model* model = st_modelContainer.GetModel(doc))
    model->SetReadOnly(readOnly);
}

void KeyEventModel(int& key, int flags, unsigned short shiftState, KeyEv event) {
  Model* model = st_modelContainer.GetCurrentModel();
  if (model && !model->IsReadOnly())
    model->KeyEvent(key, flags, short(shiftState), event);
}

// A document without a model is left alone; making one here would read the data only to write it
// back.
void SaveModel(const tvapi::ITarvenDocumentPtr& doc) {
  if (Model* model = st_modelContainer.FindModel(doc))
    model->Save(true);
}

void AddGabaritModel(const tvapi::ITarvenDocumentPtr& doc, double& x1, double& y1, double& z1, double& x2, double& y2,
                     double& z2) {
  if (Model* model = st_modelContainer.FindModel(doc))
    model->AddGabarit(x1, y1, z1, x2, y2, z2);
}

// Only drops the selection; the model stays in the container, unlike with CloseModel.
void Detach(const tvapi::ITarvenDocumentPtr& doc) {
  if (Model* model = st_modelContainer.FindModel(doc))
    model->Detach();
}

void CreateTextEditor() {
  if (Model* model = st_modelContainer.GetCurrentModel())
    model->CreateTextEditor();
}

void CloseTextEditor() {
  if (Model* model = st_modelContainer.GetCurrentModel())
    model->CloseTextEditor();
}

}  // namespace reviewer
