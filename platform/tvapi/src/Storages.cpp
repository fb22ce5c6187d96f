// Documents' user metadata: each storage a folder of files under the host's
// own temporary folder, saved beside the document's file and read back.
#include "Application.h"
#include "Extras.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/LtUserStorages.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/Storages.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <system_error>

namespace tvhost::model {
namespace {

namespace fs = std::filesystem;

// Storage ids and file names come from libraries: only plain names make folders and files.
bool plainName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..")
    return false;
  return name.find_first_of(std::wstring(L"/\\") + L'\0') == std::wstring::npos;
}

struct StorageState {
  int failCreations = 0;
  int failAdditions = 0;
  bool offered = true;
  std::map<std::pair<int, std::wstring>, std::vector<std::wstring>> foreign;
  std::map<std::pair<int, std::wstring>, std::vector<std::wstring>> foreignFirst;
};

void resetStorages();

fs::path hostRoot() {
  return fs::temp_directory_path() / ("tvhost-storages-" + std::to_string(::getpid()));
}

StorageState& storageState() {
  static StorageState* made = [] {
    state::addResetHook(&resetStorages);
    return new StorageState;
  }();
  return *made;
}

void resetStorages() {
  storageState() = StorageState();
  std::error_code ignored;
  fs::remove_all(hostRoot(), ignored);
}

fs::path documentRoot(int reference) { return hostRoot() / ("doc" + std::to_string(reference)); }
fs::path storageRoot(int reference, const std::wstring& id) { return documentRoot(reference) / id; }
fs::path filesOf(int reference, const std::wstring& id) { return storageRoot(reference, id) / "files"; }

bool exists(int reference, const std::wstring& id) {
  std::error_code error;
  return plainName(id) && fs::is_directory(filesOf(reference, id), error);
}

std::string answerText(bool answer) { return answer ? " answer=1" : " answer=0"; }

class MetadataManager final : public Counted, public tvapi::IUserMetadataManager {
 public:
  explicit MetadataManager(DocumentObject& document) : reference_(document.reference()), tag_(documentTag(&document)) {
    retain();
  }
  TVHOST_FACES(MetadataManager, tvapi::IUserMetadataManager)

  bool IsStorageExist(const std::wstring& id) override {
    const bool answer = exists(reference_, id);
    log("exists", id, answerText(answer));
    return answer;
  }
  bool DeleteStorage(const std::wstring& id) override {
    bool answer = exists(reference_, id);
    if (answer) {
      std::error_code error;
      fs::remove_all(storageRoot(reference_, id), error);
      answer = !error;
      storageState().foreign.erase({reference_, id});
      storageState().foreignFirst.erase({reference_, id});
    }
    log("delete", id, answerText(answer));
    return answer;
  }
  bool CreateStorage(const std::wstring& id, const std::wstring& name, const std::wstring& version) override {
    bool answer = plainName(id) && !exists(reference_, id);
    if (answer && storageState().failCreations > 0) {
      --storageState().failCreations;
      answer = false;
    }
    if (answer) {
      std::error_code error;
      fs::create_directories(filesOf(reference_, id), error);
      std::ofstream info(storageRoot(reference_, id) / "info", std::ios::binary);
      info << text::toUtf8(name).value_or("") << '\n' << text::toUtf8(version).value_or("") << '\n';
      answer = !error && bool(info);
    }
    log("create", id, " name=" + text::quote(name) + " version=" + text::quote(version) + answerText(answer));
    return answer;
  }
  bool AddFile(const std::wstring& id, const std::wstring& name, const std::wstring& path, bool) override {
    bool answer = exists(reference_, id) && plainName(name);
    if (answer && storageState().failAdditions > 0) {
      --storageState().failAdditions;
      answer = false;
    }
    if (answer) {
      std::error_code error;
      fs::copy_file(text::pathBytes(path), filesOf(reference_, id) / text::pathBytes(name),
                    fs::copy_options::overwrite_existing, error);
      answer = !error;
    }
    log("add", id, " name=" + text::quote(name) + answerText(answer));
    return answer;
  }
  std::vector<std::wstring> GetFileNames(const std::wstring& id) override {
    std::vector<std::wstring> names;
    if (exists(reference_, id)) {
      std::vector<std::string> found;
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(filesOf(reference_, id), error))
        found.push_back(entry.path().filename().native());
      std::sort(found.begin(), found.end());
      for (const std::string& f : found)
        names.push_back(text::pathText(f));
      const auto front = storageState().foreignFirst.find({reference_, id});
      if (front != storageState().foreignFirst.end())
        names.insert(names.begin(), front->second.begin(), front->second.end());
      const auto it = storageState().foreign.find({reference_, id});
      if (it != storageState().foreign.end())
        names.insert(names.end(), it->second.begin(), it->second.end());
    }
    log("list", id, " files=" + std::to_string(names.size()));
    return names;
  }
  bool ExtractFile(const std::wstring& id, const std::wstring& name, const std::wstring& path, bool) override {
    bool answer = exists(reference_, id) && plainName(name);
    if (answer) {
      std::error_code error;
      const fs::path from = filesOf(reference_, id) / text::pathBytes(name);
      answer = fs::is_regular_file(from, error) &&
               fs::copy_file(from, text::pathBytes(path), fs::copy_options::overwrite_existing, error);
    }
    log("extract", id, " name=" + text::quote(name) + answerText(answer));
    return answer;
  }

 private:
  void log(const char* call, const std::wstring& id, const std::string& rest) {
    LogEvent(std::string("storage ") + call + " doc=" + tag_ + " id=" + text::quote(id) + rest);
  }

  int reference_;
  std::string tag_;
};

// Kept for the process: a plug-in may hold the manager past its document.
std::map<int, MetadataManager*>& managers() {
  static auto* made = new std::map<int, MetadataManager*>;
  return *made;
}

int referenceOf(const tvapi::ITarvenDocumentPtr& document) {
  auto* object = dynamic_cast<DocumentObject*>(document.get());
  return object ? object->reference() : 0;
}

fs::path besideOf(const std::wstring& fileName) { return fs::path(text::pathBytes(fileName) + ".storages"); }

}  // namespace

tvapi::IAPIObject* metadataFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid) {
  if (iid != tvapi::IID_IUserMetadataManager || !storageState().offered)
    return nullptr;
  MetadataManager*& manager = managers()[document.reference()];
  if (!manager)
    manager = new MetadataManager(document);
  return static_cast<tvapi::IUserMetadataManager*>(manager);
}

void saveStoragesBeside(DocumentObject& document, const std::wstring& fileName) {
  std::error_code error;
  const fs::path beside = besideOf(fileName);
  fs::remove_all(beside, error);
  const fs::path root = documentRoot(document.reference());
  if (fs::is_directory(root, error) && !fs::is_empty(root, error))
    fs::copy(root, beside, fs::copy_options::recursive, error);
}

void loadStoragesBeside(DocumentObject& document, const std::wstring& fileName) {
  std::error_code error;
  const fs::path beside = besideOf(fileName);
  if (!fs::is_directory(beside, error))
    return;
  const fs::path root = documentRoot(document.reference());
  fs::remove_all(root, error);
  fs::create_directories(root.parent_path(), error);
  fs::copy(beside, root, fs::copy_options::recursive, error);
}

}  // namespace tvhost::model

bool LtUserStorages::IsExist(const std::wstring& id) const { return tvhost::model::exists(m_document, id); }

namespace tvhost {

std::filesystem::path StorageFolder(const tvapi::ITarvenDocumentPtr& document, const std::wstring& id) {
  return model::filesOf(model::referenceOf(document), id);
}

void FailStorageCreations(int count) { model::storageState().failCreations = count; }
void FailFileAdditions(int count) { model::storageState().failAdditions = count; }

void ListForeignFileName(const tvapi::ITarvenDocumentPtr& document, const std::wstring& id,
                         const std::wstring& name, bool first) {
  auto& names = first ? model::storageState().foreignFirst : model::storageState().foreign;
  names[{model::referenceOf(document), id}].push_back(name);
}

void SetMetadataManagerOffered(bool offered) { model::storageState().offered = offered; }

}  // namespace tvhost
