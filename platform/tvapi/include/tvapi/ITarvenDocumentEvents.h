// The events of a document, each handler subscribed under an owner name and
// removed with every other of that owner.
#pragma once

#include <tvapi/APIObject.h>

#include <functional>
#include <string>

namespace tvapi {

inline constexpr IAPIObjectIID IID_ITarvenDocumentEvents{"7d2f5c90-3b18-4a6e-a4c7-0e9b1d8f2c53"};

class ITarvenDocumentEvents : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITarvenDocumentEvents)
  using Query = std::function<bool()>;
  using Notify = std::function<void()>;
  using BeginSave = std::function<bool(const std::wstring& fileName)>;
  using Process = std::function<bool(int process)>;

  virtual void OnBeginCloseDocument(const std::wstring& owner, Query handler) = 0;
  virtual void OnCloseDocument(const std::wstring& owner, Notify handler) = 0;
  virtual void OnBeginSaveDocument(const std::wstring& owner, BeginSave handler) = 0;
  virtual void OnSaveDocument(const std::wstring& owner, Notify handler) = 0;
  virtual void OnActivate(const std::wstring& owner, Query handler) = 0;
  virtual void OnDeactivate(const std::wstring& owner, Notify handler) = 0;
  virtual void OnBeginSaveAsDocument(const std::wstring& owner, Query handler) = 0;
  virtual void OnProcessActivate(const std::wstring& owner, Process handler) = 0;
  virtual void RemoveAll(const std::wstring& owner) = 0;
};
TVAPI_POINTER(ITarvenDocumentEvents)

}  // namespace tvapi
