/*
 * Keeps the process's one list of open documents, and which of them is active, and answers the
 * application-level interfaces from it. The collection and styles objects it hands out hold no
 * state of their own: their calls go back to the single ApplicationObject. Documents come in
 * through create or open, which number them and end in enlist; forget takes them out again. A
 * reset hook, registered on the first call of application(), closes what is open and brings back
 * the starting numbers and styles.
 */
#include "Application.h"

#include "Extras.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/MessageBox.h>
#include <tvhost/Host.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tvhost::model {
namespace {

// Larger files are no dump of ours; reading them whole would only waste memory.
constexpr std::streamoff kLargestDump = std::streamoff(1) << 30;

class DocumentsObject final : public Counted, public tvapi::IDocuments {
 public:
  TVHOST_FACES(DocumentsObject, tvapi::IDocuments, tvapi::ITarvenAPIObject)
  bool IsValid() override { return true; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  tvapi::ITarvenDocumentPtr Add(tvapi::DocumentTypeEnum type, bool visible) override {
    return application().create(type, visible).get();
  }
  tvapi::ITarvenDocumentPtr Open(const std::wstring& fileName, bool visible, bool readOnly) override {
    return application().open(fileName, visible, readOnly).get();
  }
  tvapi::ITarvenDocumentPtr Find(const std::wstring& fileName) override {
    return application().find(fileName);
  }
  std::size_t GetCount() override { return application().documents().size(); }
  // An index past the end gives null: with two documents open, 0 and 1 answer and 2 does not.
  tvapi::ITarvenDocumentPtr GetItem(std::size_t index) override {
    const auto& documents = application().documents();
    return index < documents.size() ? documents[index].get() : nullptr;
  }
};

class StylesManagerObject final : public Counted, public tvapi::IStylesManager {
 public:
  TVHOST_FACES(StylesManagerObject, tvapi::IStylesManager)
  tvapi::IStylesPtr GetCurveStyles() override { return stylesOf(application().styles(), StyleKind::Curve, false); }
  tvapi::IStylesPtr GetHatchStyles() override { return stylesOf(application().styles(), StyleKind::Hatch, false); }
  tvapi::IStylesPtr GetTextStyles() override { return stylesOf(application().styles(), StyleKind::Text, false); }
};

// The whole file, or null and the reason.
std::optional<std::string> readFile(const std::wstring& fileName, std::string& reason) {
  std::ifstream in(text::pathBytes(fileName), std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, so the sign is tested before the cast to size_t below, where -1
  // would become a huge length.
  if (size < 0 || size > kLargestDump) {
    reason = "not a document of this host";
    return std::nullopt;
  }
  in.seekg(0);
  std::string bytes(std::size_t(size), '\0');
  // An empty file passes here and yields an empty string, not null; whether that is a document is
  // left to DocumentObject::read.
  if (!in.read(bytes.data(), size)) {
    reason = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

void resetApplication() { application().reset(); }

}  // namespace

ApplicationObject& application() {
  // Never freed: it is the process's application object.
  static ApplicationObject* app = [] {
    auto* made = new ApplicationObject;
    // This count belongs to the process, so callers' paired AddRef and Release calls cannot bring
    // the count to zero.
    made->retain();
    state::addResetHook(&resetApplication);
    return made;
  }();
  return *app;
}

tvapi::IApplicationPtr applicationPtr() { return &application(); }

std::string documentTag(const DocumentObject* document) {
  return document ? std::to_string(document->serial()) : std::string("none");
}

ApplicationObject::ApplicationObject() { addSystemCurveAndHatchStyles(styles_); }

tvapi::ITarvenDocumentPtr ApplicationObject::GetActiveDocument() { return active_; }

// Null clears the active document and succeeds. A document that is not in the list is refused, and
// the active one stays as it was.
bool ApplicationObject::SetActiveDocument(const tvapi::ITarvenDocumentPtr& document) {
  if (!document) {
    activate(nullptr);
    return true;
  }
  // The list holds DocumentObjects while the caller has an interface pointer, so each is cast to
  // that interface before the addresses are compared.
  for (const auto& open : documents_)
    if (static_cast<tvapi::ITarvenDocument*>(open.get()) == document.get()) {
      activate(open.get());
      return true;
    }
  return false;
}

tvapi::IDocumentsPtr ApplicationObject::GetDocuments() { return new DocumentsObject; }

tvapi::IStylesManagerPtr ApplicationObject::GetStylesManager() { return new StylesManagerObject; }

namespace {

// The host's last error (a document that could not be saved), shown in a
// message box with the error icon; nothing to show once cleared.
class ErrorObject final : public Counted, public tvapi::ITarvenError {
 public:
  TVHOST_FACES(ErrorObject, tvapi::ITarvenError)
  void Clear() override {
    state::setLastError({});
    LogEvent("error clear");
  }
  void ShowLastError() override {
    LogEvent("error show");
    if (!state::lastError().empty())
      SysMessageBox(state::lastError(), L"Tarven", kErrorIcon);
  }

 private:
  static constexpr unsigned kErrorIcon = 0x10;
};

}  // namespace

tvapi::ITarvenErrorPtr ApplicationObject::GetTarvenError() { return new ErrorObject; }

tvapi::IAPIObject* ApplicationObject::QueryInterface(tvapi::IAPIObjectIID iid) {
  // The extra interfaces are asked first; an id they do not answer falls through to the
  // application's own.
  if (tvapi::IAPIObject* extra = extraApplicationFace(iid))
    return extra;
  return answer<ApplicationObject, tvapi::IApplication, tvapi::ITarvenAPIObject>(this, iid);
}

// active_ is a plain pointer that owns nothing: the reference in documents_ keeps the document
// alive, so it must be cleared before the document leaves the list.
void ApplicationObject::activate(DocumentObject* document) {
  active_ = document;
  LogEvent("activate doc=" + documentTag(document));
}

// The document joins the list before it is activated, so the active one is already held there. A
// hidden document leaves the active one unchanged.
void ApplicationObject::enlist(Ref<DocumentObject> document, bool visible) {
  document->SetVisible(visible);
  documents_.push_back(document);
  if (visible)
    activate(document.get());
}

Ref<DocumentObject> ApplicationObject::create(tvapi::DocumentTypeEnum type, bool visible) {
  if (type != tvapi::tvDocumentDrawing && type != tvapi::tvDocumentFragment &&
      type != tvapi::tvDocumentPartsList) {
    Unimplemented("IDocuments::Add(" + std::to_string(int(type)) + ")");
    return {};
  }
  // The number is raised first, so the first document after a start or reset is 1. A refused type
  // has returned above and uses up no number.
  Ref<DocumentObject> document(new DocumentObject(type, ++serial_, true));
  LogEvent("document-new doc=" + documentTag(document.get()) + " type=" + std::to_string(int(type)));
  enlist(document, visible);
  return document;
}

Ref<DocumentObject> ApplicationObject::open(const std::wstring& fileName, bool visible,
                                            bool readOnly) {
  // A file already open is answered with its document, and visible and readOnly then have no
  // effect.
  if (DocumentObject* already = find(fileName))
    return already;
  std::string reason;
  Ref<DocumentObject> document;
  // The next number is only lent to the reader and is counted below on success: with serial_ at 4,
  // a refused file leaves it at 4 and the next good one becomes 5.
  if (auto bytes = readFile(fileName, reason))
    document = DocumentObject::read(*bytes, serial_ + 1, reason);
  if (!document) {
    LogEvent("document-refused path=" + text::quote(fileName) + " reason=" +
             text::quote(text::fromUtf8(reason).value_or(L"?")));
    return {};
  }
  ++serial_;
  document->setFile(fileName, readOnly);
  loadStoragesBeside(*document, fileName);
  LogEvent("document-open doc=" + documentTag(document.get()) + " path=" + text::quote(fileName));
  enlist(document, visible);
  return document;
}

DocumentObject* ApplicationObject::find(const std::wstring& fileName) const {
  if (fileName.empty())
    return nullptr;
  for (const auto& document : documents_)
    if (document->GetFileName() == fileName)
      return document.get();
  return nullptr;
}

void ApplicationObject::forget(DocumentObject* document) {
  if (active_ == document)
    activate(nullptr);
  // The erase may drop the last other reference; this one puts off the destruction until the list
  // is whole again.
  Ref<DocumentObject> keep(document);
  for (auto at = documents_.begin(); at != documents_.end(); ++at)
    if (at->get() == document) {
      documents_.erase(at);
      break;
    }
}

void ApplicationObject::reset() {
  // The loop ends only because closeUnsaved is expected to take its document out of documents_, as
  // forget does.
  while (!documents_.empty())
    documents_.back()->closeUnsaved();
  active_ = nullptr;
  serial_ = 0;
  styles_.clear();
  addSystemCurveAndHatchStyles(styles_);
}

tvapi::ITarvenDocument2DPtr insertedDocument(const std::wstring& fileName) {
  DocumentObject* document = application().find(fileName);
  Ref<DocumentObject> opened;
  if (!document) {
    opened = application().open(fileName, false, false);
    if (!opened)
      return nullptr;
    // Only a document opened here gets the mark; one that was already open is used as it is. It is
    // opened hidden, so the active document does not change.
    opened->markOpenedForInsertion();
    document = opened.get();
  }
  if (!document->is2D())
    return nullptr;
  return tvapi::ITarvenDocument2DPtr(static_cast<tvapi::ITarvenDocument2D*>(document));
}

}  // namespace tvhost::model

tvapi::IApplication* GetTarvenApplication() { return &tvhost::model::application(); }
