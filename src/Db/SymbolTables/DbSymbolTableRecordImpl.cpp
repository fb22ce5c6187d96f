/*
 * Reads, writes and converts the data that table records share: the name, the flags byte and the
 * xref block reference. The DWG and DXF field methods move these through filers, with a layout
 * that depends on the file version. Around them, convertOnSave shortens names for old versions and
 * puts what the file format would lose into sections of a round-trip xrecord, and convertOnLoad
 * takes those sections out again and restores the data. Changes to the name are reported to the
 * owning table, whose name index must be sorted anew.
 */
#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <QV/Base/CharConverter.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/RoundTripSections.h"

#include <cwctype>
#include <stdexcept>

namespace {

constexpr wchar_t kRecordClass[] = L"AcDbSymbolTableRecord";
constexpr wchar_t kRecordXmlName[] = L"QvDbSymbolTableRecord";
constexpr wchar_t kBlockRecordClass[] = L"AcDbBlockTableRecord";
constexpr wchar_t kTextStyleRecordClass[] = L"AcDbTextStyleTableRecord";
constexpr wchar_t kExtNames[] = L"EXTNAMES";
// The section that carries a dependent record's xref block through DXF,
// whose record groups have no place for it.
constexpr wchar_t kXrefBlockSection[] = L"QVDB_XREFBLOCK";
constexpr int kXrefBlockCode = 340;

// The version codes the record's DWG flags differ by.
constexpr int kLastSplitXrefFlags = 25;
// R14 and older hold short upper-case names.
constexpr int kLastShortNames = 21;
// The way back of a shortened name is kept from this version on.
constexpr int kFirstExtNames = 17;
constexpr unsigned short kDependentWord = 0x100;
// Leaves out 0x40, the referenced bit: flags of 0x70 are written as 0x30.
constexpr std::uint8_t kFlagsWrittenMask = 0xBF;
constexpr std::uint8_t kShapeFileFlag = 0x01;

// Byte lengths of R14 names.
constexpr unsigned kShortNameBytes = 26;
constexpr unsigned kBarredNameBytes = 31;
constexpr unsigned kDependentCutBytes = 4;
constexpr unsigned kLongDependentBytes = 32;
constexpr unsigned kPrefixLimitBytes = 30;
constexpr unsigned kEarlyBarBytes = 4;

// Compares names up the parent chain, starting with cls itself, so a class counts as derived from
// itself. A null cls gives false.
bool derivesFrom(const QVRxClass* cls, const wchar_t* name) {
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == name)
      return true;
  return false;
}

QVDB::String toWide(const AnsiString& text) { return QVDB::String(text); }

// A name as an R14 file keeps it: characters the code page has no byte for
// in their escaped form.
AnsiString fileName(const QVDB::String& name, QVDB::code_page_id codePage) {
  return QVDB::WstringToAnsiStringEscaped(name, codePage);
}

AnsiString cut(const AnsiString& text, unsigned bytes) { return text.left(static_cast<int>(bytes)); }

}  // namespace

QVDbSymbolTableRecordImpl::~QVDbSymbolTableRecordImpl() = default;

QVDbSymbolTableRecordImpl* QVDbSymbolTableRecordImpl::getImpl(const QVDbSymbolTableRecord* record) {
  return static_cast<QVDbSymbolTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbSymbolTableRecordImpl::dxfClassName() const { return QVDB::String(kRecordClass); }

// Must list the markers in the order dxfOutFields writes them. A record that does not override
// dxfClassName has the same marker twice.
std::vector<std::string> QVDbSymbolTableRecordImpl::dxfSubclassMarkers() const {
  const QVDB::String own = dxfClassName();
  return {Log::wconv(kRecordClass), Log::wconv(own.c_str())};
}

// The second argument lets an erased table open as well. The result is null when the owner does
// not open or is something other than a symbol table.
QVDbSymbolTable* QVDbSymbolTableRecordImpl::owningTable(QVDB::OpenMode mode) const {
  return dynamic_cast<QVDbSymbolTable*>(ownerId().openObject(mode, true));
}

void QVDbSymbolTableRecordImpl::tellTableNameChanged() const {
  if (objectId().isNull())
    return;
  QVDbSymbolTable* table = owningTable(QVDB::kForWrite);
  // A record can name a table as its owner without being filed in it; the index then holds nothing
  // that needs sorting.
  if (table != nullptr && table->has(objectId()))
    QVDbSymbolTableImpl::needSorting(table);
}

QVDB::ErrorStatus QVDbSymbolTableRecordImpl::setName(const QVDB::String& name) {
  // Comes before the check for an empty name, so setting an unnamed record to an empty name
  // succeeds, and an unchanged name leaves the table's index sorted.
  if (name == m_Name)
    return QVDB::eOk;
  if (name.isEmpty()) {
    Log::Get("core")->error("%s", QVDB::DbMessages::kRecordNameIsEmpty);
    QV_FATAL();
  }
  m_Name = name;
  tellTableNameChanged();
  return QVDB::eOk;
}

void QVDbSymbolTableRecordImpl::verifyXrefDepFlagFromDXF() {
  // A record named "WALL" with flags 0x30 ends with 0x00, while "SITE|WALL" keeps both bits.
  if (isDependentOnXref() && m_Name.find(L'|', 0) == QVDB::String::npos) {
    setDependentOnXref(false);
    setXrefResolved(false);
  }
}

// The order of reads (name, flags, reference) and the version branches must match dwgOutFields
// exactly, or later fields are read from the wrong place.
QVDB::ErrorStatus QVDbSymbolTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  setNameFromFile(filer->ReadString());
  // An image holds every flag and the reference as they are.
  if (filer->filerType() != QVDB::kFileFiler || filer->isMemoryImage()) {
    m_flags = filer->ReadUInt8();
  } else if (filer->versionFrom(kLastSplitXrefFlags + 1)) {
    // Just the dependent bit is taken from the word; the resolved and referenced bits keep the
    // values they had.
    const auto word = static_cast<unsigned short>(filer->ReadInt16());
    setDependentOnXref((word & kDependentWord) != 0);
  } else {
    setReferenced(filer->ReadBool());
    setXrefResolved((filer->ReadInt16() & 1) != 0);
    setDependentOnXref(filer->ReadBool());
  }
  m_xrefBlockId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(m_Name);
  if (filer->filerType() != QVDB::kFileFiler || filer->isMemoryImage()) {
    filer->WriteUInt8(m_flags);
  } else if (filer->versionFrom(kLastSplitXrefFlags + 1)) {
    filer->WriteInt16(static_cast<short>(isDependentOnXref() ? kDependentWord : 0));
  } else {
    // Written as true whatever the referenced bit says, so a record read back from such a file is
    // marked referenced.
    filer->WriteBool(true);
    filer->WriteInt16(isXrefResolved() ? 1 : 0);
    filer->WriteBool(isDependentOnXref());
  }
  // The reader expects a reference in each case, so an independent record writes a null id rather
  // than nothing. A memory image keeps the real id even then.
  filer->WriteHardPointerId(isDependentOnXref() || filer->isMemoryImage() ? m_xrefBlockId : QVDbObjectId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Steps over the groups without storing any, so the name and flags stay as they were.
  if (filer->AtSubclassData(QVDB::String(kRecordClass)))
    while (!filer->atEOF())
      filer->nextItem();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kRecordClass));
  filer->WriteSubclassMarker(dxfClassName());
  const QVDB::String name = getDxfName();
  const QVRxClass* cls = isA();
  // The one record allowed an empty name is a text style with bit 0x01 set; any other would give
  // an invalid group 2.
  if (name.isEmpty() && !(derivesFrom(cls, kTextStyleRecordClass) && (flags() & kShapeFileFlag) != 0))
    throw std::logic_error(QVDB::DbMessages::kInvalidSymbolTableName);
  filer->WriteString(2, name);
  // Block records get no group 70 here.
  if (!derivesFrom(cls, kBlockRecordClass))
    filer->WriteInt16(70, static_cast<short>(flags() & kFlagsWrittenMask));
  return QVDB::eOk;
}

void QVDbSymbolTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSymbolTableRecord::desc();
  // The fixed name stands in while the class is not registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kRecordXmlName, L"SubclassMarker", 100, false);
  filer.WriteString(std::wstring(m_Name.c_str()), L"Name", -1, false);
  std::uint8_t flagsByte = m_flags;
  filer.WriteUInt8(flagsByte, L"XRefFlags", -1, false);
  QVDB::WriteXmlDump(filer, m_xrefBlockId, L"XRefBlock", -1);
}

// Builds a name of at most 31 characters, cutting in bytes of the code page. "SITEPLAN|WALLS"
// fits: prefix of 8, room for 22, nothing lost. A dependent name of 39 bytes, "SITEPLAN|" and 30
// more, reaches the limit of 32, so its prefix is cut to 4 ("SITE") and the rest to 26, giving 4 +
// 1 + 26 = 31.
QVDB::String QVDbSymbolTableRecordImpl::r14Name(QVDB::code_page_id codePage,
                                                 const QVDB::String* xrefBlockName) const {
  const AnsiString name = fileName(m_Name, codePage);
  const bool longDependent = isDependentOnXref() && name.length() >= kLongDependentBytes;
  const unsigned plainBytes = longDependent ? kDependentCutBytes : kShortNameBytes;
  const unsigned long bar = name.find('|');
  if (bar == static_cast<unsigned long>(-1))
    return toWide(cut(name, plainBytes));
  // With the bar at index 4 or before, the prefix is short enough to keep, so the name is cut as a
  // whole.
  if (bar <= kEarlyBarBytes)
    return toWide(cut(name, kBarredNameBytes));
  AnsiString prefix;
  auto* block = dynamic_cast<QVDbSymbolTableRecord*>(m_xrefBlockId.openObject(QVDB::kForRead));
  // The prefix follows the block's name, or the one the caller gives for it, rather than the text
  // before the bar. Without a block record, the first 4 bytes of the name serve.
  if (block != nullptr && derivesFrom(block->isA(), kBlockRecordClass))
    prefix = cut(fileName(xrefBlockName != nullptr ? *xrefBlockName : block->getName(), codePage), plainBytes);
  else
    prefix = cut(name, kDependentCutBytes);
  const unsigned prefixChars = toWide(prefix).length();
  // The test keeps the unsigned subtraction from wrapping round.
  const unsigned room = prefixChars < kPrefixLimitBytes ? kPrefixLimitBytes - prefixChars : 0;
  const AnsiString suffix = cut(name.right(static_cast<int>(name.length() - bar - 1)),
                                room < kShortNameBytes ? room : kShortNameBytes);
  QVDB::String result = toWide(prefix);
  result += L'|';
  result += toWide(suffix);
  return result;
}

// The drawing's code page comes first, then the system's from the host services, then 0 when there
// is neither.
QVDB::code_page_id QVDbSymbolTableRecordImpl::r14CodePage() const {
  if (database() != nullptr)
    return database()->getDWGCODEPAGE();
  if (QVDbHostApplicationServices* services = qvdbHostApplicationServices())
    return static_cast<QVDB::code_page_id>(services->getSystemCodePage());
  return static_cast<QVDB::code_page_id>(0);
}

QVDB::String QVDbSymbolTableRecordImpl::r14SaveName(bool& beyondCase, const QVDB::String* xrefBlockName) const {
  const QVDB::code_page_id codePage = r14CodePage();
  QVDB::String name = convertToR14Name(r14Name(codePage, xrefBlockName));
  // "Wall" saved as "WALL" gives false. "My Layer" saved as "MY_LAYER" gives true, and so does any
  // name that was cut.
  beyondCase = name != QVDB::makeUpper(toWide(fileName(m_Name, codePage)));
  return name;
}

void QVDbSymbolTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                              QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  if (!objectId().isNull()) {
    // A DXF file keeps the xref block of a dependent record in the record's
    // round-trip xrecord, as a hard pointer: the block it names is then no
    // anonymous block without users when the file is read. A save repeated
    // on the same drawing replaces what the last one wrote.
    resbuf* section = nullptr;
    if (type == QVDB::kDxf && isDependentOnXref() && !m_xrefBlockId.isNull() && !m_xrefBlockId.isErased()) {
      section = newRb(QVDB::RoundTrip::kSectionCode);
      ResBufHelper::setString(section, QVDB::String(kXrefBlockSection));
      section->next = newRb(kXrefBlockCode);
      ResBufHelper::setObjectId(section->next, m_xrefBlockId);
    }
    // Runs with a null section too, when there is no xref block to keep.
    QVDB::RoundTrip::replaceSections(object, {kXrefBlockSection}, section);
  }
  if (version > kLastShortNames)
    return;
  const QVDB::code_page_id codePage = r14CodePage();
  bool beyondCase = false;
  QVDB::String newName = r14SaveName(beyondCase);
  // Different names can meet after conversion: "A B" and "A_B" both become "A_B". A change of
  // letter case alone skips this check.
  if (beyondCase)
    adjustRecordName(object, newName, codePage);
  if (newName == m_Name)
    return;
  // Copied before the rename, because setName overwrites m_Name and the section below needs the
  // long name.
  const QVDB::String oldName = m_Name;
  auto* record = static_cast<QVDbSymbolTableRecord*>(object);
  // The base setName returns eOk whenever it returns, so the second attempt serves overrides that
  // can refuse a name.
  if (record->setName(newName) != QVDB::eOk) {
    adjustRecordName(object, newName, codePage);
    record->setName(newName);
  }
  // A DXF file keeps no long name to give back.
  if (type != QVDB::kDwg && !dxfKeepsNameOtherwise())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // Together with the return above, this limits the section to DWG saves of versions 17 to 21.
  if (type != QVDB::kDwg || version < kFirstExtNames || objectId().isNull())
    return;
  // A save repeated on the same drawing replaces the section it made before.
  resbuf* section = newRb(102);
  ResBufHelper::setString(section, QVDB::String(kExtNames));
  section->next = newRb(1);
  ResBufHelper::setString(section->next, newName);
  section->next->next = newRb(2);
  ResBufHelper::setString(section->next->next, oldName);
  QVDB::RoundTrip::replaceSection(object, kExtNames, section, true);
}

void QVDbSymbolTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                              QVDB::AcDbDwgVersion version) {
  const QVDB::String decoded = QVCharConverter::convertCIFcoding(m_Name);
  if (decoded != m_Name) {
    // Assigned directly rather than through setName, which would end the load on an empty name.
    m_Name = decoded;
    // The table's index must find the record under its decoded name.
    tellTableNameChanged();
  }
  // Must come before the dependency test below: a record whose block is known just from the
  // section, and whose name has no bar, would otherwise lose its dependent flag.
  restoreXrefBlock(object);
  if (isDependentOnXref()) {
    setXrefResolved(false);
    // A known block or a bar in the name is enough to keep the record dependent.
    if (m_xrefBlockId.isNull() && m_Name.find(L'|', 0) == QVDB::String::npos) {
      setDependentOnXref(false);
    } else if (database() != nullptr && !database()->visretain()) {
      // Objects read later may still refer to it: the end of the load
      // decides.
      QVDbDatabaseImpl::getImpl(database())->eraseAfterLoadUnlessReferred(objectId());
    }
  }
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object)) {
    ResBufChain chain = rbChainOf(*xrecord);
    const ResBufChain section = QVDB::RoundTrip::cutSection(chain, kExtNames);
    if (section) {
      const resbuf* shortName = section->next;
      const resbuf* longName = shortName ? shortName->next : nullptr;
      if (shortName != nullptr && longName != nullptr && shortName->restype == 1 && longName->restype == 2) {
        const QVDB::String* r14 = ResBufHelper::getString(shortName);
        const QVDB::String* full = ResBufHelper::getString(longName);
        // The long name returns only if the record still has the short name saved with it. If
        // "WALL_1" was stored but the record is now called "DOOR", it was renamed since, and
        // "DOOR" stays.
        if (r14 != nullptr && full != nullptr && *r14 == m_Name && !full->isEmpty()) {
          restoreLongName(*full, version);
          tellTableNameChanged();
        }
      }
      // The section is dropped whether or not its name was used; the rest of the chain is stored
      // back.
      QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
    }
  }
}

void QVDbSymbolTableRecordImpl::restoreXrefBlock(QVDbObject* object) {
  QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  const ResBufChain section = QVDB::RoundTrip::cutSection(chain, kXrefBlockSection);
  if (!section)
    return;
  // The file's own pointer, where it has one, comes first.
  const resbuf* pointer = section->next;
  if (pointer != nullptr && pointer->restype == kXrefBlockCode && isDependentOnXref() && m_xrefBlockId.isNull())
    m_xrefBlockId = ResBufHelper::getObjectId(pointer, database());
  // Reached even when the pointer was not taken, so the section does not outlive the load.
  QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
}

// Sets the name without telling the table; convertOnLoad does that right after the call.
void QVDbSymbolTableRecordImpl::restoreLongName(const QVDB::String& name, QVDB::AcDbDwgVersion) { m_Name = name; }

// Replaces one character by one, so the length stays: "*U-1 a*b" becomes "*U-1_A_B", with the star
// kept only at the front. Which letters beyond ASCII pass iswalnum depends on the C locale in
// force.
QVDB::String convertToR14Name(const QVDB::String& name) {
  QVDB::String result;
  const unsigned length = name.length();
  for (unsigned i = 0; i < length; ++i) {
    const wchar_t c = name[i];
    const bool kept = (i == 0 && c == L'*') || std::iswalnum(static_cast<wint_t>(c)) || c == L'$' || c == L'-' ||
                      c == L'_' || c == L'|';
    result += kept ? c : L'_';
  }
  result.makeUpper();
  return result;
}

// Leaves name unchanged when the owner does not open as a table or the table has no record of that
// name.
void adjustRecordName(QVDbObject* object, QVDB::String& name, QVDB::code_page_id) {
  auto* table = dynamic_cast<QVDbSymbolTable*>(object->ownerId().openObject(QVDB::kForRead));
  if (table != nullptr && table->has(name.c_str()))
    QV_NOT_IMPLEMENTED("adjustRecordName");
}
