// Documents, their collection and the application object.
#pragma once

#include <tvapi/Libraries.h>
#include <tvapi/Objects2D.h>
#include <tvapi/Properties.h>
#include <tvapi/Styles.h>
#include <tvapi/Views.h>

#include <string>
#include <vector>

namespace tvapi {

// Parts of a drawing: the title block of a sheet, the technical demand,
// the roughness sign and the sheet parts lists.
#define TVAPI_PART(name)      \
  class name : public ITarvenAPIObject { \
   public:                    \
    TVAPI_INTERFACE(name)     \
  };                          \
  TVAPI_POINTER(name)

TVAPI_PART(IStamp)
TVAPI_PART(ITechnicalDemand)
TVAPI_PART(ISpecRough)
TVAPI_PART(ISheetPartsList)

class ILayoutSheet : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILayoutSheet)
  virtual IStampPtr GetStamp() = 0;
};
TVAPI_POINTER(ILayoutSheet)

class ILayoutSheets : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILayoutSheets)
  virtual std::size_t GetCount() = 0;
  // Null beyond the last sheet.
  virtual ILayoutSheetPtr GetItem(std::size_t index) = 0;
};
TVAPI_POINTER(ILayoutSheets)

class IPartsListDescription : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPartsListDescription)
  virtual ISheetPartsListPtr GetSheetPartsList() = 0;
};
TVAPI_POINTER(IPartsListDescription)

class IPartsListDescriptions : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPartsListDescriptions)
  virtual std::size_t GetCount() = 0;
  virtual IPartsListDescriptionPtr GetItem(std::size_t index) = 0;
};
TVAPI_POINTER(IPartsListDescriptions)

// The window a document is shown in.
class IDocumentFrame : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDocumentFrame)
  virtual bool ZoomPrevNextOrAll(ZoomTypeEnum type) = 0;
  // The window painted anew: invalidated, then updated.
  virtual void RedrawFrame() = 0;
  virtual void UpdateFrame() = 0;
};
TVAPI_POINTER(IDocumentFrame)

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
  // Null for a document that is not visible.
  virtual IDocumentFramePtr GetFrame() = 0;
  // The extent of everything drawn in it; false, the values unchanged, when
  // nothing is drawn.
  virtual bool GetGabarit(double& x1, double& y1, double& x2, double& y2) = 0;
  // A drawing's sheets; null for other documents.
  virtual ILayoutSheetsPtr GetLayoutSheets() = 0;
  // A new parameter object of that kind; null for a kind the host has none of.
  virtual IAPIObjectPtr GetParamObject(int type) = 0;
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
  virtual IDrawingGroupPtr DecomposeObject(const IAPIObjectPtr& object, int level, double arrow,
                                           int page) = 0;
  // Off while a library works on the document: its views are not redrawn.
  virtual void EnableRedraw(bool enable) = 0;
  // Whether the document's tree follows every change.
  virtual void SetTreeSynchronize(bool enable) = 0;
  // The extent of the listed objects of this document; false, the values
  // unchanged, when none of them has one.
  virtual bool GetObjectsGabarit(const std::vector<ITarvenAPIObjectPtr>& objects, double& x1,
                                 double& y1, double& x2, double& y2) = 0;
  virtual IDrawingGroupsPtr GetDrawingGroups() = 0;
  // Copies of the objects of this document, in its active view.
  virtual std::vector<IDrawingObjectPtr> CopyObjects(const std::vector<ITarvenAPIObjectPtr>& objects,
                                                     const ICopyObjectParamPtr& params) = 0;
  // A local transformation for the objects made after it (degrees), until
  // the matching DeleteMatrix.
  virtual bool CreateMatrix(double x, double y, double angle, double scaleX, double scaleY) = 0;
  virtual bool DeleteMatrix() = 0;
};
TVAPI_POINTER(ITarvenDocument2D)

// The faces of the three document types.
class IDrawingDocument : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingDocument)
  virtual ITechnicalDemandPtr GetTechnicalDemand() = 0;
  virtual ISpecRoughPtr GetSpecRough() = 0;
  // The parts lists on the sheets, and those of the second kind.
  virtual IPartsListDescriptionsPtr GetPartsListDescriptions() = 0;
  virtual IPartsListDescriptionsPtr GetPartsListDescriptions2() = 0;
};
TVAPI_POINTER(IDrawingDocument)

class IFragmentDocument : public IAPIObject {
 public:
  TVAPI_INTERFACE(IFragmentDocument)
  // The fragment is a local fragment's own document, edited for its
  // insertions: nothing is read into it from outside.
  virtual bool IsLocalFragment() = 0;
};
TVAPI_POINTER(IFragmentDocument)

class IPartsListDocument : public IAPIObject {
 public:
  TVAPI_INTERFACE(IPartsListDocument)
};
TVAPI_POINTER(IPartsListDocument)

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

// The last error of the host.
class ITarvenError : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITarvenError)
  virtual void Clear() = 0;
  // Shows the last error in a message box.
  virtual void ShowLastError() = 0;
};
TVAPI_POINTER(ITarvenError)

class IApplication : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IApplication)
  virtual ITarvenDocumentPtr GetActiveDocument() = 0;
  // Null makes no document active; false for a document that is not open.
  virtual bool SetActiveDocument(const ITarvenDocumentPtr& document) = 0;
  virtual IDocumentsPtr GetDocuments() = 0;
  // The application's styles: the system curve and hatch styles.
  virtual IStylesManagerPtr GetStylesManager() = 0;
  virtual ITarvenErrorPtr GetTarvenError() = 0;
  virtual ILibraryManagerPtr GetLibraryManager() = 0;
  // The resource module of a library by its name; made on first request.
  virtual IResourcesModulePtr GetResourcesModule(const std::wstring& name) = 0;
  // The docked property manager (`kind` 0); null when the host shows none.
  virtual IPropertyManagerPtr GetPropertyManager(int kind) = 0;
};

}  // namespace tvapi

// The application object; it lives as long as the process and the pointer
// carries no reference.
tvapi::IApplication* GetTarvenApplication();
