// What documents and the application answer beyond their own records: the
// event sources, the user metadata, the view window (Events.cpp,
// Storages.cpp, ViewWindow.cpp).
#pragma once

#include "Document.h"

#include <string>

namespace tvhost::model {

// The document's event sources and metadata manager, or null.
tvapi::IAPIObject* extraDocumentFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid);
// The document's user metadata manager, or null (Storages.cpp).
tvapi::IAPIObject* metadataFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid);
// The document's user-data storages manager, or null (UserData.cpp).
tvapi::IAPIObject* userDataFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid);
// The document's attributes manager, or null (Attributes.cpp).
tvapi::IAPIObject* attributesFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid);
// The application's event source, or null.
tvapi::IAPIObject* extraApplicationFace(const tvapi::IAPIObjectIID& iid);

// The host's own events of a document as its user causes them.
bool fireBeginSave(DocumentObject& document, const std::wstring& fileName, bool saveAs);
void fireSaved(DocumentObject& document);
// Before the document leaves: its close queried, its frame and then the
// document closed.
void fireClosing(DocumentObject& document);
// The host's hold on the event sources of a document that is gone.
void forgetEventSources(int reference);

// The storages go with a saved file, and come back when it is opened.
void saveStoragesBeside(DocumentObject& document, const std::wstring& fileName);
void loadStoragesBeside(DocumentObject& document, const std::wstring& fileName);

}  // namespace tvhost::model
