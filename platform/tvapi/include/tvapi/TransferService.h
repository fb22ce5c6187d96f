// The transfer service: the integer references Tarven's core knows objects
// by, and back.
#pragma once

#include <tvapi/APIObject.h>

namespace tvapi {

class ITransferService : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITransferService)
  // The reference of a document or of an object of one; 0 for null and for
  // objects that have left their document.
  virtual int GetReference(const IAPIObjectPtr& object) = 0;
  // The object of that reference in the document of `documentReference`
  // (the document itself for its own reference); null when it holds none.
  virtual IAPIObjectPtr GetObject(int reference, int documentReference) = 0;
};
TVAPI_POINTER(ITransferService)

}  // namespace tvapi

// The process's transfer service; no reference added.
tvapi::ITransferService* GetTransferService();
