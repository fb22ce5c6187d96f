// The transfer service: the integer references Tarven's core knows objects
// by, and back.
#pragma once

#include <tvapi/APIObject.h>

namespace api_core {
class IBaseObject;
}

namespace tvapi {

// Tarven's own implementation of a document's object interface.
class TarvenAPIObject {
 public:
  virtual ~TarvenAPIObject() = default;
};

// What a document of the object interface is inside Tarven.
class ISystemObject : public IAPIObject {
 public:
  TVAPI_INTERFACE(ISystemObject)
  virtual TarvenAPIObject* GetTarvenAPIObject() = 0;
};
TVAPI_POINTER(ISystemObject)

// The object of the interface for a core object of the document whose
// implementation `parent` is; null when the document holds none such.
IAPIObjectPtr GetTvAPIFromBaseObjectByUnknownParent(TarvenAPIObject* parent, api_core::IBaseObject* base);

class ITransferService : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITransferService)
  // The reference of a document or of an object of one; 0 for null and for
  // objects that have left their document.
  virtual int GetReference(const IAPIObjectPtr& object) = 0;
  // The object of that reference in the document of `documentReference`
  // (the document itself for its own reference); null when it holds none,
  // or while only the 2D environment holds it (an object made while a
  // macro is edited, until the edit ends).
  virtual IAPIObjectPtr GetObject(int reference, int documentReference) = 0;
};
TVAPI_POINTER(ITransferService)

}  // namespace tvapi

// The process's transfer service; no reference added.
tvapi::ITransferService* GetTransferService();
