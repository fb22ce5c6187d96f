/*
 * Wraps the host application's documents, views, layers, extents and deletion in calls that return
 * null, false or nothing done when a link of the chain is missing. Two notions of the current
 * document run through it: the one active in the host, and the one on top of the dispatcher's
 * stack, which views, layers, object extents and deletion use. The dispatcher pairs its documents
 * with lists of temporary objects and keeps redrawing off while a document is on the stack. Work
 * therefore starts with Init or AddCurDoc, notes objects with AddObjToDelete, deletes them with
 * DeletTmpObjs and ends with Reset or ResetCurDoc.
 */
#include "LibFunc/LibFunk.h"

#include "TAPI/TAPILoader.h"

#include <QV/Logger/FileName.h>

#include <dlfcn.h>

#include <cstdlib>

namespace LibFunc {

// One dispatcher serves the whole plug-in; GetDocDisp creates it when it is first needed.
std::unique_ptr<Doc2DDispatcher> Doc2DDispatcher::m_disp;

// Frees the dispatcher when the plug-in is unloaded, releasing what it holds.
struct DispatcherOwner {
  ~DispatcherOwner() { Doc2DDispatcher::m_disp.reset(); }
};

namespace {

// Defined after m_disp on purpose of order: statics of one source go in reverse, so m_disp still
// exists when this destructor resets it.
DispatcherOwner dispatcherOwner;

// The application may be null, and each function here that uses it tests for that.
tvapi::IApplication* app() { return TAPILoader::instance()->GetTApp(); }

tvapi::ITarvenDocumentPtr activeDocument() {
  tvapi::IApplication* application = app();
  return application ? application->GetActiveDocument() : nullptr;
}

tvapi::IDocumentsPtr documents() {
  tvapi::IApplication* application = app();
  return application ? application->GetDocuments() : nullptr;
}

// The dispatcher's document, which need not be the one active in the host; null before Init or
// AddCurDoc has put one on the stack.
tvapi::ITarvenDocument2DPtr currentDoc() { return Doc2DDispatcher::GetDocDisp().GetCurDoc(); }

tvapi::DocumentCloseOptions closeOption(bool save) {
  return save ? tvapi::tdSaveChanges : tvapi::tdDoNotSaveChanges;
}

}  // namespace

// ------------------------------------------------------------- dispatcher

Doc2DDispatcher& Doc2DDispatcher::GetDocDisp() {
  if (!m_disp)
    m_disp = std::make_unique<Doc2DDispatcher>();
  return *m_disp;
}

void Doc2DDispatcher::Init() {
  // Something on either stack means that work has begun, so a second Init neither opens another
  // list nor pushes the document again.
  if (!m_deletedObjsStack.empty() || !m_docs.empty())
    return;
  // The list is opened even when no 2D document is active; the document stack then stays empty,
  // and Reset has to test the two stacks separately.
  m_deletedObjsStack.push({});
  tvapi::ITarvenDocument2DPtr document(activeDocument());
  if (document) {
    document->EnableRedraw(false);
    m_docs.push(document);
  }
}

// Closes one level. The list is dropped without deleting its objects from the drawing, so
// DeletTmpObjs has to run first if they are to go.
void Doc2DDispatcher::Reset() {
  if (!m_deletedObjsStack.empty())
    m_deletedObjsStack.pop();
  if (!m_docs.empty()) {
    if (m_docs.top())
      m_docs.top()->EnableRedraw(true);
    m_docs.pop();
  }
}

void Doc2DDispatcher::AddCurDoc(tvapi::ITarvenDocumentPtr ptrDoc) {
  if (ptrDoc)
    ptrDoc->Activate();
  // A document that is not 2D stands as null, so that the two stacks stay
  // level and ResetCurDoc returns to the document before it.
  tvapi::ITarvenDocument2DPtr document(ptrDoc);
  if (document)
    document->EnableRedraw(false);
  m_docs.push(document);
  m_deletedObjsStack.push({});
}

// Closes the level AddCurDoc opened and, unlike Reset, activates the document below it. Redrawing
// is switched on before the pop, while the document can still be reached through the stack.
void Doc2DDispatcher::ResetCurDoc() {
  if (!m_docs.empty()) {
    if (m_docs.top())
      m_docs.top()->EnableRedraw(true);
    m_docs.pop();
  }
  if (!m_deletedObjsStack.empty())
    m_deletedObjsStack.pop();
  if (!m_docs.empty() && m_docs.top())
    m_docs.top()->Activate();
}

tvapi::ITarvenDocument2DPtr Doc2DDispatcher::GetCurDoc() {
  // Null has two causes: an empty stack, or a document on top that is not 2D.
  return m_docs.empty() ? nullptr : m_docs.top();
}

void Doc2DDispatcher::AddObjToDelete(const tvapi::ITarvenAPIObjectPtr& obj) {
  // Without an open list the object is not noted, and DeletTmpObjs will not remove it later.
  if (!m_deletedObjsStack.empty())
    m_deletedObjsStack.top().push_back(obj);
}

void Doc2DDispatcher::DeletTmpObjs() {
  if (m_deletedObjsStack.empty())
    return;
  // The objects are deleted through the document on top of the stack, so this must run before
  // ResetCurDoc uncovers another one. The list is emptied but stays open for further objects.
  ObjList& list = m_deletedObjsStack.top();
  DeleteObjs(list);
  while (!list.empty())
    list.pop_back();
}

// -------------------------------------------------------------- documents

tvapi::ITarvenDocumentPtr GetCurrentDocument() { return activeDocument(); }

void SetCurrentDocument(tvapi::ITarvenDocumentPtr& ptrDoc) {
  if (tvapi::IApplication* application = app())
    application->SetActiveDocument(ptrDoc);
}

tvapi::ITarvenDocumentPtr FindDocument(const std::wstring& strDoc) {
  tvapi::IDocumentsPtr collection = documents();
  return collection ? collection->Find(strDoc) : nullptr;
}

tvapi::ITarvenDocumentPtr FindDocument(const std::wstring& fileName, bool visible, bool readOnly) {
  tvapi::IDocumentsPtr collection = documents();
  // Unlike the overload that takes only a name and searches the collection, this one opens the
  // file.
  return collection ? collection->Open(fileName, visible, readOnly) : nullptr;
}

tvapi::ITarvenDocumentPtr CreateDocument(tvapi::DocumentTypeEnum documentType, bool visible) {
  tvapi::IDocumentsPtr collection = documents();
  return collection ? collection->Add(documentType, visible) : nullptr;
}

bool SaveDocument(tvapi::ITarvenDocumentPtr& ptrDoc, const std::wstring& fileName) {
  // A null pointer stands for the active document.
  if (ptrDoc)
    return ptrDoc->SaveAs(fileName);
  tvapi::ITarvenDocumentPtr active = activeDocument();
  return active && active->SaveAs(fileName);
}

void CloseDocument(tvapi::ITarvenDocumentPtr& ptrDoc, bool saveChanged) {
  // Here too a null pointer means the active document, so a caller whose own document is gone
  // would close the one the user sees.
  tvapi::ITarvenDocumentPtr document = ptrDoc ? ptrDoc : activeDocument();
  if (document)
    document->Close(closeOption(saveChanged));
}

bool CloseDocument(const tvapi::IAPIObjectPtr& ptrObj, bool save) {
  // This overload has no such fallback: an object that is not a document gives false and nothing
  // is closed.
  tvapi::ITarvenDocumentPtr document(ptrObj);
  return document && document->Close(closeOption(save));
}

void ZoomPrevNextOrAll(tvapi::ZoomTypeEnum zoomType) {
  tvapi::ITarvenDocumentPtr document = activeDocument();
  if (!document)
    return;
  if (tvapi::IDocumentFramePtr frame = document->GetFrame())
    frame->ZoomPrevNextOrAll(zoomType);
}

namespace {

tvapi::IAPIObjectPtr sheetPartsList(const tvapi::IPartsListDescriptionsPtr& descriptions,
                                        int32_t sheetNumb) {
  // A negative number is refused before the cast, which would turn it into a very large index.
  if (!descriptions || sheetNumb < 0)
    return nullptr;
  tvapi::IPartsListDescriptionPtr description = descriptions->GetItem(std::size_t(sheetNumb));
  return description ? tvapi::IAPIObjectPtr(description->GetSheetPartsList()) : nullptr;
}

}  // namespace

// Picks a part of the active document by t. The stamp (0) is available for every document with
// layout sheets, the others only for a drawing. The sheet number counts for 0, 4 and 6; 1 and 2
// ignore it.
tvapi::IAPIObjectPtr GetPtrDocumentPartEx(unsigned t, int32_t sheetNumb) {
  tvapi::ITarvenDocumentPtr document = activeDocument();
  if (!document)
    return nullptr;
  if (t == 0) {
    tvapi::ILayoutSheetsPtr sheets = document->GetLayoutSheets();
    tvapi::ILayoutSheetPtr sheet =
        sheets && sheetNumb >= 0 ? sheets->GetItem(std::size_t(sheetNumb)) : nullptr;
    return sheet ? tvapi::IAPIObjectPtr(sheet->GetStamp()) : nullptr;
  }
  tvapi::IDrawingDocumentPtr drawing(document);
  if (!drawing)
    return nullptr;
  switch (t) {
    case 1:
      return tvapi::IAPIObjectPtr(drawing->GetTechnicalDemand());
    case 2:
      return tvapi::IAPIObjectPtr(drawing->GetSpecRough());
    case 4:
      // Kinds 4 and 6 differ only in which of the drawing's two collections of descriptions they
      // read.
      return sheetPartsList(drawing->GetPartsListDescriptions(), sheetNumb);
    case 6:
      return sheetPartsList(drawing->GetPartsListDescriptions2(), sheetNumb);
    default:
      return nullptr;
  }
}

void SetTreeSynchronize(bool enable) {
  tvapi::ITarvenDocument2DPtr document(activeDocument());
  if (document)
    document->SetTreeSynchronize(enable);
}

void ClearErr() {
  tvapi::IApplication* application = app();
  if (!application)
    return;
  if (tvapi::ITarvenErrorPtr error = application->GetTarvenError())
    error->Clear();
}

void MessageBoxResult() {
  tvapi::IApplication* application = app();
  if (!application)
    return;
  if (tvapi::ITarvenErrorPtr error = application->GetTarvenError())
    error->ShowLastError();
}

std::wstring GetModuleDir(const std::wstring&) {
  Dl_info info{};
  // The address of this function makes dladdr report the module that contains it, not the host's
  // executable. A path /opt/app/lib/plugin.so gives /opt/app/lib; a name without a slash is
  // returned whole, and a failed lookup gives an empty string.
  if (!::dladdr(reinterpret_cast<void*>(&GetModuleDir), &info) || !info.dli_fname)
    return {};
  std::string name = info.dli_fname;
  const auto slash = name.rfind('/');
  if (slash != std::string::npos)
    name.erase(slash);
  return QVFileName::toWide(name);
}

// -------------------------------------------------------- views and layers

tvapi::IViewsPtr GeViews() {
  // All the view and layer functions below start from here, so they work on the dispatcher's
  // document and return null when there is none.
  tvapi::ITarvenDocument2DPtr document = currentDoc();
  if (!document)
    return nullptr;
  tvapi::IViewsAndLayersManagerPtr manager = document->GetViewsAndLayersManager();
  return manager ? manager->GetViews() : nullptr;
}

tvapi::IViewPtr GeActiveView() {
  tvapi::IViewsPtr views = GeViews();
  return views ? views->GetActiveView() : nullptr;
}

tvapi::IViewPtr GeView(int nView) {
  tvapi::IViewsPtr views = GeViews();
  return views ? views->GetView(nView) : nullptr;
}

tvapi::ILayersPtr GeLayers() {
  // Layers are always those of the active view; to reach another view's layers, that view has to
  // be made active first.
  tvapi::IViewPtr view = GeActiveView();
  return view ? view->GetLayers() : nullptr;
}

tvapi::ILayerPtr GeLayer(int nLayer) {
  tvapi::ILayersPtr layers = GeLayers();
  return layers ? layers->GetLayer(nLayer) : nullptr;
}

tvapi::ILayerPtr AddLayer(int nLayer) {
  tvapi::ILayersPtr layers = GeLayers();
  if (!layers)
    return nullptr;
  // The layer is created first and numbered afterwards; whether the number is already in use is
  // not checked here.
  tvapi::ILayerPtr layer = layers->Add();
  if (layer)
    layer->SetNumber(nLayer);
  return layer;
}

void RemoveLayer(tvapi::ILayerPtr& ptrLayer) {
  if (tvapi::ILayersPtr layers = GeLayers())
    layers->Remove(ptrLayer);
}

tvapi::IDrawingContainerPtr GetDrawningObjs() { return tvapi::IDrawingContainerPtr(GeActiveView()); }

tvapi::ISymbols2DContainerPtr GetAnnSymbObjs() { return tvapi::ISymbols2DContainerPtr(GeActiveView()); }

void GetObjGabaritRect(const tvapi::IAPIObjectPtr& ptrObj, double& width, double& height) {
  // The corners start at 0, so width and height come out as 0 when there is neither a document to
  // measure nor a current one. A document gives its own extent, any other object is measured by
  // the dispatcher's document.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (tvapi::ITarvenDocumentPtr document{ptrObj})
    document->GetGabarit(x1, y1, x2, y2);
  else if (tvapi::ITarvenDocument2DPtr current = currentDoc())
    current->GetObjectsGabarit({tvapi::ITarvenAPIObjectPtr(ptrObj)}, x1, y1, x2, y2);
  width = x2 - x1;
  height = y2 - y1;
}

void GetObjGabarit(const tvapi::IAPIObjectPtr& ptrObj, double& x1, double& y1, double& x2,
                   double& y2) {
  // Without a current document the four values stay as the caller set them, so they should be
  // initialised before the call.
  if (tvapi::ITarvenDocument2DPtr current = currentDoc())
    current->GetObjectsGabarit({tvapi::ITarvenAPIObjectPtr(ptrObj)}, x1, y1, x2, y2);
}

tvapi::IDrawingGroupPtr DecomposePartsListObj(const tvapi::IAPIObjectPtr& ptrObj, int level,
                                                  double arrow, int page) {
  // Works on the document active in the host, not on the dispatcher's, and hands on the object
  // through its parts list interface.
  tvapi::ITarvenDocument2DPtr document(activeDocument());
  if (!document)
    return nullptr;
  tvapi::IAPIObjectPtr partsList{tvapi::IPartsListDocumentPtr(ptrObj)};
  return document->DecomposeObject(partsList, level, arrow, page);
}

void DeleteObj(const tvapi::IAPIObjectPtr& ptrObj) {
  if (tvapi::ITarvenDocument2DPtr current = currentDoc())
    current->DeleteObjects({tvapi::ITarvenAPIObjectPtr(ptrObj)});
}

void DeleteObjs(std::vector<tvapi::ITarvenAPIObjectPtr>& objects) {
  // Emptying the list is left to the caller, as DeletTmpObjs does; without a current document
  // nothing is deleted.
  if (tvapi::ITarvenDocument2DPtr current = currentDoc())
    current->DeleteObjects(objects);
}

}  // namespace LibFunc
