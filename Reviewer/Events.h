// Review mode on documents: the subscriptions of a document's frame and of
// the document itself, the registry of subscribed documents, and the
// application's key-down handler that lives while any document is subscribed.
#pragma once

#include "Model/Model.h"

#include <map>
#include <string>

namespace reviewer {

// The owner name of every document, frame and application handler.
extern const std::wstring handlerOwner;

class Events {
 public:
  explicit Events(const tvapi::ITarvenDocumentPtr& doc);
  ~Events();
  Events(const Events&) = delete;
  Events& operator=(const Events&) = delete;

  void AdviseEvent();
  void TerminateEvent();
  bool IsActive() const { return m_activeEvents; }

  bool OnMouseDown(const tvapi::IPressedKeysPtr& keys, int x, int y) { return mouse(keys, x, y, 0); }
  bool OnMouseUp(const tvapi::IPressedKeysPtr& keys, int x, int y) { return mouse(keys, x, y, 1); }
  bool OnMouseDblClick(const tvapi::IPressedKeysPtr& keys, int x, int y) { return mouse(keys, x, y, 2); }
  void OnAddGabarit(const tvapi::IGabaritObjectPtr& gabarit);
  void OnActivateFrame() {}
  void OnDeactivateFrame();
  void OnCloseFrame();
  bool OnMouseMove(const tvapi::IPressedKeysPtr& keys, int x, int y) { return mouse(keys, x, y, 3); }
  bool OnBeginPaintTmpObjects();
  bool BeginCloseDocument();
  void CloseDocument();
  bool BeginSaveDocument(const std::wstring&);
  void SaveDocument();
  bool Activate();
  void Deactivate();
  bool BeginSaveAsDocument();
  bool ProcessActivate(int);

 private:
  bool mouse(const tvapi::IPressedKeysPtr& keys, int x, int y, int event);

  tvapi::ITarvenDocumentPtr m_doc;
  tvapi::IDocumentFramePtr m_frame;
  bool m_activeEvents = false;
};

// The button code (left 1, right 2, middle 16, else 0) and the modifier mask.
short ButtonCode(const tvapi::IPressedKeysPtr& keys);
short ModifierMask(const tvapi::IPressedKeysPtr& keys);

void CreateEvents(const tvapi::ITarvenDocumentPtr& doc);
// By value: the caller may be a handler of the entry that goes.
void RemoveEvents(tvapi::ITarvenDocumentPtr doc);
void RemoveAllEvents();
bool ExistsDocumentSubscribe(const tvapi::ITarvenDocumentPtr& doc);
void CreateApplicationEvent();
void RemoveApplicationEvent();
void RefreshFrame(const tvapi::ITarvenDocumentPtr& doc);
bool KeyDown(int& keyCode, int keyFlags, const tvapi::IPressedKeysPtr& pressedKeys);

// The documents in review mode, by their host reference.
std::map<int, Events>& SubscribedDocuments();

}  // namespace reviewer
