// The event sources of frames, documents and the application: handlers kept
// per owner name in the order subscribed, removed by owner, run when the host
// (or a test, as the user) raises the event.
#include "Application.h"
#include "Extras.h"
#include "HostState.h"

#include <tvapi/tvapi.h>

#include <tvhost/Events.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tvhost::model {
namespace {

// Keeps subscriptions in lists of owner name and handler, with one frame source and one document
// source per document number and a single source for the application. Plug-ins get a source
// through the face functions, which make it on first request, and fill it through its On...
// methods. The host's own steps and the Fire functions look the source up by the same number and
// run the matching list, giving back the last handler's answer. A host reset empties the lists but
// keeps the sources, while a departing document's sources leave the maps and lose the host's
// reference.
template <class H>
using Handlers = std::vector<std::pair<std::wstring, H>>;

template <class H>
void removeOwner(Handlers<H>& list, const std::wstring& owner) {
  // remove_if keeps the remaining handlers in their order, so removing one owner does not change
  // the order in which the others run. An owner with no entries leaves the list as it was.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h.first == owner; }),
             list.end());
}

template <class H>
int countOwner(const Handlers<H>& list, const std::wstring& owner) {
  // Subscriptions are counted, not owners: one owner subscribed twice to the same event counts as
  // 2.
  int n = 0;
  for (const auto& h : list)
    n += h.first == owner ? 1 : 0;
  return n;
}

// The same step over every list of a source, given as a tuple of references.
template <class Lists>
void removeFromAll(Lists lists, const std::wstring& owner) {
  // The tuple is passed by value but holds references made by std::tie, so the erasing reaches the
  // source's own vectors.
  std::apply([&](auto&... list) { (removeOwner(list, owner), ...); }, lists);
}

template <class Lists>
int countInAll(Lists lists, const std::wstring& owner) {
  // The fold over + has no starting value, so the tuple must name at least one list to compile.
  return std::apply([&](const auto&... list) { return (countOwner(list, owner) + ...); }, lists);
}

template <class Lists>
void clearAll(Lists lists) {
  std::apply([](auto&... list) { (list.clear(), ...); }, lists);
}

// Every handler of a copy of the list: a handler may end subscriptions,
// its own included, while it runs.
template <class H, class... Args>
std::optional<bool> fireAll(const Handlers<H>& list, Args&&... args) {
  // Because the copy is what runs, a handler removed by an earlier one is still called this time,
  // and one added meanwhile waits for the next event.
  const Handlers<H> copy = list;
  // Stays empty when the list is empty or its handlers return void. Otherwise the last answer wins
  // and none stops the loop: answers of false, then true, give true.
  std::optional<bool> last;
  for (const auto& h : copy) {
    // Decided at compile time, since a void call cannot be converted to bool. The arguments are
    // passed as plain names, not forwarded, so that one handler cannot move them away from the
    // next.
    if constexpr (std::is_same_v<decltype(h.second(args...)), void>)
      h.second(args...);
    else
      last = bool(h.second(args...));
  }
  return last;
}

// The host holds one reference to a document's sources until the document
// goes; a plug-in that keeps a source past that holds its own.
class FrameEvents final : public Counted, public tvapi::IDocumentFrameEvents {
 public:
  // This is the host's reference; dropSource gives it back when the document goes.
  FrameEvents() { retain(); }
  TVHOST_FACES(FrameEvents, tvapi::IDocumentFrameEvents)
  void OnMouseDown(const std::wstring& o, Mouse h) override { mouseDown.emplace_back(o, std::move(h)); }
  void OnMouseUp(const std::wstring& o, Mouse h) override { mouseUp.emplace_back(o, std::move(h)); }
  void OnMouseDblClick(const std::wstring& o, Mouse h) override { mouseDbl.emplace_back(o, std::move(h)); }
  void OnAddGabarit(const std::wstring& o, Gabarit h) override { gabarit.emplace_back(o, std::move(h)); }
  void OnActivateFrame(const std::wstring& o, Notify h) override { activate.emplace_back(o, std::move(h)); }
  void OnDeactivateFrame(const std::wstring& o, Notify h) override { deactivate.emplace_back(o, std::move(h)); }
  void OnCloseFrame(const std::wstring& o, Notify h) override { close.emplace_back(o, std::move(h)); }
  void OnMouseMove(const std::wstring& o, Mouse h) override { mouseMove.emplace_back(o, std::move(h)); }
  void OnBeginPaintTmpObjects(const std::wstring& o, Paint h) override { paint.emplace_back(o, std::move(h)); }
  // RemoveAll, count and clear see just the lists named here. A new list must be added to both
  // overloads, or its handlers would outlive their owner's removal and a reset.
  auto lists() { return std::tie(mouseDown, mouseUp, mouseDbl, mouseMove, gabarit, activate, deactivate, close, paint); }
  auto lists() const {
    return std::tie(mouseDown, mouseUp, mouseDbl, mouseMove, gabarit, activate, deactivate, close, paint);
  }
  void RemoveAll(const std::wstring& o) override { removeFromAll(lists(), o); }
  int count(const std::wstring& o) const { return countInAll(lists(), o); }
  void clear() { clearAll(lists()); }

  Handlers<Mouse> mouseDown, mouseUp, mouseDbl, mouseMove;
  Handlers<Gabarit> gabarit;
  Handlers<Notify> activate, deactivate, close;
  Handlers<Paint> paint;
};

class DocumentEvents final : public Counted, public tvapi::ITarvenDocumentEvents {
 public:
  // Taken for the host, as in FrameEvents, and released by dropSource.
  DocumentEvents() { retain(); }
  TVHOST_FACES(DocumentEvents, tvapi::ITarvenDocumentEvents)
  void OnBeginCloseDocument(const std::wstring& o, Query h) override { beginClose.emplace_back(o, std::move(h)); }
  void OnCloseDocument(const std::wstring& o, Notify h) override { close.emplace_back(o, std::move(h)); }
  void OnBeginSaveDocument(const std::wstring& o, BeginSave h) override { beginSave.emplace_back(o, std::move(h)); }
  void OnSaveDocument(const std::wstring& o, Notify h) override { saved.emplace_back(o, std::move(h)); }
  void OnActivate(const std::wstring& o, Query h) override { activate.emplace_back(o, std::move(h)); }
  void OnDeactivate(const std::wstring& o, Notify h) override { deactivate.emplace_back(o, std::move(h)); }
  void OnBeginSaveAsDocument(const std::wstring& o, Query h) override { beginSaveAs.emplace_back(o, std::move(h)); }
  void OnProcessActivate(const std::wstring& o, Process h) override { process.emplace_back(o, std::move(h)); }
  // The order of the lists has no effect, but a list missing here would be passed over by
  // RemoveAll and clear, and one missing from the const overload by count.
  auto lists() { return std::tie(beginClose, activate, beginSaveAs, close, saved, deactivate, beginSave, process); }
  auto lists() const {
    return std::tie(beginClose, activate, beginSaveAs, close, saved, deactivate, beginSave, process);
  }
  void RemoveAll(const std::wstring& o) override { removeFromAll(lists(), o); }
  int count(const std::wstring& o) const { return countInAll(lists(), o); }
  void clear() { clearAll(lists()); }

  Handlers<Query> beginClose, activate, beginSaveAs;
  Handlers<Notify> close, saved, deactivate;
  Handlers<BeginSave> beginSave;
  Handlers<Process> process;
};

class ApplicationEvents final : public Counted, public tvapi::IApplicationEvents {
 public:
  // The host's reference keeps the one application source alive however many plug-ins let go of
  // theirs.
  ApplicationEvents() { retain(); }
  TVHOST_FACES(ApplicationEvents, tvapi::IApplicationEvents)
  void OnKeyDown(const std::wstring& o, KeyDown h) override { keyDown.emplace_back(o, std::move(h)); }
  void RemoveAll(const std::wstring& o) override { removeOwner(keyDown, o); }

  int count(const std::wstring& o) const { return countOwner(keyDown, o); }

  Handlers<KeyDown> keyDown;
};

// Both maps are keyed by document reference number. They hold plain pointers because the objects
// live by their reference count, of which the map entry stands for one.
struct Sources {
  std::map<int, FrameEvents*> frames;
  std::map<int, DocumentEvents*> documents;
  // Made together with the struct, so code that reaches a Sources can use this pointer without a
  // null check.
  ApplicationEvents* application = new ApplicationEvents;
};

// Declared ahead because sources() registers it as a hook, while its body calls sources() in turn.
void resetSources();

// Null until a source is first asked for.
Sources*& madeSources() {
  // Handing out the pointer itself by reference lets sources() fill it in, while
  // forgetEventSources can look at it without causing anything to be made.
  static Sources* made = nullptr;
  return made;
}

// Never freed: plug-ins may end their subscriptions from exit-time destructors.
Sources& sources() {
  Sources*& made = madeSources();
  if (!made) {
    // Runs once, on the first request, so the reset hook is not registered again by later calls.
    state::addResetHook(&resetSources);
    made = new Sources;
  }
  return *made;
}

// The sources stay (a plug-in may hold them); their handlers go.
void resetSources() {
  // Emptying the lists in place keeps the map entries and their objects, so an interface pointer a
  // plug-in already holds stays valid and can take new subscriptions after the reset.
  for (auto& f : sources().frames)
    f.second->clear();
  for (auto& d : sources().documents)
    d.second->clear();
  sources().application->keyDown.clear();
}

template <class T>
T& sourceOf(std::map<int, T*>& map, int reference) {
  // Indexing the map adds a null entry for a new number. Since source refers to that entry, the
  // assignment below stores the new object in the map.
  T*& source = map[reference];
  if (!source)
    source = new T;
  return *source;
}

FrameEvents& frameOf(int reference) { return sourceOf(sources().frames, reference); }
DocumentEvents& eventsOf(int reference) { return sourceOf(sources().documents, reference); }

template <class T>
void dropSource(std::map<int, T*>& map, int reference) {
  const auto found = map.find(reference);
  if (found == map.end())
    return;
  // The entry is erased before the reference is released, so the map does not keep a pointer to an
  // object that may be destroyed by the release. A plug-in with its own reference keeps the
  // object, but a later look-up of the number makes a new one.
  T* source = found->second;
  map.erase(found);
  source->release();
}

int referenceOf(const tvapi::ITarvenDocumentPtr& document) {
  // The cast gives null for a null document or one of another class. Such documents get number 0
  // and so share the sources kept under 0.
  auto* object = dynamic_cast<DocumentObject*>(document.get());
  return object ? object->reference() : 0;
}

// Answers from a copy of the keys taken at construction, so the state a handler sees does not
// change while the event runs.
class PressedKeys final : public Counted, public tvapi::IPressedKeys {
 public:
  explicit PressedKeys(const Keys& keys) : keys_(keys) {}
  TVHOST_FACES(PressedKeys, tvapi::IPressedKeys)
  bool IsLeftButton() override { return keys_.left; }
  bool IsRightButton() override { return keys_.right; }
  bool IsMiddleButton() override { return keys_.middle; }
  bool IsShift() override { return keys_.shift; }
  bool IsControl() override { return keys_.control; }
  bool IsAlt() override { return keys_.alt; }

 private:
  Keys keys_;
};

}  // namespace

// Holds a box as six numbers, x1, y1, z1 and then x2, y2, z2. The known flag, fixed at
// construction, decides whether GetGabarit gives them out.
class GabaritBox final : public Counted, public tvapi::IGabaritObject {
 public:
  GabaritBox(const double (&v)[6], bool known) : known_(known) { std::copy(v, v + 6, values_); }
  TVHOST_FACES(GabaritBox, tvapi::IGabaritObject)
  bool GetGabarit(bool, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) override {
    // On false the caller's six variables are left untouched, so they must not be read as a
    // result.
    if (!known_)
      return false;
    x1 = values_[0], y1 = values_[1], z1 = values_[2], x2 = values_[3], y2 = values_[4], z2 = values_[5];
    return true;
  }
  void SetGabarit(double x1, double y1, double z1, double x2, double y2, double z2) override {
    const double v[6] = {x1, y1, z1, x2, y2, z2};
    std::copy(v, v + 6, values_);
    LogEvent("gabarit-set " + Real(x1) + " " + Real(y1) + " " + Real(z1) + " " + Real(x2) + " " + Real(y2) +
             " " + Real(z2));
  }
  double values_[6];

 private:
  bool known_;
};

// Asking for an event source makes it if the document has none yet. Other ids are offered to the
// user data, the attributes and the metadata in turn; the first non-null face wins, and null from
// the last means the id is unknown to them all.
tvapi::IAPIObject* extraDocumentFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid) {
  if (iid == tvapi::IID_IDocumentFrameEvents)
    return static_cast<tvapi::IDocumentFrameEvents*>(&frameOf(document.reference()));
  if (iid == tvapi::IID_ITarvenDocumentEvents)
    return static_cast<tvapi::ITarvenDocumentEvents*>(&eventsOf(document.reference()));
  if (tvapi::IAPIObject* userData = userDataFace(document, iid))
    return userData;
  if (tvapi::IAPIObject* attributes = attributesFace(document, iid))
    return attributes;
  return metadataFace(document, iid);
}

tvapi::IAPIObject* extraApplicationFace(const tvapi::IAPIObjectIID& iid) {
  if (iid == tvapi::IID_IApplicationEvents)
    return static_cast<tvapi::IApplicationEvents*>(sources().application);
  return nullptr;
}

// Picks one list: Save As runs beginSaveAs, which gets no file name, and a plain save runs
// beginSave with it. Without handlers the answer is empty and becomes true, so the save goes
// ahead; with several, the last answer decides.
bool fireBeginSave(DocumentObject& document, const std::wstring& fileName, bool saveAs) {
  DocumentEvents& events = eventsOf(document.reference());
  const std::optional<bool> answer = saveAs ? fireAll(events.beginSaveAs) : fireAll(events.beginSave, fileName);
  return answer.value_or(true);
}

void fireSaved(DocumentObject& document) { fireAll(eventsOf(document.reference()).saved); }

// The document must already be out of application().documents() when this is called, otherwise the
// loop finds it and keeps its sources.
void forgetEventSources(int reference) {
  // After a reset the numbers start again: a document still open under the
  // same number keeps the sources.
  // Documents go while the host resets, when no source may be made.
  Sources* made = madeSources();
  if (!made)
    return;
  for (const Ref<DocumentObject>& open : application().documents())
    if (open->reference() == reference)
      return;
  dropSource(made->frames, reference);
  dropSource(made->documents, reference);
}

void fireClosing(DocumentObject& document) {
  // The number is read before any handler runs, and the source is looked up again for each step.
  // If a handler causes the sources to be dropped, the next step meets a new, empty source rather
  // than a stale pointer.
  const int reference = document.reference();
  fireAll(eventsOf(reference).beginClose);
  fireAll(frameOf(reference).close);
  fireAll(eventsOf(reference).close);
}

}  // namespace tvhost::model

namespace tvhost {

using namespace model;

tvapi::IPressedKeysPtr MakePressedKeys(const Keys& keys) { return new PressedKeys(keys); }

tvapi::IGabaritObjectPtr MakeGabarit(double x1, double y1, double z1, double x2, double y2, double z2,
                                     bool known) {
  const double v[6] = {x1, y1, z1, x2, y2, z2};
  return new GabaritBox(v, known);
}

void GabaritValues(const tvapi::IGabaritObjectPtr& gabarit, double (&values)[6]) {
  // A null box or one of another class gives six zeros. The numbers are read directly, whatever
  // the known flag says, so a box whose GetGabarit answers false still shows its values here.
  auto* box = dynamic_cast<GabaritBox*>(gabarit.get());
  for (int i = 0; i < 6; ++i)
    values[i] = box ? box->values_[i] : 0;
}

int FrameSubscriptionCount(const tvapi::ITarvenDocumentPtr& document, const std::wstring& owner) {
  // Sums the owner's entries over the nine frame lists. Asking about a document without a source
  // makes an empty one and gives 0.
  return frameOf(referenceOf(document)).count(owner);
}

int DocumentSubscriptionCount(const tvapi::ITarvenDocumentPtr& document, const std::wstring& owner) {
  return eventsOf(referenceOf(document)).count(owner);
}

int ApplicationSubscriptionCount(const std::wstring& owner) { return sources().application->count(owner); }

std::optional<bool> FireMouse(const tvapi::ITarvenDocumentPtr& document, FrameEvent event,
                              const tvapi::IPressedKeysPtr& keys, int x, int y) {
  FrameEvents& frame = frameOf(referenceOf(document));
  switch (event) {
    case FrameEvent::MouseDown:
      return fireAll(frame.mouseDown, keys, x, y);
    case FrameEvent::MouseUp:
      return fireAll(frame.mouseUp, keys, x, y);
    case FrameEvent::MouseDblClick:
      return fireAll(frame.mouseDbl, keys, x, y);
    case FrameEvent::MouseMove:
      return fireAll(frame.mouseMove, keys, x, y);
    // An event that is not a mouse event runs nothing, and its empty result looks the same as
    // having no handlers.
    default:
      return std::nullopt;
  }
}

void FireAddGabarit(const tvapi::ITarvenDocumentPtr& document, const tvapi::IGabaritObjectPtr& gabarit) {
  fireAll(frameOf(referenceOf(document)).gabarit, gabarit);
}

std::optional<bool> FireFrame(const tvapi::ITarvenDocumentPtr& document, FrameEvent event) {
  FrameEvents& frame = frameOf(referenceOf(document));
  switch (event) {
    case FrameEvent::ActivateFrame:
      return fireAll(frame.activate);
    case FrameEvent::DeactivateFrame:
      return fireAll(frame.deactivate);
    case FrameEvent::CloseFrame:
      return fireAll(frame.close);
    case FrameEvent::BeginPaintTmpObjects:
      return fireAll(frame.paint);
    // Mouse events end here with an empty result, as they need the keys and position that
    // FireMouse takes.
    default:
      return std::nullopt;
  }
}

// Raises just the one event named, unlike fireClosing, which runs a sequence. fileName reaches
// handlers for BeginSaveDocument alone, and process for ProcessActivate alone.
std::optional<bool> FireDocument(const tvapi::ITarvenDocumentPtr& document, DocumentEvent event, int process,
                                 const std::wstring& fileName) {
  DocumentEvents& events = eventsOf(referenceOf(document));
  switch (event) {
    case DocumentEvent::BeginCloseDocument:
      return fireAll(events.beginClose);
    case DocumentEvent::CloseDocument:
      return fireAll(events.close);
    case DocumentEvent::BeginSaveDocument:
      return fireAll(events.beginSave, fileName);
    case DocumentEvent::SaveDocument:
      return fireAll(events.saved);
    case DocumentEvent::Activate:
      return fireAll(events.activate);
    case DocumentEvent::Deactivate:
      return fireAll(events.deactivate);
    case DocumentEvent::BeginSaveAsDocument:
      return fireAll(events.beginSaveAs);
    case DocumentEvent::ProcessActivate:
      return fireAll(events.process, process);
  }
  // Reached for a value outside the named cases. With no default in the switch, a compiler can
  // warn when a new event is not handled.
  return std::nullopt;
}

std::optional<bool> FireKeyDown(int& keyCode, int keyFlags, const tvapi::IPressedKeysPtr& keys) {
  // Copied for the same reason as in fireAll. keyCode is the caller's own variable, so a handler
  // type that takes it by reference can change what the next handler and the caller see.
  const auto copy = sources().application->keyDown;
  std::optional<bool> last;
  for (const auto& h : copy)
    last = h.second(keyCode, keyFlags, keys);
  return last;
}

}  // namespace tvhost
