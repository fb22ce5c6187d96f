/*
 * Connects host events to the Reviewer's models. Each subscribed document has one Events object in
 * a map keyed by its integer reference; the object's constructor subscribes to the frame and
 * document events, and its destructor unsubscribes. The handlers look up the document's model and
 * pass the event on, save the model or switch the active one. Keys are handled once for the whole
 * application: that handler is added before the first document enters the map and removed when the
 * last one leaves.
 */
#include "Events.h"

#include "CommonFunctions.h"
#include "Model/ModelContainer.h"

namespace reviewer {

// Handlers are registered under this name and removed by it, so both sides must use the same
// value.
const std::wstring handlerOwner = L"Reviewer";

namespace {

constexpr short kLeft = 1;
constexpr short kRight = 2;
constexpr short kMiddle = 16;

// The event lambdas capture the address of their Events object. A map suits this because its
// elements stay in place when others are added or erased.
std::map<int, Events> subscribedDocuments;

}  // namespace

std::map<int, Events>& SubscribedDocuments() { return subscribedDocuments; }

short ButtonCode(const tvapi::IPressedKeysPtr& keys) {
  if (!keys)
    return 0;
  // With several buttons down, the left one wins over the right, and the right over the middle.
  if (keys->IsLeftButton())
    return kLeft;
  if (keys->IsRightButton())
    return kRight;
  if (keys->IsMiddleButton())
    return kMiddle;
  return 0;
}

short ModifierMask(const tvapi::IPressedKeysPtr& keys) {
  if (!keys)
    return 0;
  // The bits add up: Shift with Alt gives 1 + 4 = 5.
  return short((keys->IsShift() ? 1 : 0) | (keys->IsControl() ? 2 : 0) | (keys->IsAlt() ? 4 : 0));
}

Events::Events(const tvapi::ITarvenDocumentPtr& doc) : m_doc(doc) {
  if (!m_doc)
    return;
  m_frame = m_doc->GetFrame();
  AdviseEvent();
}

Events::~Events() {
  // Must run before the pointers are reset, since it needs the frame and document to remove the
  // handlers.
  TerminateEvent();
  m_frame.reset();
  m_doc.reset();
}

void Events::AdviseEvent() {
  if (m_activeEvents)
    return;
  // Without a frame nothing is subscribed, yet the object counts as active; TerminateEvent then
  // sees the null frame and removes nothing.
  if (!m_frame) {
    m_activeEvents = true;
    return;
  }
  // CreateEvents constructs the object before its entry is in the map, so the first one for a
  // document passes this check. A further object for the same document stays unsubscribed.
  if (subscribedDocuments.count(GetRef(m_doc)))
    return;
  if (tvapi::IDocumentFrameEventsPtr frame{m_frame}) {
    frame->OnMouseDown(handlerOwner, [this](const tvapi::IPressedKeysPtr& k, int x, int y) { return OnMouseDown(k, x, y); });
    frame->OnMouseUp(handlerOwner, [this](const tvapi::IPressedKeysPtr& k, int x, int y) { return OnMouseUp(k, x, y); });
    frame->OnMouseDblClick(handlerOwner,
                           [this](const tvapi::IPressedKeysPtr& k, int x, int y) { return OnMouseDblClick(k, x, y); });
    frame->OnAddGabarit(handlerOwner, [this](const tvapi::IGabaritObjectPtr& g) { OnAddGabarit(g); });
    frame->OnActivateFrame(handlerOwner, [this] { OnActivateFrame(); });
    frame->OnDeactivateFrame(handlerOwner, [this] { OnDeactivateFrame(); });
    frame->OnCloseFrame(handlerOwner, [this] { OnCloseFrame(); });
    frame->OnMouseMove(handlerOwner, [this](const tvapi::IPressedKeysPtr& k, int x, int y) { return OnMouseMove(k, x, y); });
    frame->OnBeginPaintTmpObjects(handlerOwner, [this] { return OnBeginPaintTmpObjects(); });
  }
  if (tvapi::ITarvenDocumentEventsPtr events{m_doc}) {
    events->OnBeginCloseDocument(handlerOwner, [this] { return BeginCloseDocument(); });
    events->OnCloseDocument(handlerOwner, [this] { CloseDocument(); });
    events->OnBeginSaveDocument(handlerOwner, [this](const std::wstring& name) { return BeginSaveDocument(name); });
    events->OnSaveDocument(handlerOwner, [this] { SaveDocument(); });
    events->OnActivate(handlerOwner, [this] { return Activate(); });
    events->OnDeactivate(handlerOwner, [this] { Deactivate(); });
    events->OnBeginSaveAsDocument(handlerOwner, [this] { return BeginSaveAsDocument(); });
    events->OnProcessActivate(handlerOwner, [this](int process) { return ProcessActivate(process); });
  }
  m_activeEvents = true;
}

void Events::TerminateEvent() {
  if (m_activeEvents && m_frame) {
    // Dropping the handlers here keeps the host from calling lambdas whose object is gone.
    if (tvapi::IDocumentFrameEventsPtr frame{m_frame})
      frame->RemoveAll(handlerOwner);
    if (tvapi::ITarvenDocumentEventsPtr events{m_doc})
      events->RemoveAll(handlerOwner);
  }
  m_activeEvents = false;
}

bool Events::mouse(const tvapi::IPressedKeysPtr& keys, int x, int y, int event) {
  const short button = ButtonCode(keys);
  const short modifiers = ModifierMask(keys);
  Model* model = st_modelContainer.GetModel(m_doc);
  if (!model || model->IsReadOnly())
    return true;
  if (model->MouseEvent(button, modifiers, x, y, event))
    return false;
  // Reached when the model did not take the event: the left button still gives false, while
  // another button or none gives true.
  return button != kLeft;
}

void Events::OnAddGabarit(const tvapi::IGabaritObjectPtr& gabarit) {
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  if (!gabarit || !gabarit->GetGabarit(false, x1, y1, z1, x2, y2, z2))
    return;
  // The box read from the host goes through AddGabaritModel together with the document, then is
  // written back.
  AddGabaritModel(m_doc, x1, y1, z1, x2, y2, z2);
  gabarit->SetGabarit(x1, y1, z1, x2, y2, z2);
}

void Events::OnDeactivateFrame() {
  Model* model = st_modelContainer.GetModel(m_doc);
  // A process type of -1 is treated as no running process, so there is nothing to set.
  if (!model || model->RunProcessType() == -1 || model->IsReadOnly())
    return;
  model->SetProcess(model->RunProcessType(), nullptr);
}

void Events::OnCloseFrame() { st_modelContainer.CloseModel(m_doc); }

bool Events::OnBeginPaintTmpObjects() {
  DrawModel(m_doc);
  return true;
}

bool Events::BeginCloseDocument() {
  SaveModel(m_doc);
  return true;
}

void Events::CloseDocument() {
  // RemoveEvents erases the map entry and with it this object and m_doc, so a local copy keeps the
  // document usable until the end.
  const tvapi::ITarvenDocumentPtr doc = m_doc;
  Detach(doc);
  // This object goes with the entry: nothing of it is touched afterwards.
  RemoveEvents(doc);
}

bool Events::BeginSaveDocument(const std::wstring&) {
  SaveModel(m_doc);
  return true;
}

void Events::SaveDocument() { st_modelContainer.Activate(m_doc, true); }

bool Events::Activate() {
  st_modelContainer.Activate(m_doc, true);
  return true;
}

void Events::Deactivate() { st_modelContainer.Activate(nullptr, false); }

bool Events::BeginSaveAsDocument() {
  SaveModel(m_doc);
  return true;
}

bool Events::ProcessActivate(int) {
  Model* model = st_modelContainer.GetModel(m_doc);
  if (model && model->RunProcessType() != -1 && !model->IsReadOnly()) {
    // The running process is ended and the selection cleared while the model is still writable;
    // the read-only mark is set further down.
    model->EndProcess();
    model->DeSelectAll();
    model->Invalidate();
  }
  if (IsModelReadOnly(m_doc))
    return true;
  SetModelReadOnly(m_doc, true);
  return true;
}

void CreateEvents(const tvapi::ITarvenDocumentPtr& doc) {
  if (!doc)
    return;
  // Tested before the insertion, so the key handler is added for the first document and not again
  // for the next.
  if (subscribedDocuments.empty())
    CreateApplicationEvent();
  const int key = GetRef(doc);
  // Piecewise construction builds the Events object directly inside the map from the document. A
  // temporary that was copied in would leave the lambdas pointing at the temporary. A document
  // already present just gets its frame refreshed.
  if (!subscribedDocuments.count(key))
    subscribedDocuments.emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(doc));
  RefreshFrame(doc);
}

// Taken by value, so the pointer outlives the erased entry even if the caller passed that entry's
// own member.
void RemoveEvents(tvapi::ITarvenDocumentPtr doc) {
  if (!doc)
    return;
  subscribedDocuments.erase(GetRef(doc));
  if (subscribedDocuments.empty())
    RemoveApplicationEvent();
  RefreshFrame(doc);
}

void RemoveAllEvents() {
  // Clearing runs each destructor, which removes the frame and document handlers; the
  // application's handlers are removed separately below.
  subscribedDocuments.clear();
  if (tvapi::IApplication* app = GetTarvenApplication())
    if (tvapi::IApplicationEventsPtr events{tvapi::IAPIObjectPtr(app)})
      events->RemoveAll(handlerOwner);
}

bool ExistsDocumentSubscribe(const tvapi::ITarvenDocumentPtr& doc) {
  return doc && subscribedDocuments.count(GetRef(doc)) != 0;
}

void CreateApplicationEvent() {
  if (tvapi::IApplication* app = GetTarvenApplication())
    if (tvapi::IApplicationEventsPtr events{tvapi::IAPIObjectPtr(app)})
      events->OnKeyDown(handlerOwner, [](int& keyCode, int keyFlags, const tvapi::IPressedKeysPtr& keys) {
        // The lambda captures nothing and so depends on no Events object; KeyDown finds the
        // current document itself.
        return KeyDown(keyCode, keyFlags, keys);
      });
}

void RemoveApplicationEvent() {
  if (tvapi::IApplication* app = GetTarvenApplication())
    if (tvapi::IApplicationEventsPtr events{tvapi::IAPIObjectPtr(app)})
      events->RemoveAll(handlerOwner);
}

void RefreshFrame(const tvapi::ITarvenDocumentPtr& doc) {
  if (tvapi::IDocumentFramePtr frame = doc ? doc->GetFrame() : nullptr) {
    frame->RedrawFrame();
    frame->UpdateFrame();
  }
}

bool KeyDown(int& keyCode, int keyFlags, const tvapi::IPressedKeysPtr& pressedKeys) {
  const short modifiers = ModifierMask(pressedKeys);
  if (const tvapi::ITarvenDocumentPtr& doc = st_modelContainer.CurrentDocument()) {
    Model* model = st_modelContainer.FindModel(doc);
    // The key code is passed on by reference from the host, and the result stays true whether or
    // not a model received the key.
    if (model && !model->IsReadOnly())
      model->KeyEvent(keyCode, keyFlags, modifiers, k_down);
  }
  return true;
}

}  // namespace reviewer
