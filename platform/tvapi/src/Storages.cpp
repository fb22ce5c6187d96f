// Documents' user metadata: each storage a folder of files under the host's
// own private temporary folder, saved beside the document's file and read
// back.
#include "Application.h"
#include "Extras.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/LtUserStorages.h>
#include <tarven/MessageBox.h>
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
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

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

// The host's own folder of the storages of every open document: made new
// and private (mkdtemp, 0700) by each process that keeps storages, and
// removed when the host is reset or the process ends.
struct Staging {
  std::string folder;
  pid_t process = 0;
};

Staging& staging() {
  static auto* made = new Staging;
  return *made;
}

void removeStaging() {
  Staging& s = staging();
  // A process forked from the one that made it leaves it to that one.
  if (s.folder.empty() || s.process != ::getpid())
    return;
  std::error_code ignored;
  fs::remove_all(s.folder, ignored);
  s.folder.clear();
}

// The folder, made where `make` asks and there is none; empty when there
// is none.
fs::path hostRoot(bool make) {
  Staging& s = staging();
  if (!s.folder.empty() && s.process == ::getpid())
    return s.folder;
  if (!make)
    return {};
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error)
    return {};
  std::string pattern = (temporary / "tvhost-storages-XXXXXX").native();
  if (::mkdtemp(pattern.data()) == nullptr)
    return {};
  static const bool removedAtExit = std::atexit(&removeStaging) == 0;
  static_cast<void>(removedAtExit);
  s.folder = pattern;
  s.process = ::getpid();
  return s.folder;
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
  removeStaging();
}

// Empty where the host keeps no storages (and `make` does not ask for
// its folder).
fs::path documentRoot(int reference, bool make = false) {
  const fs::path root = hostRoot(make);
  return root.empty() ? root : root / ("doc" + std::to_string(reference));
}
fs::path storageRoot(int reference, const std::wstring& id, bool make = false) {
  const fs::path root = documentRoot(reference, make);
  return root.empty() ? root : root / id;
}
fs::path filesOf(int reference, const std::wstring& id, bool make = false) {
  const fs::path root = storageRoot(reference, id, make);
  return root.empty() ? root : root / "files";
}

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
      const fs::path files = filesOf(reference_, id, true);
      answer = !files.empty() && fs::create_directories(files, error) && !error;
      if (answer) {
        std::ofstream info(storageRoot(reference_, id) / "info", std::ios::binary);
        info << text::toUtf8(name).value_or("") << '\n' << text::toUtf8(version).value_or("") << '\n';
        answer = bool(info);
      }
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
  // The file goes out as a save writes one: a new file beside the one the
  // name leads to replaces it whole, with its owner and mode.
  bool ExtractFile(const std::wstring& id, const std::wstring& name, const std::wstring& path, bool) override {
    bool answer = exists(reference_, id) && plainName(name);
    if (answer) {
      const fs::path from = filesOf(reference_, id) / text::pathBytes(name);
      const int source = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      struct stat info {};
      answer = source >= 0 && ::fstat(source, &info) == 0 && S_ISREG(info.st_mode);
      if (answer) {
        QVFileName::Replacement replacement(text::pathBytes(path));
        answer = replacement.refusal() == QVFileName::Replacement::kNone &&
                 QVFileName::copyAll(source, replacement.descriptor()) == 0 && replacement.commit();
      }
      if (source >= 0)
        ::close(source);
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

// A folder's mode from a file's: searchable where readable.
mode_t folderModeOf(mode_t file) {
  mode_t folder = file & 0777;
  for (const mode_t read : {mode_t(0400), mode_t(0040), mode_t(0004)})
    if (folder & read)
      folder |= read >> 2;
  return folder;
}

// The part open as `made` gets the document's owner, group and mode: its
// storages are as private as the document.
void likeTheDocument(int made, const struct stat& document, bool folder) {
  QVFileName::detail::keepOwner(made, document.st_uid, document.st_gid);
  ::fchmod(made, folder ? folderModeOf(document.st_mode) : document.st_mode & 0666);
}

// What a load takes of the storages beside a document, whose folder another
// user who may write there could have filled: regular files and folders of
// the storages' owner or of the user, nothing a link leads to. What is
// skipped is logged.
struct Loading {
  uid_t owner;
};

void skippedOnLoad(const fs::path& shown, const std::string& why) {
  LogEvent("storages-skipped path=" + text::quote(text::pathText(shown.native())) + " reason=" +
           text::quote(text::fromUtf8(why).value_or(L"?")));
}

bool takenOnLoad(const Loading& loading, const fs::path& shown, const struct stat& info) {
  const char* why = nullptr;
  if (S_ISLNK(info.st_mode))
    why = "a link, not followed";
  else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    why = "neither a file nor a folder";
  else if (info.st_uid != loading.owner && info.st_uid != ::geteuid())
    why = "of an owner neither the storages' nor the user's";
  if (why != nullptr)
    skippedOnLoad(shown, why);
  return why == nullptr;
}

// Copies the tree of the folder open as `from` into the new folder open as
// `into`, every part made new there through descriptors. A save gives each
// part the `document`'s owner, group and mode and copies links as links; a
// load (`loading`, `shown` the path of `from`) takes only what takenOnLoad
// takes and keeps the parts its user's alone. 0, or the system's error
// number.
int copyTree(int from, int into, const struct stat* document, const Loading* loading = nullptr,
             const fs::path& shown = {}) {
  std::vector<std::string> names;
  if (!QVFileName::detail::namesIn(from, names))
    return errno;
  for (const std::string& name : names) {
    struct stat info {};
    if (::fstatat(from, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
      return errno;
    if (loading != nullptr && !takenOnLoad(*loading, shown / name, info))
      continue;
    // Opened without following a link and looked at again: what was put
    // under the name since is not taken for it.
    const bool folder = S_ISDIR(info.st_mode);
    const int source = folder || S_ISREG(info.st_mode)
                           ? ::openat(from, name.c_str(),
                                      (folder ? O_DIRECTORY : O_NONBLOCK) | O_RDONLY | O_NOFOLLOW | O_CLOEXEC)
                           : -1;
    struct stat opened {};
    const bool same = source >= 0 && ::fstat(source, &opened) == 0 && QVFileName::detail::sameFile(opened, info);
    if (loading != nullptr && !same) {
      skippedOnLoad(shown / name, source < 0 ? std::strerror(errno) : "changed while the storages were read");
      if (source >= 0)
        ::close(source);
      continue;
    }
    if (source >= 0 && !same) {
      ::close(source);
      return QVFileName::detail::kNewFileTaken;
    }
    int error = 0;
    if (folder) {
      const int made = source < 0 ? -1 : QVFileName::makeFolderIn(into, name.c_str());
      error = made < 0 ? errno : copyTree(source, made, document, loading, shown / name);
      if (made >= 0) {
        if (document != nullptr)
          likeTheDocument(made, *document, true);
        ::close(made);
      }
    } else if (S_ISREG(info.st_mode)) {
      const int made = source < 0 ? -1 : QVFileName::makeFileIn(into, name.c_str());
      error = made < 0 ? errno : QVFileName::copyAll(source, made);
      if (made >= 0) {
        if (document != nullptr)
          likeTheDocument(made, *document, false);
        ::close(made);
      }
    } else if (S_ISLNK(info.st_mode) && document != nullptr) {
      std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
      const ssize_t length = ::readlinkat(from, name.c_str(), text.data(), text.size());
      if (length < 0 || static_cast<std::size_t>(length) >= text.size())
        return length < 0 ? errno : ENAMETOOLONG;
      text[static_cast<std::size_t>(length)] = '\0';
      if (::symlinkat(text.data(), into, name.c_str()) != 0)
        return errno;
      static_cast<void>(::fchownat(into, name.c_str(), document->st_uid, document->st_gid, AT_SYMLINK_NOFOLLOW));
    }
    if (source >= 0)
      ::close(source);
    if (error != 0)
      return error;
  }
  return 0;
}

const wchar_t kEarlierNotRemoved[] = L"the storages of the last save could not be removed";
const wchar_t kSavedWithoutStorages[] = L"The document is saved as %1 without its storages: %2: %3";
// The box's icon: a warning, with OK.
constexpr unsigned kWarningBox = 0x30;

// The storages of the document are not beside its file: logged, and the
// user told that the document went without them.
void logKept(const fs::path& beside, const std::wstring& reason) {
  LogEvent("storages-kept path=" + text::quote(text::pathText(beside.native())) + " reason=" + text::quote(reason));
}

void storagesKept(const std::wstring& fileName, const fs::path& beside, const std::string& why) {
  const std::wstring reason = text::fromUtf8(why).value_or(L"?");
  const std::wstring path = text::pathText(beside.native());
  logKept(beside, reason);
  std::wstring message = kSavedWithoutStorages;
  const std::pair<std::wstring, std::wstring> parts[] = {{L"%1", fileName}, {L"%2", path}, {L"%3", reason}};
  for (const auto& [mark, with] : parts)
    message.replace(message.find(mark), mark.size(), with);
  SysMessageBox(message, L"Tarven", kWarningBox);
}

}  // namespace

// The storages are saved as the document's file is: beside the file its
// name leads to, a link of that name followed as a save follows one; what
// is there and is no storages folder the host wrote is left, and the user
// told that the document is saved without them; the new storages are made
// in a private folder aside, through descriptors, and exchange places with
// the old ones once complete.
void saveStoragesBeside(DocumentObject& document, const std::wstring& fileName) {
  const QVFileName::SaveTarget saved = QVFileName::saveTarget(text::pathBytes(fileName));
  const fs::path beside = saved.file.native() + ".storages";
  const QVFileName::SaveTarget found = QVFileName::saveTarget(beside);
  if (found.kind == QVFileName::SaveTarget::kSharedLink) {
    storagesKept(fileName, beside, "a link of another user in a folder everyone may write, not followed by a save");
    return;
  }
  if (found.kind == QVFileName::SaveTarget::kUnresolved) {
    storagesKept(fileName, beside, std::strerror(ELOOP));
    return;
  }
  const fs::path target = found.file;
  const fs::path folderPath = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    storagesKept(fileName, beside, std::strerror(errno));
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
    storagesKept(fileName, beside, "not the storages of a document, left as it is");
    return;
  }
  const fs::path root = documentRoot(document.reference());
  const int staged = root.empty() ? -1 : ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  std::vector<std::string> storages;
  if (staged < 0 || !QVFileName::detail::namesIn(staged, storages) || storages.empty()) {
    if (staged >= 0)
      ::close(staged);
    // The document has none now: the ones of its last save go.
    if (hadOld && !QVFileName::removeTree(folder, name, old))
      logKept(beside, kEarlierNotRemoved);
    return;
  }
  struct stat documentInfo {};
  QVFileName::PrivateFolder aside(target);
  int error = aside.made() ? 0 : aside.error();
  if (error == 0 && ::stat(saved.file.c_str(), &documentInfo) != 0)
    error = errno;
  if (error == 0)
    error = copyTree(staged, aside.descriptor(), &documentInfo);
  ::close(staged);
  if (error == 0) {
    // The folder itself: the owner and mode of the storages it replaces,
    // else the document's.
    QVFileName::detail::keepOwner(aside.descriptor(), hadOld ? old.st_uid : documentInfo.st_uid,
                                  hadOld ? old.st_gid : documentInfo.st_gid);
    ::fchmod(aside.descriptor(), hadOld ? old.st_mode & 07777 : folderModeOf(documentInfo.st_mode));
    if (!aside.commit())
      error = aside.error();
  }
  if (error != 0) {
    storagesKept(fileName, beside, QVFileName::errorText(error));
    return;
  }
  if (aside.earlierLeft())
    logKept(folderPath / aside.name(), kEarlierNotRemoved);
}

// The storages beside the file opened are copied into the host's folder
// through descriptors, following no link inside them, and taking only what
// takenOnLoad takes: what another user who may write the document's folder
// put there is not read for the user.
void loadStoragesBeside(DocumentObject& document, const std::wstring& fileName) {
  const QVFileName::SaveTarget opened = QVFileName::saveTarget(text::pathBytes(fileName));
  const QVFileName::SaveTarget found = QVFileName::saveTarget(opened.file.native() + ".storages");
  std::error_code error;
  if (found.kind == QVFileName::SaveTarget::kSharedLink || !fs::is_directory(found.file, error) ||
      !isStoragesFolder(found.file))
    return;
  const fs::path root = documentRoot(document.reference(), true);
  if (root.empty())
    return;
  const int from = ::open(found.file.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat storages {};
  if (from < 0 || ::fstat(from, &storages) != 0) {
    skippedOnLoad(found.file, std::strerror(errno));
    if (from >= 0)
      ::close(from);
    return;
  }
  const int host = ::open(root.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const std::string own = root.filename().native();
  struct stat earlier {};
  if (host >= 0 && ::fstatat(host, own.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0)
    QVFileName::removeTree(host, own, earlier);
  const int into = host < 0 ? -1 : QVFileName::makeFolderIn(host, own.c_str());
  const Loading loading{storages.st_uid};
  const int copied = into < 0 ? errno : copyTree(from, into, nullptr, &loading, found.file);
  if (copied != 0)
    skippedOnLoad(found.file, QVFileName::errorText(copied));
  if (into >= 0)
    ::close(into);
  if (host >= 0)
    ::close(host);
  ::close(from);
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
