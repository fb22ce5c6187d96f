// The host's side of the event sources of frames, documents and the
// application: who is subscribed, and the events as the user makes them.
// Each fires every handler of its kind in the order subscribed (handlers
// removed meanwhile still run once) and answers what the last one answered,
// none without a handler. Plug-ins never include it.
#pragma once

#include <tvapi/tvapi.h>

#include <optional>
#include <string>

namespace tvhost {

struct Keys {
  bool left = false;
  bool right = false;
  bool middle = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
};
tvapi::IPressedKeysPtr MakePressedKeys(const Keys& keys);

// Extents that a handler may widen; `known` false makes reading them fail.
tvapi::IGabaritObjectPtr MakeGabarit(double x1, double y1, double z1, double x2, double y2, double z2,
                                     bool known = true);
// The six values the object holds now.
void GabaritValues(const tvapi::IGabaritObjectPtr& gabarit, double (&values)[6]);

enum class FrameEvent {
  MouseDown, MouseUp, MouseDblClick, AddGabarit, ActivateFrame, DeactivateFrame, CloseFrame, MouseMove,
  BeginPaintTmpObjects
};
enum class DocumentEvent {
  BeginCloseDocument, CloseDocument, BeginSaveDocument, SaveDocument, Activate, Deactivate,
  BeginSaveAsDocument, ProcessActivate
};

// Handlers of an owner on the document's frame, on the document, on the application.
int FrameSubscriptionCount(const tvapi::ITarvenDocumentPtr& document, const std::wstring& owner);
int DocumentSubscriptionCount(const tvapi::ITarvenDocumentPtr& document, const std::wstring& owner);
int ApplicationSubscriptionCount(const std::wstring& owner);

std::optional<bool> FireMouse(const tvapi::ITarvenDocumentPtr& document, FrameEvent event,
                              const tvapi::IPressedKeysPtr& keys, int x, int y);
void FireAddGabarit(const tvapi::ITarvenDocumentPtr& document, const tvapi::IGabaritObjectPtr& gabarit);
// ActivateFrame, DeactivateFrame, CloseFrame, BeginPaintTmpObjects.
std::optional<bool> FireFrame(const tvapi::ITarvenDocumentPtr& document, FrameEvent event);
// Every document event; `process` is passed to ProcessActivate, `fileName`
// to BeginSaveDocument.
std::optional<bool> FireDocument(const tvapi::ITarvenDocumentPtr& document, DocumentEvent event,
                                 int process = 0, const std::wstring& fileName = std::wstring());
std::optional<bool> FireKeyDown(int& keyCode, int keyFlags, const tvapi::IPressedKeysPtr& keys);

}  // namespace tvhost
