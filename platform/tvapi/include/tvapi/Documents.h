// Documents, their collection and the application object.
#pragma once

#include <tvapi/Styles.h>
#include <tvapi/Views.h>

#include <string>
#include <vector>

namespace tvapi {

class ITarvenDocument : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(ITarvenDocument)
  virtual DocumentTypeEnum GetDocumentType() = 0;
  // Empty until the document is saved or when it was made new.
  virtual std::wstring GetFileName() = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool GetReadOnly() = 0;
  virtual bool IsActive() = 0;
  // Makes it the application's active document.
  virtual bool Activate() = 0;
  // Saves under its file name; false without one or when read-only.
  virtual bool Save() = 0;
  // Saves under the name, which becomes its file name.
  virtual bool SaveAs(const std::wstring& fileName) = 0;
  // Closes it; tdSaveChanges saves it first, and a failed save keeps it open.
  virtual bool Close(DocumentCloseOptions options) = 0;
};
TVAPI_POINTER(ITarvenDocument)

class ITarvenDocument2D : public ITarvenDocument {
 public:
  TVAPI_INTERFACE(ITarvenDocument2D)
  virtual IViewsAndLayersManagerPtr GetViewsAndLayersManager() = 0;
  // Deletes the objects of this document in the list; null entries and
  // objects of other documents are passed over. False when one could not go.
  virtual bool DeleteObjects(const std::vector<ITarvenAPIObjectPtr>& objects) = 0;
  // The object broken down into simpler ones, at a level of Tarven's
  // decomposition, in the coordinates of the kind given.
  virtual IDrawingGroupPtr DecomposeObject(const IAPIObjectPtr& object, int level,
                                           int coordinates) = 0;
};
TVAPI_POINTER(ITarvenDocument2D)

// The faces of the three document types.
class IDrawingDocument : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingDocument)
};
TVAPI_POINTER(IDrawingDocument)

class IFragmentDocument : public IAPIObject {
 public:
  TVAPI_INTERFACE(IFragmentDocument)
};
TVAPI_POINTER(IFragmentDocument)

class ISpecificationDocument : public IAPIObject {
 public:
  TVAPI_INTERFACE(ISpecificationDocument)
};
TVAPI_POINTER(ISpecificationDocument)

// The open documents, in the order they were made or opened.
class IDocuments : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IDocuments)
  // A new document; a visible one becomes active. Null for a type that
  // cannot be made.
  virtual ITarvenDocumentPtr Add(DocumentTypeEnum type, bool visible) = 0;
  // The document saved in the file, or the open one of that file name;
  // null when the file cannot be read.
  virtual ITarvenDocumentPtr Open(const std::wstring& fileName, bool visible, bool readOnly) = 0;
  // The open document of that file name, or null.
  virtual ITarvenDocumentPtr Find(const std::wstring& fileName) = 0;
  virtual std::size_t GetCount() = 0;
  virtual ITarvenDocumentPtr GetItem(std::size_t index) = 0;
};
TVAPI_POINTER(IDocuments)

class IApplication : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IApplication)
  virtual ITarvenDocumentPtr GetActiveDocument() = 0;
  // Null makes no document active; false for a document that is not open.
  virtual bool SetActiveDocument(const ITarvenDocumentPtr& document) = 0;
  virtual IDocumentsPtr GetDocuments() = 0;
  // The application's styles: the system curve and hatch styles.
  virtual IStylesManagerPtr GetStylesManager() = 0;
};

}  // namespace tvapi

// The application object; it lives as long as the process and the pointer
// carries no reference.
tvapi::IApplication* GetTarvenApplication();
