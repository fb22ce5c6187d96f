/*
 * Lists a database's objects by handle with class, owner, role and extended data, and matches such
 * an entry against the rules for what a save leaves out. objectsOf does the work for both
 * heldObjects and allObjects: it collects the ids, opens the objects, marks roles, passes some
 * roles on to owned objects, and last sorts the entries by their chain of owners. Roles are set by
 * handle, often before the object itself is visited, so an entry may for a time hold a role and no
 * class. leftOutBy relies on these roles, because the class alone does not tell, for instance, an
 * empty extension dictionary from other dictionaries.
 */
#include "support/HeldObjects.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

namespace {

// The two flags stand for DWG and DXF, and the number is the last version the rule covers. A plain
// AcDbSun matches in a DXF save of version 25, but not in one of version 26 nor in any DWG save. A
// null class leaves the choice to the role. A role that falls on both a dictionary and its
// contents needs a row for each class.
const LeftOut kLeftOut[] = {
    {"AcDbSun", Role::kPlain, false, true, 25,
     "a sun has no DXF form before AC1021: the save conversion erases it"},
    {"AcDbField", Role::kFieldDictionary, false, true, 23,
     "DXF files up to AC1015 hold no fields: the save takes the field dictionaries out of the extension dictionaries"},
    {"AcDbDictionary", Role::kFieldDictionary, false, true, 23,
     "DXF files up to AC1015 hold no fields: the save takes the field dictionaries out of the extension dictionaries"},
    {"AcDbXrecord", Role::kRecomposeSet, true, true, 33,
     "the recompose set is the save's own: every save writes the set of what it split, under a handle of its own"},
    {"AcDbDictionary", Role::kEmptyExtensionDictionary, true, true, 25,
     "an empty extension dictionary that a save to AC1018 fills with the object's round-trip record is given up "
     "when that record is read back"},
    {"AcDbDictionaryVar", Role::kR2004Variable, false, true, 23,
     "reading an AC1015 DXF file takes the variables PSOLHEIGHT, PSOLWIDTH and CANNOSCALE out of the variable "
     "dictionary: the save names them"},
    {"AcDbXrecord", Role::kDrawingProperties, true, true, 23,
     "reading an AC1015 file takes its drawing properties record into the summary information"},
    {"AcDbDictionary", Role::kHeaderRoundTrip, true, true, 23,
     "reading an AC1015 file takes the header's round-trip dictionary into the header"},
    {"AcDbXrecord", Role::kHeaderRoundTrip, true, true, 23,
     "reading an AC1015 file takes the header's round-trip dictionary into the header"},
    {"AcDbVisualStyle", Role::kAnonymousVisualStyle, true, true, 33,
     "a save drops the anonymous visual styles that nothing refers to"},
    {"AcDbMLeaderStyle", Role::kPlain, true, true, 21,
     "files up to AC1014 hold no multileader styles: the save conversion leaves them out"},
    {nullptr, Role::kGraphNode, true, true, 21,
     "files up to AC1014 hold no evaluation graphs' nodes: the graph's save conversion leaves them out"},
    {nullptr, Role::kProxyOfOtherVersion, true, true, 21,
     "an AC1014 proxy record has no version word: its read takes the data for the file's version, so the save "
     "leaves out a proxy of data of another version, with what it holds"},
    {nullptr, Role::kProxyOfGroups, false, true, 21,
     "an R14 DXF proxy record has no format group: its read takes the data for DWG bits, so the save leaves out a "
     "proxy of DXF groups, with what it holds"},
};

// A text as the file versions before AC1021 keep characters outside their
// code page ("\U+XXXX") compares as the characters.
std::string decodedText(const QVDB::String& text) {
  std::wstring out;
  const std::wstring in(text.c_str());
  for (size_t i = 0; i < in.size(); ++i) {
    // An escape is seven characters long, so \U+00E9 becomes one character; the loop's own
    // increment adds the seventh step to the six below.
    if (in.compare(i, 3, L"\\U+") == 0 && i + 7 <= in.size()) {
      const std::wstring digits = in.substr(i + 3, 4);
      wchar_t* end = nullptr;
      const long code = std::wcstol(digits.c_str(), &end, 16);
      // All four characters must be hexadecimal digits. In \U+00G1 the conversion stops at the G,
      // and the text stays as it is.
      if (end == digits.c_str() + 4) {
        out += static_cast<wchar_t>(code);
        i += 6;
        continue;
      }
    }
    out += in[i];
  }
  return Log::wconv(out.c_str());
}

// The items of each application of the chain. The markers the save
// conversions add and the load conversions take out are not data
// ("AcDbSavedByObjectVersion" and the 1070 after it).
std::map<std::string, std::string> xdataByApplication(const resbuf* chain) {
  std::map<std::string, std::string> apps;
  // Points at the text of the current application inside the map; std::map does not move its
  // values when others are inserted. It is null until the first 1001, and items before that are
  // dropped.
  std::string* items = nullptr;
  char buffer[96];
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    const int type = QVDxfCode::GetType(rb->restype);
    const QVDB::String* text =
        type == QVDxfCode::Name || type == QVDxfCode::String || type == QVDxfCode::LayerName ||
                type == QVDxfCode::Handle
            ? ResBufHelper::getString(rb)
            : nullptr;
    if (rb->restype == 1001) {
      // An application named twice in the chain gets its later items added to the same text.
      items = &apps[text != nullptr ? decodedText(*text) : std::string()];
      continue;
    }
    if (items == nullptr)
      continue;
    if (rb->restype == 1000 && text != nullptr && *text == QVDB::String(L"AcDbSavedByObjectVersion")) {
      // Steps onto the 1070 so that the loop's own advance passes it; a marker without one is
      // skipped alone.
      if (rb->next != nullptr && rb->next->restype == 1070)
        rb = rb->next;
      continue;
    }
    // The group code leads the line, so equal values under different codes still differ. An item
    // of a type not handled below leaves its code alone, which still shows that it was there.
    std::string line = std::to_string(rb->restype) + " ";
    switch (type) {
      case QVDxfCode::Name:
      case QVDxfCode::String:
      case QVDxfCode::LayerName:
      case QVDxfCode::Handle:
        line += text != nullptr ? decodedText(*text) : std::string("(none)");
        break;
      case QVDxfCode::Integer8:
        line += std::to_string(ResBufHelper::getInt8(rb));
        break;
      case QVDxfCode::Integer16:
        line += std::to_string(ResBufHelper::getInt16(rb));
        break;
      case QVDxfCode::Integer32:
        line += std::to_string(ResBufHelper::getInt32(rb));
        break;
      case QVDxfCode::Double:
      case QVDxfCode::Angle:
        // Ten significant digits hide the noise of a conversion: 0.30000000000000004 and 0.3 both
        // print as 0.3.
        std::snprintf(buffer, sizeof buffer, "%.10G", ResBufHelper::getDouble(rb));
        line += buffer;
        break;
      case QVDxfCode::Point: {
        const QVGePoint3d p = ResBufHelper::get3DPoint(rb);
        // Three numbers of at most 17 characters and two commas fit the 96-byte buffer.
        std::snprintf(buffer, sizeof buffer, "%.10G,%.10G,%.10G", p.x, p.y, p.z);
        line += buffer;
        break;
      }
      case QVDxfCode::BinaryChunk:
        if (const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb))
          for (unsigned char b : *bytes) {
            std::snprintf(buffer, sizeof buffer, "%02X", b);
            line += buffer;
          }
        break;
      default:
        break;
    }
    *items += line + "\n";
  }
  // An application left with nothing but markers has no data.
  for (auto app = apps.begin(); app != apps.end();)
    app = app->second.empty() ? apps.erase(app) : std::next(app);
  return apps;
}

}  // namespace

// The first matching row wins. The result points into the static table, so it stays valid and is
// not the caller's to free.
const LeftOut* leftOutBy(const Held& held, bool dxf, int version) {
  for (const LeftOut& rule : kLeftOut)
    if ((rule.kind == nullptr || held.kind == rule.kind) && held.role == rule.role && (dxf ? rule.dxf : rule.dwg) &&
        version <= rule.upTo)
      return &rule;
  return nullptr;
}

// The objects of the drawing by handle: those whose owner is in it in turn,
// up to the objects without an owner (the named-objects dictionary and the
// tables). An object whose owner is not in the drawing belongs to nothing.
namespace {

std::map<std::uint64_t, Held> objectsOf(QVDbDatabase& db, std::set<std::uint64_t>* strays, bool withStrays) {
  std::map<std::uint64_t, Held> all;
  // The ids are gathered before any object is opened, because opening one may add stubs to the
  // tree being walked.
  std::vector<QVDbObjectId> ids;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      ids.push_back(QVDbObjectId(stub));
  const QVDbObjectId root = db.getNamedObjectsDictionaryId();
  std::set<std::uint64_t> fieldDictionaries;
  // What an erased object owns goes with it: it is no object of the drawing.
  std::set<std::uint64_t> erased;
  for (const QVDbObjectId& id : ids) {
    if (id.isErased()) {
      // Only the handle is kept, for the test of erased owners at the end; the object itself is
      // not opened.
      erased.insert(static_cast<std::uint64_t>(id.handle()));
      continue;
    }
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    // An id that opens an object of another id is passed over, so that no object is listed under a
    // foreign handle.
    if (object == nullptr || object->objectId() != id)
      continue;
    Held held;
    held.kind = object->isA() != nullptr ? Log::wconv(object->isA()->name().c_str()) : std::string("?");
    held.owner = static_cast<std::uint64_t>(object->ownerId().handle());
    resbuf* xdata = object->xData();
    // The items are copied into strings here, before the chain is released on the next line.
    held.xdata = xdataByApplication(xdata);
    relRb(xdata);
    // Creates the entry if the object has not been visited yet, leaving its class empty. If the
    // object never opens, the class stays empty, and the last loop leaves the entry out.
    const auto mark = [&all](const QVDbObjectId& entry, Role role) {
      if (!entry.isNull())
        all[static_cast<std::uint64_t>(entry.handle())].role = role;
    };
    if (const QVProxyStuff* proxy = object->isAProxy() ? QVDbObjectImpl::getImpl(object)->getProxyStuff() : nullptr) {
      if (proxy->originalDataFormatIsDxf())
        mark(id, Role::kProxyOfGroups);
      else if (proxy->dataVersion() != QVDB::kDHL_1014)
        mark(id, Role::kProxyOfOtherVersion);
    }
    if (auto* dictionary = dynamic_cast<QVDbDictionary*>(object)) {
      QVDbObjectId entry;
      // Kept in a set of their own and applied after the loop, so this role replaces any other the
      // dictionary was given, such as that of an empty extension dictionary.
      if (dictionary->getAt(L"ACAD_FIELD", entry) == QVDB::eOk && !entry.isNull())
        fieldDictionaries.insert(static_cast<std::uint64_t>(entry.handle()));
      // The names below count only in the named-objects dictionary; an entry called DWGPROPS in
      // another dictionary gets no role from it.
      if (id == root) {
        if (dictionary->getAt(L"ACDB_RECOMPOSE_DATA", entry) == QVDB::eOk)
          mark(entry, Role::kRecomposeSet);
        if (dictionary->getAt(L"DWGPROPS", entry) == QVDB::eOk)
          mark(entry, Role::kDrawingProperties);
        if (dictionary->getAt(L"ACDBHEADERROUNDTRIPXREC", entry) == QVDB::eOk)
          mark(entry, Role::kHeaderRoundTrip);
        if (dictionary->getAt(L"ACAD_VISUALSTYLE", entry) == QVDB::eOk)
          if (auto* styles = dynamic_cast<QVDbDictionary*>(entry.openObject(QVDB::kForRead)))
            for (std::unique_ptr<QVDbDictionaryIterator> it(styles->newIterator()); !it->done(); it->next())
              if (it->name() != nullptr && it->name()[0] == L'*')
                mark(it->objectId(), Role::kAnonymousVisualStyle);
        if (dictionary->getAt(L"AcDbVariableDictionary", entry) == QVDB::eOk)
          if (auto* variables = dynamic_cast<QVDbDictionary*>(entry.openObject(QVDB::kForRead)))
            for (const wchar_t* name : {L"PSOLHEIGHT", L"PSOLWIDTH", L"CANNOSCALE"}) {
              QVDbObjectId variable;
              if (variables->getAt(name, variable) == QVDB::eOk)
                mark(variable, Role::kR2004Variable);
            }
      }
      const auto* owner = dynamic_cast<QVDbObject*>(object->ownerId().openObject(QVDB::kForRead));
      // Being empty is not enough: the owner must name this very dictionary as its extension
      // dictionary. Other empty dictionaries stay plain, and a save that loses one is not excused.
      if (dictionary->numEntries() == 0 && owner != nullptr && owner->extensionDictionary() == id)
        mark(id, Role::kEmptyExtensionDictionary);
    }
    Held& slot = all[static_cast<std::uint64_t>(id.handle())];
    // The role may have been marked already, and `held` still has the default one. If the root is
    // visited first and marks record 2F as drawing properties, plain assignment would reset that
    // role when 2F's turn comes.
    held.role = slot.role;
    slot = held;
  }
  for (auto& entry : all)
    if (fieldDictionaries.count(entry.first) != 0)
      entry.second.role = Role::kFieldDictionary;
  // Needs the finished map, since a node may be visited before its graph. Only direct children of
  // the graph that are still plain take the role.
  for (auto& entry : all) {
    const auto owner = all.find(entry.second.owner);
    if (entry.second.role == Role::kPlain && owner != all.end() && owner->second.kind == "AcDbEvalGraph" &&
        entry.second.kind != "AcDbProxyObject")
      entry.second.role = Role::kGraphNode;
  }
  // The fields of a field dictionary and their children; the entries of
  // the header's round-trip dictionary.
  for (bool more = true; more;) {
    // The map runs by handle, not by ownership, so one pass may not reach everything. With
    // dictionary 50, field 40 in it and field 30 under 40, the first pass marks 40, the second 30,
    // and the third changes nothing. The loop ends because an entry leaves the plain role once and
    // never returns to it.
    more = false;
    for (auto& entry : all) {
      const auto owner = all.find(entry.second.owner);
      if (entry.second.role != Role::kPlain || owner == all.end())
        continue;
      // A field dictionary passes its role to fields only, while the header's dictionary and the
      // two kinds of proxy pass theirs to whatever they own.
      if ((entry.second.kind == "AcDbField" && owner->second.role == Role::kFieldDictionary) ||
          owner->second.role == Role::kHeaderRoundTrip || owner->second.role == Role::kProxyOfOtherVersion ||
          owner->second.role == Role::kProxyOfGroups) {
        entry.second.role = owner->second.role;
        more = true;
      }
    }
  }
  // Only what belongs to the drawing, through its owners.
  std::map<std::uint64_t, Held> held;
  std::map<std::uint64_t, bool> belongs;
  // Follows the owners up to an object with owner 0 and remembers the answer for each handle. The
  // depth limit ends a ring of owners, which never reaches 0 and so counts as outside the drawing.
  const std::function<bool(std::uint64_t, int)> inDrawing = [&](std::uint64_t handle, int depth) {
    const auto known = belongs.find(handle);
    if (known != belongs.end())
      return known->second;
    const auto found = all.find(handle);
    bool in = false;
    if (found != all.end() && !found->second.kind.empty() && depth < 64)
      in = found->second.owner == 0 || inDrawing(found->second.owner, depth + 1);
    belongs[handle] = in;
    return in;
  };
  std::map<std::uint64_t, bool> withErasedOwner;
  const std::function<bool(std::uint64_t, int)> erasedOwner = [&](std::uint64_t handle, int depth) {
    if (erased.count(handle) != 0)
      return true;
    const auto known = withErasedOwner.find(handle);
    if (known != withErasedOwner.end())
      return known->second;
    // Stored before the recursion, so that a ring of owners meets an answer and stops.
    withErasedOwner[handle] = false;
    const auto found = all.find(handle);
    const bool gone = found != all.end() && found->second.owner != 0 && depth < 64 &&
                      erasedOwner(found->second.owner, depth + 1);
    withErasedOwner[handle] = gone;
    return gone;
  };
  for (const auto& entry : all) {
    // If 9A is owned by 90 and 90 is erased, 9A is dropped without being reported. If 90 is simply
    // unknown, 9A is a stray.
    if (!inDrawing(entry.first, 0) && erasedOwner(entry.first, 0))
      continue;
    if (inDrawing(entry.first, 0)) {
      held.insert(entry);
    } else if (!entry.second.kind.empty()) {
      // Handles are added to the caller's set, and what it held before stays.
      if (strays != nullptr)
        strays->insert(entry.first);
      if (withStrays)
        held.insert(entry);
    }
  }
  return held;
}

}  // namespace

std::map<std::uint64_t, Held> heldObjects(QVDbDatabase& db, std::set<std::uint64_t>* strays) {
  return objectsOf(db, strays, false);
}

// The strays are still reported, so a caller can tell which entries of the result have no place in
// the drawing.
std::map<std::uint64_t, Held> allObjects(QVDbDatabase& db, std::set<std::uint64_t>* strays) {
  return objectsOf(db, strays, true);
}

}  // namespace qvtest
