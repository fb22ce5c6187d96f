// The events of the window a document is shown in, each handler subscribed
// under an owner name and removed with every other of that owner.
#pragma once

#include <tvapi/IGabaritObject.h>
#include <tvapi/IPressedKeys.h>

#include <functional>
#include <string>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IDocumentFrameEvents{"c4e81b07-6a2d-4f39-8e15-9b7d3a0c5e62"};

class IDocumentFrameEvents : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDocumentFrameEvents)
  // Mouse handlers: window pixels; true lets the host go on with the event.
  using Mouse = std::function<bool(const IPressedKeysPtr& keys, int x, int y)>;
  using Gabarit = std::function<void(const IGabaritObjectPtr& gabarit)>;
  using Notify = std::function<void()>;
  using Paint = std::function<bool()>;

  virtual void OnMouseDown(const std::wstring& owner, Mouse handler) = 0;
  virtual void OnMouseUp(const std::wstring& owner, Mouse handler) = 0;
  virtual void OnMouseDblClick(const std::wstring& owner, Mouse handler) = 0;
  virtual void OnAddGabarit(const std::wstring& owner, Gabarit handler) = 0;
  virtual void OnActivateFrame(const std::wstring& owner, Notify handler) = 0;
  virtual void OnDeactivateFrame(const std::wstring& owner, Notify handler) = 0;
  virtual void OnCloseFrame(const std::wstring& owner, Notify handler) = 0;
  virtual void OnMouseMove(const std::wstring& owner, Mouse handler) = 0;
  virtual void OnBeginPaintTmpObjects(const std::wstring& owner, Paint handler) = 0;
  virtual void RemoveAll(const std::wstring& owner) = 0;
};
TVAPI_POINTER(IDocumentFrameEvents)

}  // namespace tvapi
