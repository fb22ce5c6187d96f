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

#include <QV/Logger/FileName.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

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

}  // namespace

tvapi::IAPIObject* metadataFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid) {
  if (iid != tvapi::IID_IUserMetadataManager || !storageState().offered)
    return nullptr;
  MetadataManager*& manager = managers()[document.reference()];
  if (!manager)
    manager = new MetadataManager(document);
  return static_cast<tvapi::IUserMetadataManager*>(manager);
}

namespace {

// Each entry of a storages folder is a storage: its "info" file and its
// "files" folder, nothing else. A folder of another form is not one the
// host wrote, and no save of a document removes or replaces it.
bool isStoragesFolder(const fs::path& folder) {
  std::error_code error;
  bool any = false;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::file_status kind = entry.symlink_status(error);
    if (error || !fs::is_directory(kind))
      return false;
    std::set<std::string> names;
    for (const auto& part : fs::directory_iterator(entry.path(), error)) {
      const fs::file_status partKind = part.symlink_status(error);
      const std::string name = part.path().filename().native();
      if (error || !((name == "info" && fs::is_regular_file(partKind)) || (name == "files" && fs::is_directory(partKind))))
        return false;
      names.insert(name);
    }
    if (error || names.size() != 2)
      return false;
    any = true;
  }
  return any && !error;
}

// Removes the tree of the folder `name` in `parent`, which must still be
// the folder `expected`: through descriptors, following no link, so that
// nothing put under the name meanwhile is what goes.
bool removeTree(int parent, const std::string& name, const struct stat& expected) {
  const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0)
    return false;
  struct stat info {};
  if (::fstat(folder, &info) != 0 || info.st_dev != expected.st_dev || info.st_ino != expected.st_ino) {
    ::close(folder);
    return false;
  }
  DIR* listing = ::fdopendir(::dup(folder));
  std::vector<std::string> names;
  if (listing != nullptr) {
    while (const dirent* entry = ::readdir(listing))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    ::closedir(listing);
  }
  bool removed = true;
  for (const std::string& inside : names) {
    struct stat part {};
    if (::fstatat(folder, inside.c_str(), &part, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (S_ISDIR(part.st_mode))
      removed = removeTree(folder, inside, part) && removed;
    else
      removed = ::unlinkat(folder, inside.c_str(), 0) == 0 && removed;
  }
  ::close(folder);
  return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 && removed;
}

// A folder's mode from a file's: searchable where readable.
mode_t folderModeOf(mode_t file) {
  mode_t folder = file & 0777;
  for (const mode_t read : {mode_t(0400), mode_t(0040), mode_t(0004)})
    if (folder & read)
      folder |= read >> 2;
  return folder;
}

// The tree under `folder` gets the document's owner, group and mode: its
// storages are as private as the document.
void likeTheDocument(const fs::path& folder, const struct stat& document) {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& part = it->path();
    static_cast<void>(::lchown(part.c_str(), document.st_uid, document.st_gid));
    if (it->is_symlink(error))
      continue;
    ::chmod(part.c_str(), it->is_directory(error) ? folderModeOf(document.st_mode) : document.st_mode & 0666);
  }
}

void storagesKept(const fs::path& beside, const std::string& why) {
  LogEvent("storages-kept path=" + text::quote(text::pathText(beside.native())) +
           " reason=" + text::quote(text::fromUtf8(why).value_or(L"?")));
}

}  // namespace

// The storages are saved as the document's file is: beside the file its
// name leads to, a link of that name followed as a save follows one; what
// is there and is no storages folder the host wrote is left and said; the
// new storages are made aside, private, and take the place of the old ones
// in one step once complete.
void saveStoragesBeside(DocumentObject& document, const std::wstring& fileName) {
  const QVFileName::SaveTarget saved = QVFileName::saveTarget(text::pathBytes(fileName));
  const fs::path beside = saved.file.native() + ".storages";
  const QVFileName::SaveTarget found = QVFileName::saveTarget(beside);
  if (found.kind == QVFileName::SaveTarget::kSharedLink) {
    storagesKept(beside, "a link of another user in a folder everyone may write, not followed by a save");
    return;
  }
  if (found.kind == QVFileName::SaveTarget::kUnresolved) {
    storagesKept(beside, std::strerror(ELOOP));
    return;
  }
  const fs::path target = found.file;
  const fs::path folderPath = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    storagesKept(beside, std::strerror(errno));
    return;
  }
  struct Closed {
    int folder;
    ~Closed() { ::close(folder); }
  } closed{folder};
  const std::string name = target.filename().native();
  struct stat old {};
  const bool hadOld = ::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (hadOld && (!S_ISDIR(old.st_mode) || !isStoragesFolder(target))) {
    storagesKept(beside, "not the storages of a document, left as it is");
    return;
  }
  std::error_code error;
  const fs::path root = documentRoot(document.reference());
  if (!fs::is_directory(root, error) || fs::is_empty(root, error)) {
    // The document has none now: the ones of its last save go.
    if (hadOld && !removeTree(folder, name, old))
      storagesKept(beside, "the storages of the last save could not be removed");
    return;
  }
  std::string aside;
  for (unsigned attempt = 0; attempt < 100 && aside.empty(); ++attempt) {
    const std::string tried = QVFileName::besideName(target, QVFileName::besideTag(::getpid(), attempt)).filename();
    if (::mkdirat(folder, tried.c_str(), 0700) == 0)
      aside = tried;
    else if (errno != EEXIST)
      break;
  }
  if (aside.empty()) {
    storagesKept(beside, std::strerror(errno));
    return;
  }
  const fs::path asidePath = folderPath / aside;
  struct stat made {};
  ::fstatat(folder, aside.c_str(), &made, AT_SYMLINK_NOFOLLOW);
  fs::copy(root, asidePath, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  struct stat documentInfo {};
  if (!error && ::stat(saved.file.c_str(), &documentInfo) == 0)
    likeTheDocument(asidePath, documentInfo);
  if (error) {
    removeTree(folder, aside, made);
    storagesKept(beside, error.message());
    return;
  }
  // The folder itself: the mode of the storages it replaces, else the
  // document's.
  const mode_t mode = hadOld ? old.st_mode & 07777 : folderModeOf(documentInfo.st_mode);
  const int madeFolder = ::openat(folder, aside.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (madeFolder >= 0) {
    struct stat still {};
    const bool same = ::fstat(madeFolder, &still) == 0 && still.st_dev == made.st_dev && still.st_ino == made.st_ino;
    if (same) {
      const uid_t owner = hadOld ? old.st_uid : documentInfo.st_uid;
      const gid_t group = hadOld ? old.st_gid : documentInfo.st_gid;
      if (::fchown(madeFolder, owner, group) != 0)
        static_cast<void>(::fchown(madeFolder, static_cast<uid_t>(-1), group));
      ::fchmod(madeFolder, mode);
    }
    ::close(madeFolder);
    if (!same) {
      storagesKept(beside, QVFileName::errorText(QVFileName::detail::kNewFileTaken));
      return;
    }
  }
  bool placed = hadOld ? ::renameat2(folder, aside.c_str(), folder, name.c_str(), RENAME_EXCHANGE) == 0
                       : ::renameat2(folder, aside.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0;
  if (!placed && errno == EINVAL) {
    // A file system without the exchange: the old ones aside first.
    const std::string old2 = aside + "~";
    placed = (!hadOld || ::renameat(folder, name.c_str(), folder, old2.c_str()) == 0) &&
             ::renameat(folder, aside.c_str(), folder, name.c_str()) == 0;
    if (placed && hadOld)
      ::renameat(folder, old2.c_str(), folder, aside.c_str());
  }
  if (!placed) {
    const int why = errno;
    removeTree(folder, aside, made);
    storagesKept(beside, std::strerror(why));
    return;
  }
  // The old storages now have the name aside.
  if (hadOld && !removeTree(folder, aside, old))
    storagesKept(folderPath / aside, "the storages of the last save could not be removed");
}

void loadStoragesBeside(DocumentObject& document, const std::wstring& fileName) {
  const QVFileName::SaveTarget opened = QVFileName::saveTarget(text::pathBytes(fileName));
  const QVFileName::SaveTarget found = QVFileName::saveTarget(opened.file.native() + ".storages");
  std::error_code error;
  if (found.kind == QVFileName::SaveTarget::kSharedLink || !fs::is_directory(found.file, error) ||
      !isStoragesFolder(found.file))
    return;
  const fs::path root = documentRoot(document.reference());
  fs::remove_all(root, error);
  fs::create_directories(root.parent_path(), error);
  fs::copy(found.file, root, fs::copy_options::recursive, error);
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
