// The drawing work of qvdump (main.cpp), in a module of its own that the
// program loads only when a drawing is to be read: what it prints and its
// exit codes are described there.
#include "Usage.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/Error.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ErrorStatusText.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Under the sanitizers the run frees everything, so that the leak check sees
// whatever the engine leaves behind.
#if defined(QV_SANITIZE) || defined(__SANITIZE_ADDRESS__)
#define QVDUMP_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QVDUMP_FULL_TEARDOWN 1
#endif
#endif

namespace {

// One drawing a process: the process ends once its work is printed, and
// what the engine holds goes with it without being freed object by object
// (for a large drawing that teardown costs a good part of the read).
#ifdef QVDUMP_FULL_TEARDOWN
constexpr bool kEndWithoutTeardown = false;
#else
constexpr bool kEndWithoutTeardown = true;
#endif

constexpr int kExitRead = 0;
constexpr wchar_t kDumpSuffix[] = L"_dump";
// A damaged file may log a line per record: the first lines tell the cause.
constexpr size_t kMaxLoggedLines = 40;
// The source file type the database records for a DXF read.
constexpr int kDxfSource = 1;
// The records that failed which the summary names; the rest it counts.
constexpr size_t kFailedRecordsShown = 10;

// "1 record", "2 records": a count with its noun in the count's form.
std::string counted(unsigned count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The dump is written inside a private folder through its descriptor's name
// (StagedDump); what the user is told names the place it goes to instead:
// the output folder given, and the dump's name in it.
struct ShownFolder {
  std::string written;  // the descriptor's name, "/" added
  std::string shown;    // the output folder as given, "/" added
};

ShownFolder& shownFolder() {
  static ShownFolder folder;
  return folder;
}

// The text with every name inside the dump's private folder as the user
// knows it.
std::string asShown(std::string text) {
  const ShownFolder& folder = shownFolder();
  if (folder.written.empty())
    return text;
  for (size_t at = text.find(folder.written); at != std::string::npos;
       at = text.find(folder.written, at + folder.shown.size()))
    text.replace(at, folder.written.size(), folder.shown);
  return text;
}

// Keeps the engine's error and critical lines, so that a failed read or save
// can show why it failed; nothing is printed while it works.
class ErrorLines : public Log::ILogFactory {
 public:
  class Channel : public Log::ILog {
   public:
    Channel(const char* name, ErrorLines& owner) : ILog(name), m_owner(owner) { setLevel(Log::kError); }
    void log(const char* line) override { m_owner.m_lines.emplace_back(asShown(line)); }

   private:
    ErrorLines& m_owner;
  };

  Log::ILog* create(const char* channel) override { return new Channel(channel, *this); }
  void clear() { m_lines.clear(); }
  void print() const {
    const size_t shown = std::min(m_lines.size(), kMaxLoggedLines);
    for (size_t i = 0; i < shown; ++i)
      std::printf("log: %s\n", m_lines[i].c_str());
    if (m_lines.size() > shown)
      std::printf("log: ... %s\n", counted(unsigned(m_lines.size() - shown), "more line", "more lines").c_str());
  }

 private:
  std::vector<std::string> m_lines;
};

ErrorLines& errorLines() {
  static ErrorLines lines;
  return lines;
}
constexpr int kExitNotRead = 1;
constexpr int kExitUsage = 2;

int usage() {
  qvdump::printUsage(stderr);
  return kExitUsage;
}

// A file name of the command line, as the engine takes it whatever the
// locale.
std::wstring widen(const char* text) { return QVFileName::toWide(text); }

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

bool isDirectory(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The dump of a drawing into an output folder, written into a folder of its
// own beside the dump's place, which it takes only once the read and the
// dump are complete: a refused read, one that ends in an error, or a dump
// that could not make or write one of its parts, leaves an earlier dump of
// the same name as it was, and the folder as it was.
//
// That folder is private and made as a save makes one (PrivateFolder): the
// dump's writers take names, and are given the name of its descriptor, so
// that every file of the dump is made in it whatever its name in the output
// folder comes to lead to; the dump is then exchanged with the earlier one
// and checked in its place.
class StagedDump {
 public:
  StagedDump(const std::string& outFolder, const std::string& drawingName)
      : m_place(std::filesystem::path(outFolder) / (drawingName + Log::wconv(kDumpSuffix))),
        m_drawingName(drawingName) {}
  StagedDump(const StagedDump&) = delete;
  StagedDump& operator=(const StagedDump&) = delete;
  ~StagedDump() { discard(); }

  // False when something of the dump's name is in the way that is no
  // earlier dump, or the folder aside cannot be made.
  bool open(std::string& why) {
    std::error_code error;
    const std::wstring placeTarget = widen((m_place.parent_path() / m_drawingName).c_str());
    if (std::filesystem::exists(std::filesystem::symlink_status(m_place, error)) &&
        !QVDwgXmlDump(placeTarget.c_str(), false, kDumpSuffix).isEarlierDump()) {
      why = m_place.string() + " is not an earlier dump of " + m_drawingName + "; it is left as it is";
      return false;
    }
    m_aside = std::make_unique<QVFileName::PrivateFolder>(m_place);
    if (!m_aside->made()) {
      why = "cannot make a folder beside " + m_place.string() + ": " + QVFileName::errorText(m_aside->error());
      return false;
    }
    const std::string inside = m_aside->descriptorName();
    if (inside.empty()) {
      why = "cannot write into the folder made beside " + m_place.string() + ": the system gives it no name";
      return false;
    }
    // For the process: its one dump is told of until it ends.
    shownFolder() = {inside + "/", m_place.parent_path().native() + "/"};
    const std::wstring target = widen((std::filesystem::path(inside) / m_drawingName).c_str());
    m_dump = std::make_unique<QVDwgXmlDump>(target.c_str(), true, kDumpSuffix);
    // Nothing is read for a dump whose folders cannot be made.
    return !failed(why);
  }
  QVDwgXmlDump* dump() const { return m_dump.get(); }

  // The written dump in the place of the earlier one; false, with the
  // earlier one as it was, when it cannot be put there.
  bool commit(std::string& why) {
    m_dump->Close();
    if (failed(why))
      return false;
    m_dump.reset();
    if (!m_aside->commit(m_drawingName + Log::wconv(kDumpSuffix))) {
      why = "cannot move the dump to " + m_place.string() + ": " + QVFileName::errorText(m_aside->error());
      return false;
    }
    discard();
    return true;
  }

 private:
  // A part of the dump that could not be made or written whole: the dump is
  // incomplete and goes with the folder aside.
  bool failed(std::string& why) const {
    if (!m_dump->failed())
      return false;
    why = "the XML dump of " + m_drawingName + " failed: " + m_dump->failure();
    return true;
  }

  // The folder aside goes with what it holds: the dump not taken, or the
  // earlier one.
  void discard() {
    if (m_dump) {
      m_dump->Close();
      m_dump.reset();
    }
    m_aside.reset();
  }

  std::filesystem::path m_place;
  std::string m_drawingName;
  std::unique_ptr<QVFileName::PrivateFolder> m_aside;
  std::unique_ptr<QVDwgXmlDump> m_dump;
};

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* versionText(QVDB::AcDbDwgVersion version) {
  const char* text = QVDB::GetFileFormatVersionAsString(version);
  return text != nullptr ? text : "?";
}

struct ObjectCounts {
  std::map<std::string, unsigned> byClass;
  // Objects made from a record that a load conversion then took into
  // another object and erased, by class name: nothing of them is saved.
  std::map<std::string, unsigned> consumed;
  unsigned consumedTotal = 0;
  // Objects made whose owner, or an owner of that, is erased (consumed on
  // load): the dump and every save leave them out with it.
  std::map<std::string, unsigned> withErasedOwner;
  unsigned withErasedOwnerTotal = 0;
  // Objects of records that failed to read, kept with what they read:
  // neither made nor added on load.
  std::map<std::string, unsigned> failed;
  unsigned failedTotal = 0;
  // Objects that such a record owns (its extension dictionary, a block's
  // ends): the dump and every save leave them out with it.
  std::map<std::string, unsigned> ofFailed;
  unsigned ofFailedTotal = 0;
  unsigned held = 0;
  unsigned withoutObject = 0;
};

// Whether `name` ends in `extension` (four characters, lower case), in any
// letter case.
bool hasExtension(const std::string& name, const char* extension) {
  if (name.size() < 4)
    return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == extension;
}

// The handles of the records read: the object map of a DWG file, every
// handle of the database after a DXF or XML read.
std::vector<std::uint64_t> recordHandles(QVDbDatabase& db, const FileRWManager* manager, bool xml) {
  std::vector<std::uint64_t> handles;
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  if (impl->sourceFileType() == 1 || xml) {
    for (QVHandleTreeIterator it(impl->handleTree()); !it.done(); it.step())
      if (QVDbStub* stub = it.getCurrentObjectId())
        if (stub->getObject() != nullptr)
          handles.push_back(static_cast<std::uint64_t>(stub->getHandle()));
    return handles;
  }
  if (manager != nullptr)
    for (const SimpleStub& entry : manager->objectMap())
      handles.push_back(entry.m_handle);
  return handles;
}

// The object of a handle, null when the handle gives none of its own.
QVDbObject* objectOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead, true));
  if (object == nullptr || object->GetDbHandle() != QVDbHandle(handle))
    return nullptr;
  return object;
}

std::string classNameOf(const QVRxClass* cls) { return cls != nullptr ? narrow(cls->name()) : std::string("?"); }

// Counts by class object first: a drawing has few classes and many objects,
// and a name is made once per class then. Classes of one name share a line.
void addByName(const std::unordered_map<const QVRxClass*, unsigned>& byClass,
               std::map<std::string, unsigned>& byName) {
  for (const auto& entry : byClass)
    byName[classNameOf(entry.first)] += entry.second;
}

// The objects read by class name, as the ids of the database give them;
// those of the `failed` handles apart.
ObjectCounts countObjects(QVDbDatabase& db, const std::vector<std::uint64_t>& handles,
                          const std::vector<std::uint64_t>& failedHandles = {}) {
  ObjectCounts counts;
  const std::unordered_set<std::uint64_t> failedRecord(failedHandles.begin(), failedHandles.end());
  std::unordered_map<const QVRxClass*, unsigned> held;
  std::unordered_map<const QVRxClass*, unsigned> failed;
  std::unordered_map<const QVRxClass*, unsigned> consumed;
  std::unordered_map<const QVRxClass*, unsigned> withErasedOwner;
  // The objects the dump writes, as the saves keep them.
  const std::vector<QVDbObject*> dumped = QVDbDatabaseImpl::getImpl(&db)->ownedObjectsInHandleOrder();
  const std::unordered_set<const QVDbObject*> kept(dumped.begin(), dumped.end());
  std::unordered_map<const QVRxClass*, unsigned> ofFailed;
  std::unordered_set<const QVDbStub*> notRead;
  if (!failedHandles.empty())
    for (const QVDbStub* stub : objectsNotReadOnLoad(*QVDbDatabaseImpl::getImpl(&db)))
      notRead.insert(stub);
  for (std::uint64_t handle : handles) {
    if (QVDbObject* object = objectOf(db, handle); object != nullptr && !object->objectId().isErased()) {
      if (failedRecord.count(handle) != 0) {
        ++failed[object->isA()];
        ++counts.failedTotal;
      } else if (notRead.count(static_cast<const QVDbStub*>(object->objectId())) != 0) {
        ++ofFailed[object->isA()];
        ++counts.ofFailedTotal;
      } else if (kept.count(object) != 0) {
        ++held[object->isA()];
        ++counts.held;
      } else {
        ++withErasedOwner[object->isA()];
        ++counts.withErasedOwnerTotal;
      }
      continue;
    }
    // An erased object keeps its stub, which still leads to it.
    QVDbObjectId id;
    QVDbObject* erased = nullptr;
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) == QVDB::eOk && !id.isNull() && id.isErased())
      erased = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead, true));
    if (erased == nullptr) {
      ++counts.withoutObject;
      continue;
    }
    ++consumed[erased->isA()];
    ++counts.consumedTotal;
  }
  addByName(held, counts.byClass);
  addByName(consumed, counts.consumed);
  addByName(withErasedOwner, counts.withErasedOwner);
  addByName(failed, counts.failed);
  addByName(ofFailed, counts.ofFailed);
  return counts;
}

// The objects held, then those the load conversions consumed and those
// left out with their erased owners, by class.
void printClassLines(const ObjectCounts& counts) {
  for (const auto& entry : counts.byClass)
    std::printf("  %-32s %u\n", entry.first.c_str(), entry.second);
  for (const auto& entry : counts.consumed)
    std::printf("  %-32s %u (consumed on load)\n", entry.first.c_str(), entry.second);
  for (const auto& entry : counts.withErasedOwner)
    std::printf("  %-32s %u (owner erased)\n", entry.first.c_str(), entry.second);
  for (const auto& entry : counts.failed)
    std::printf("  %-32s %u (failed, kept as far as read)\n", entry.first.c_str(), entry.second);
  for (const auto& entry : counts.ofFailed)
    std::printf("  %-32s %u (of a record not read)\n", entry.first.c_str(), entry.second);
}

// The first of the records, as the log gives them, then how many more of
// all `total`.
void printRecords(const std::vector<QVDbDxfLoader::LoadCounts::FailedRecord>& records, std::size_t total) {
  const std::size_t shown = std::min(records.size(), kFailedRecordsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const QVDbDxfLoader::LoadCounts::FailedRecord& record = records[i];
    std::printf("  %s %llX: %s\n", record.name.c_str(), static_cast<unsigned long long>(record.handle),
                record.reason.c_str());
  }
  if (total > shown)
    std::printf("  ... %zu more\n", total - shown);
}

void printSummary(QVDbDatabase& db, const FileRWManager* manager, bool xml, double millis) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  // A DXF read converts the drawing to the current version and records
  // that; the file's own version is what the drawing came from.
  const bool dxf = impl->sourceFileType() == kDxfSource;
  const QVDB::AcDbDwgVersion version = dxf ? impl->originalFileVersion() : impl->lastSavedAsVersion();
  const int maintenance =
      static_cast<int>(dxf ? impl->originalFileMaintenanceVersion() : impl->lastSavedAsMaintenanceVersion());
  std::printf("version: %s (%d), maintenance %d\n", versionText(version), static_cast<int>(version), maintenance);

  const auto& classes = impl->classes();
  std::printf("classes: %zu\n", classes.size());
  for (const auto& entry : classes) {
    const QVProxyClass* cls = entry.second;
    if (cls == nullptr)
      continue;
    std::printf("  %d %s (%s)\n", static_cast<int>(entry.first), narrow(cls->name()).c_str(),
                narrow(cls->dxfName()).c_str());
  }

  if (xml) {
    const QVDbXmlLoadCounts& loaded = impl->xmlLoadCounts();
    const ObjectCounts counts = countObjects(db, recordHandles(db, manager, true));
    std::printf("objects: %u made, %s refused, %u with an erased owner\n", loaded.objects,
                counted(loaded.refused, "element", "elements").c_str(), counts.withErasedOwnerTotal);
    printClassLines(counts);
    std::printf("not read: %u\n", loaded.refused);
  } else if (impl->sourceFileType() == 1) {
    const QVDbDxfLoader::LoadCounts& loaded = impl->dxfLoadCounts();
    const ObjectCounts counts = countObjects(db, recordHandles(db, manager, false), loaded.failedHandles);
    // The list covers every object of the database, also those that the
    // repairs after reading add; a record that failed may leave its object
    // with what it read, listed apart.
    const unsigned listed = counts.held + counts.consumedTotal + counts.withErasedOwnerTotal + counts.ofFailedTotal;
    const unsigned added = listed > loaded.objects ? listed - loaded.objects : 0;
    std::printf("objects: %s, %u made (%s), %u added on load, %u consumed on load, %u with an erased owner, %u of "
                "names without a class, %s renewed, %u failed\n",
                counted(loaded.records, "record", "records").c_str(), loaded.objects,
                counted(loaded.proxies, "proxy", "proxies").c_str(), added, counts.consumedTotal,
                counts.withErasedOwnerTotal, loaded.withoutClass,
                counted(loaded.handlesRenewed, "handle", "handles").c_str(), loaded.failed);
    printClassLines(counts);
    for (const auto& entry : loaded.namesWithoutClass)
      std::printf("  %-32s %u (no class yet)\n", entry.first.c_str(), entry.second);
    std::printf("not read: %u\n", loaded.failed);
    printRecords(loaded.failedRecords, loaded.failed);
    // Kept, less the extended data that failed: the user is told which.
    if (loaded.withoutXData != 0) {
      std::printf("extended data not read: %s, kept without it\n",
                  counted(loaded.withoutXData, "record", "records").c_str());
      printRecords(loaded.withoutXDataRecords, loaded.withoutXData);
    }
    // Made and listed, but without what they held: the user is told.
    if (loaded.withoutMarkers != 0)
      std::printf("fields before any subclass marker: %s, read without them\n",
                  counted(loaded.withoutMarkers, "record", "records").c_str());
  } else if (manager != nullptr) {
    const FileRWManager::LoadCounts& loaded = manager->loadCounts();
    const ObjectCounts counts = countObjects(db, recordHandles(db, manager, false));
    std::printf("objects: %s, %u made (%s), %u consumed on load, %u with an erased owner, %u of types without a "
                "class, %u skipped, %u failed\n",
                counted(loaded.records, "record", "records").c_str(), loaded.objects,
                counted(loaded.proxies, "proxy", "proxies").c_str(), counts.consumedTotal,
                counts.withErasedOwnerTotal, loaded.withoutClass, loaded.skipped, loaded.failed);
    printClassLines(counts);
    for (const auto& entry : loaded.typesWithoutClass)
      std::printf("  type %-27u %u (no class yet)\n", static_cast<unsigned>(entry.first), entry.second);
    std::printf("not read: %u\n", loaded.skipped + loaded.failed);
  }
  std::printf("time: %.1f ms\n", millis);
}

int readFailed(std::chrono::steady_clock::time_point start, const char* error) {
  const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("error: %s\n", asShown(error).c_str());
  errorLines().print();
  std::printf("time: %.1f ms\n", millis);
  return kExitNotRead;
}

// The versions a save may be asked for, by their version texts.
bool saveVersion(const char* text, QVDB::AcDbDwgVersion& version) {
  static const struct {
    const char* text;
    int version;
  } kVersions[] = {{"AC1014", 21}, {"AC1015", 23}, {"AC1018", 25}, {"AC1021", 27},
                   {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33}};
  for (const auto& row : kVersions) {
    if (std::strcmp(text, row.text) == 0) {
      version = static_cast<QVDB::AcDbDwgVersion>(row.version);
      return true;
    }
  }
  return false;
}

bool isDxfName(const std::string& name) { return hasExtension(name, ".dxf"); }

// Writes the drawing read as DWG or DXF of the version: kExitRead, or
// kExitNotRead with the status or the error printed.
int saveDrawing(QVDbDatabase& db, const char* target, QVDB::AcDbDwgVersion version) {
  const auto start = std::chrono::steady_clock::now();
  QVDB::ErrorStatus status = QVDB::eOk;
  std::string error;
  const std::wstring path = widen(target);
  errorLines().clear();
  try {
    if (isDxfName(target))
      status = db.dxfOut(path.c_str(), 16, version);
    else
      status = db.saveAs(path.c_str(), false, version, nullptr);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (const QVError& e) {
    error = Log::wconv(acadErrorStatusText(e.code())) + " (" + std::to_string(e.code()) + ")";
  }
  const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!error.empty()) {
    std::printf("save error: %s\n", error.c_str());
    errorLines().print();
    return kExitNotRead;
  }
  std::printf("save status: %s (%d)\n", Log::wconv(acadErrorStatusText(status)).c_str(), static_cast<int>(status));
  // What the file could not keep, by class; what proxies stand for and the
  // drawing properties on lines of their own, which can be long. A save
  // that failed tells of no file: the engine names no losses then.
  const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
  if (!losses.empty()) {
    std::printf("left out or kept with less: %u (%s)\n", losses.count, losses.classSummary().c_str());
    for (const auto& [proxyClass, classes] : losses.proxiedClasses) {
      const auto counted = losses.byClass.find(proxyClass);
      std::printf("  %s %u standing for: %s\n", proxyClass.c_str(),
                  counted != losses.byClass.end() ? counted->second : 0u, losses.proxiedSummary(proxyClass).c_str());
    }
    std::string properties;
    for (const std::string& name : losses.drawingProperties())
      properties += (properties.empty() ? "" : ", ") + name;
    if (!properties.empty())
      std::printf("  drawing properties: %s\n", properties.c_str());
  }
  // The objects of records the read could not read, which no save writes.
  if (losses.notReadOnLoadCount() != 0)
    std::printf("not read on load: %u (%s)\n", losses.notReadOnLoadCount(), losses.notReadOnLoadSummary().c_str());
  // What the drawing in memory keeps as the save left it.
  if (!losses.notGivenBack.empty())
    std::printf("not put back as found: %zu (%s)\n", losses.notGivenBack.size(), losses.notGivenBackSummary().c_str());
  if (status != QVDB::eOk) {
    errorLines().print();
    return kExitNotRead;
  }
  std::printf("saved: %s (%s), %.1f ms\n", target, versionText(version), millis);
  return kExitRead;
}

int dumpDrawing(const char* drawing, const char* outFolder, const char* saveTo, QVDB::AcDbDwgVersion saveAs) {
  // Looked at, not opened: opening a FIFO waits for a writer.
  struct stat st {};
  if (::stat(drawing, &st) != 0) {
    std::fprintf(stderr, "qvdump: cannot open %s\n", drawing);
    return kExitNotRead;
  }
  if (!S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "qvdump: %s is not a regular file\n", drawing);
    return kExitNotRead;
  }
  if (outFolder != nullptr && !isDirectory(outFolder)) {
    std::fprintf(stderr, "qvdump: %s is not a folder\n", outFolder);
    qvdump::printUsage(stderr);
    return kExitUsage;
  }

  initApp();
  const std::wstring path = widen(drawing);
  std::printf("drawing: %s\n", drawing);

  std::unique_ptr<QVDbDatabase> database = std::make_unique<QVDbDatabase>(false, true);
  QVDbDatabase& db = *database;
  // Left to the end of the process (qvdump_run), on every way out.
  struct KeptToTheEnd {
    std::unique_ptr<QVDbDatabase>& database;
    ~KeptToTheEnd() {
      if (kEndWithoutTeardown)
        static_cast<void>(database.release());
    }
  } keptToTheEnd{database};
  // The dump's folder tree is named after the drawing, inside the output folder.
  std::unique_ptr<StagedDump> staged;
  if (outFolder != nullptr) {
    staged = std::make_unique<StagedDump>(outFolder, baseName(drawing));
    std::string why;
    if (!staged->open(why)) {
      std::printf("error: %s\n", asShown(why).c_str());
      return kExitNotRead;
    }
    db.SetXmlDump(staged->dump());
  }
  QVDwgXmlDump* const dump = staged ? staged->dump() : nullptr;
  // A refused read writes nothing.
  const auto refused = [&](int code) {
    db.SetXmlDump(nullptr);
    staged.reset();
    return code;
  };
  // Without a dump nothing writes out the copies of file sections kept for one.
  QVDbDatabaseImpl::getImpl(&db)->setKeepsDumpSections(dump != nullptr);

  const auto start = std::chrono::steady_clock::now();
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = db.ReadFile(path.c_str());
  } catch (const std::exception& e) {
    return refused(readFailed(start, e.what()));
  } catch (const QVError& e) {
    // The engine's own error carries a status.
    const std::string text = Log::wconv(acadErrorStatusText(e.code())) + " (" + std::to_string(e.code()) + ")";
    return refused(readFailed(start, text.c_str()));
  }
  const double millis =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  FileRWManager* manager = db.fileManager();
  const bool read = status == QVDB::eOk || (status == QVDB::eDwgNeedsRecovery && manager != nullptr);
  std::printf("status: %s (%d)\n", Log::wconv(acadErrorStatusText(status)).c_str(), static_cast<int>(status));
  if (!read) {
    errorLines().print();
    return refused(kExitNotRead);
  }
  printSummary(db, manager, hasExtension(drawing, ".xml"), millis);

  if (dump != nullptr) {
    db.WriteXmlDump();
    db.SetXmlDump(nullptr);
    std::string why;
    if (!staged->commit(why)) {
      std::printf("error: %s\n", asShown(why).c_str());
      return kExitNotRead;
    }
    std::printf("xml dump: %s/%s_dump\n", outFolder, baseName(drawing).c_str());
    // Half read, those objects are in no dump, as in no save.
    const QVDbSaveLosses& leftOut = QVDbDatabaseImpl::getImpl(&db)->dumpLeftOut();
    if (leftOut.notReadOnLoadCount() != 0)
      std::printf("not read on load, not in the dump: %u (%s)\n", leftOut.notReadOnLoadCount(),
                  leftOut.notReadOnLoadSummary().c_str());
  }
  if (saveTo != nullptr)
    return saveDrawing(db, saveTo, saveAs);
  return kExitRead;
}

}  // namespace

// Everything but --version and --help, which the program answers itself.
extern "C" __attribute__((visibility("default"))) int qvdump_run(int argc, char** argv) {
  // Only the character encoding: the texts are read and written by it; numbers,
  // dates and messages stay as the engine writes them.
  std::setlocale(LC_CTYPE, "");
  // Before any channel is made, so that every channel keeps its lines.
  Log::SetFactory(&errorLines());
  // The drawing, an optional folder, and --save with its file (and --as
  // with its version) anywhere after the drawing.
  const char* positional[2] = {};
  int count = 0;
  const char* saveTo = nullptr;
  const char* asText = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (i > 1 && std::strcmp(argv[i], "--save") == 0 && saveTo == nullptr && i + 1 < argc && argv[i + 1][0] != '-') {
      saveTo = argv[++i];
      continue;
    }
    if (i > 1 && std::strcmp(argv[i], "--as") == 0 && asText == nullptr && i + 1 < argc) {
      asText = argv[++i];
      continue;
    }
    if (argv[i][0] == '-' || count == 2)
      return usage();
    positional[count++] = argv[i];
  }
  QVDB::AcDbDwgVersion saveAs = QVDB::kDHL_1032;
  if (count == 0)
    return usage();
  // The argument that is wrong is named before the usage.
  if (asText != nullptr && saveTo == nullptr) {
    std::fprintf(stderr, "qvdump: --as %s names the version of a save, and there is no --save\n", asText);
    return usage();
  }
  if (asText != nullptr && !saveVersion(asText, saveAs)) {
    std::fprintf(stderr, "qvdump: --as %s is no version a save writes\n", asText);
    return usage();
  }
  int status = kExitNotRead;
  try {
    status = dumpDrawing(positional[0], positional[1], saveTo, saveAs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvdump: %s\n", asShown(e.what()).c_str());
  } catch (...) {
    std::fprintf(stderr, "qvdump: unexpected error\n");
  }
  if (kEndWithoutTeardown) {
    // Every file written is closed by now; only the output streams hold
    // data. The exit-time destructors of the libraries are skipped too.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
