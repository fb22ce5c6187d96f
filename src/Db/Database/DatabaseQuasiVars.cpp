// The quasi system variables, which the system-variable dictionary serves
// through accessors of their own, and whether anything of a drawing uses a
// visual style.
#include <QV/Db/DatabaseQuasiVars.h>

#include <QV/Base/CodePage.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SysVarInfo.h>

#include "Database/DatabaseImpl.h"
#include "Database/SysVarTable.h"
#include "SymbolTables/StandardNames.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kInt16Code = 1070;
constexpr int kRealCode = 5001;
constexpr int kTextCode = 5005;
// The value of every frame variable that the frame setters leave behind.
constexpr short kFrameAfterSet = 3;

// Takes a const database yet gives out the mutable implementation, which lets one helper serve the
// getters and the setters alike. headerOf passes this on, so a getter holds a writable header
// reference and has to keep from writing through it.
QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }
QVDbDatabaseHeader& headerOf(const QVDbDatabase* db) { return implOf(db)->header(); }

// Each call builds a new node. The frame values held as signed char, DWFFRAME and DGNFRAME, widen
// to short on the way in, so all six frame getters answer with the same kind of node.
resbuf* int16Node(short value) {
  resbuf* rb = newRb(kInt16Code);
  ResBufHelper::setInt16(rb, value);
  return rb;
}

// A frame value must be 0, 1 or 2 as an unsigned number of its width.
template <class Unsigned>
Unsigned frameValue(const resbuf* value, const char* accessor) {
  // The type check stands first, since both union members read below belong to integer nodes. The
  // width of Unsigned then picks the member: one byte reads rint8, two bytes read rint16.
  QVSysVars::requireInteger(value);
  const auto read = static_cast<Unsigned>(sizeof(Unsigned) == 1 ? static_cast<std::uint8_t>(value->resval.rint8)
                                                                 : static_cast<std::uint16_t>(value->resval.rint16));
  // Going through the unsigned type lets one comparison catch negative input too: -1 turns into
  // 255 at one byte and into 65535 at two, both past the limit, while 2 goes through.
  if (read >= 3)
    custom_fatal(__FILE__, __LINE__, accessor);
  return read;
}

// The setters call this after storing their own value. The 3 lies outside the 0 to 2 that
// frameValue accepts, so it can't be mistaken for a value that came in through one of these
// setters.
void frameSet(QVDbDatabase* db) { implOf(db)->setFrame(kFrameAfterSet); }

// --- the working accessors

resbuf* getQVar_LOGINNAME(const QVDbDatabase*) {
  resbuf* rb = newRb(kTextCode);
  ResBufHelper::setString(rb, QVDB::String());
  return rb;
}

// PDFFRAME is read through the implementation object, while the other five frame values come
// straight from the header. Its setter takes the same road, so a change to one side needs the
// other changed with it.
resbuf* getQVar_PDFFRAME(const QVDbDatabase* db) { return int16Node(implOf(db)->pdfFrame()); }
resbuf* getQVar_XCLIPFRAME(const QVDbDatabase* db) { return int16Node(headerOf(db).m_XCLIPFRAME); }
resbuf* getQVar_DWFFRAME(const QVDbDatabase* db) { return int16Node(headerOf(db).m_DWFFRAME); }
resbuf* getQVar_DGNFRAME(const QVDbDatabase* db) { return int16Node(headerOf(db).m_DGNFRAME); }
resbuf* getQVar_POINTCLOUDCLIPFRAME(const QVDbDatabase* db) { return int16Node(headerOf(db).m_POINTCLOUDCLIPFRAME); }
resbuf* getQVar_WIPEOUTFRAME(const QVDbDatabase* db) { return int16Node(headerOf(db).m_WIPEOUTFRAME); }

void setQVar_PDFFRAME(QVDbDatabase* db, const resbuf*& value) {
  implOf(db)->setPdfFrame(static_cast<short>(frameValue<std::uint16_t>(value, "setQVar_PDFFRAME")));
  frameSet(db);
}
void setQVar_XCLIPFRAME(QVDbDatabase* db, const resbuf*& value) {
  headerOf(db).m_XCLIPFRAME = static_cast<short>(frameValue<std::uint16_t>(value, "setQVar_XCLIPFRAME"));
  frameSet(db);
}
void setQVar_DWFFRAME(QVDbDatabase* db, const resbuf*& value) {
  headerOf(db).m_DWFFRAME = static_cast<signed char>(frameValue<std::uint8_t>(value, "setQVar_DWFFRAME"));
  frameSet(db);
}
void setQVar_DGNFRAME(QVDbDatabase* db, const resbuf*& value) {
  headerOf(db).m_DGNFRAME = static_cast<signed char>(frameValue<std::uint8_t>(value, "setQVar_DGNFRAME"));
  frameSet(db);
}
void setQVar_POINTCLOUDCLIPFRAME(QVDbDatabase* db, const resbuf*& value) {
  headerOf(db).m_POINTCLOUDCLIPFRAME =
      static_cast<short>(frameValue<std::uint16_t>(value, "setQVar_POINTCLOUDCLIPFRAME"));
  frameSet(db);
}
void setQVar_WIPEOUTFRAME(QVDbDatabase* db, const resbuf*& value) {
  headerOf(db).m_WIPEOUTFRAME = static_cast<short>(frameValue<std::uint16_t>(value, "setQVar_WIPEOUTFRAME"));
  frameSet(db);
}

// TEXTSIZE, TEXTSTYLE and ANNOALLVISIBLE act on the header values of their
// names, as their header-backed entries did before these took their place.
resbuf* getQVar_TEXTSIZE(const QVDbDatabase* db) {
  resbuf* rb = newRb(kRealCode);
  ResBufHelper::setDouble(rb, db->textsize());
  return rb;
}
void setQVar_TEXTSIZE(QVDbDatabase* db, const resbuf*& value) {
  QVSysVars::requireReal(value);
  headerOf(db).m_TEXTSIZE = ResBufHelper::getDouble(value);
}

resbuf* getQVar_TEXTSTYLE(const QVDbDatabase* db) { return QVSysVars::idNode(headerOf(db).m_TEXTSTYLE); }
void setQVar_TEXTSTYLE(QVDbDatabase* db, const resbuf*& value) {
  // idOfValue turns the node into an object id, with the text style record class given as the kind
  // wanted. The header keeps the id, and the getter hands it out as an id node.
  headerOf(db).m_TEXTSTYLE = QVSysVars::idOfValue(db, value, L"AcDbTextStyleTableRecord");
}

resbuf* getQVar_ANNOALLVISIBLE(const QVDbDatabase* db) {
  resbuf* rb = newRb(5000);
  // The node carries a bool under code 5000, not the int16 node of the frame getters. The setter
  // looks at rint8 of an integer node and keeps only whether it is zero, so a written 2 reads back
  // as true.
  ResBufHelper::setValue<bool>(rb, headerOf(db).m_ANNOALLVISIBLE);
  return rb;
}
void setQVar_ANNOALLVISIBLE(QVDbDatabase* db, const resbuf*& value) {
  QVSysVars::requireInteger(value);
  headerOf(db).m_ANNOALLVISIBLE = value->resval.rint8 != 0;
}

// --- the accessors the engine does not implement

#define QV_QUASI_GET(N) \
  resbuf* getQVar_##N(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("getQVar_" #N); }
// The name goes into the function and, through #N, into the message: CTAB gives setQVar_CTAB in
// both places. The getter bodies have no return statement, so they depend on QV_NOT_IMPLEMENTED
// not coming back.
#define QV_QUASI_SET(N) \
  void setQVar_##N(QVDbDatabase*, const resbuf*&) { QV_NOT_IMPLEMENTED("setQVar_" #N); }
#define QV_QUASI(N) QV_QUASI_GET(N) QV_QUASI_SET(N)

QV_QUASI_GET(BACKZ)
QV_QUASI(CTAB)
QV_QUASI(CPLOTSTYLE)
QV_QUASI(CVPORT)
QV_QUASI(ELEVATION)
QV_QUASI_GET(EXTMAX)
QV_QUASI_GET(EXTMIN)
QV_QUASI_GET(FRONTZ)
QV_QUASI(GRIDMODE)
QV_QUASI(GRIDUNIT)
QV_QUASI(INSBASE)
QV_QUASI(LIMCHECK)
QV_QUASI(LIMMAX)
QV_QUASI(LIMMIN)
QV_QUASI(SNAPANG)
QV_QUASI(SNAPBASE)
QV_QUASI(SNAPISOPAIR)
QV_QUASI(SNAPMODE)
QV_QUASI(SNAPSTYL)
QV_QUASI(SNAPUNIT)
QV_QUASI_GET(SYSCODEPAGE)
QV_QUASI_GET(TARGET)
QV_QUASI(UCSFOLLOW)
QV_QUASI(UCSICON)
QV_QUASI(UCSVP)
QV_QUASI_GET(UCSNAME)
QV_QUASI_GET(UCSORG)
QV_QUASI_GET(UCSXDIR)
QV_QUASI_GET(UCSYDIR)
QV_QUASI_GET(VIEWCTR)
QV_QUASI_GET(VIEWDIR)
QV_QUASI_GET(VIEWMODE)
QV_QUASI_GET(VIEWSIZE)
QV_QUASI_GET(VIEWTWIST)
QV_QUASI_GET(WORLDUCS)
QV_QUASI(PERSPECTIVE)
QV_QUASI(DIMUNIT)
QV_QUASI(IMAGEFRAME)
QV_QUASI(FRAME)
QV_QUASI(OLEFRAME)
QV_QUASI(GRIDDISPLAY)
QV_QUASI(GRIDMAJOR)
QV_QUASI(VSBACKGROUNDS)
QV_QUASI(VSEDGECOLOR)
QV_QUASI(VSEDGEJITTER)
QV_QUASI(VSEDGELEX)
QV_QUASI(VSEDGEOVERHANG)
QV_QUASI(VSEDGES)
QV_QUASI(VSEDGESMOOTH)
QV_QUASI(VSFACECOLORMODE)
QV_QUASI(VSFACEHIGHLIGHT)
QV_QUASI(VSFACEOPACITY)
QV_QUASI(VSFACESTYLE)
QV_QUASI(VSHALOGAP)
QV_QUASI(VSINTERSECTIONCOLOR)
QV_QUASI(VSINTERSECTIONEDGES)
QV_QUASI(VSINTERSECTIONLTYPE)
QV_QUASI(VSISOONTOP)
QV_QUASI(VSLIGHTINGQUALITY)
QV_QUASI(VSMATERIALMODE)
QV_QUASI(VSMONOCOLOR)
QV_QUASI(VSOBSCUREDCOLOR)
QV_QUASI(VSOBSCUREDEDGES)
QV_QUASI(VSOBSCUREDLTYPE)
QV_QUASI(VSOCCLUDEDCOLOR)
QV_QUASI(VSOCCLUDEDEDGES)
QV_QUASI(VSOCCLUDEDLTYPE)
QV_QUASI(VSSHADOWS)
QV_QUASI(VSSILHEDGES)
QV_QUASI(VSSILHWIDTH)
QV_QUASI(NAVVCUBEDISPLAY)
QV_QUASI(DEFAULTLIGHTING)
QV_QUASI(DEFAULTLIGHTINGTYPE)

struct QuasiVariable {
  const char* name;
  QVSysVarInfo::Getter getter;
  // Null for a variable that can be read but not written.
  QVSysVarInfo::Setter setter;
};

#define QV_RW(N) {#N, &getQVar_##N, &setQVar_##N}
#define QV_RO(N) {#N, &getQVar_##N, nullptr}

// In the order of registration.
const QuasiVariable kQuasiVariables[] = {
    QV_RO(BACKZ), QV_RW(CTAB), QV_RW(CPLOTSTYLE), QV_RW(CVPORT), QV_RO(DWGNAME), QV_RO(DWGPREFIX),
    QV_RO(DWGTITLED), QV_RW(ELEVATION), QV_RO(EXTMAX), QV_RO(EXTMIN), QV_RO(FRONTZ), QV_RW(GRIDMODE),
    QV_RW(GRIDUNIT), QV_RW(INSBASE), QV_RW(LIMCHECK), QV_RW(LIMMAX), QV_RW(LIMMIN), QV_RW(SNAPANG),
    QV_RW(SNAPBASE), QV_RW(SNAPISOPAIR), QV_RW(SNAPMODE), QV_RW(SNAPSTYL), QV_RW(SNAPUNIT), QV_RO(SYSCODEPAGE),
    QV_RO(TARGET), QV_RW(UCSFOLLOW), QV_RW(UCSICON), QV_RW(UCSVP), QV_RO(UCSNAME), QV_RO(UCSORG),
    QV_RO(UCSXDIR), QV_RO(UCSYDIR), QV_RO(VIEWCTR), QV_RO(VIEWDIR), QV_RO(VIEWMODE), QV_RO(VIEWSIZE),
    QV_RO(VIEWTWIST), QV_RO(WORLDUCS), QV_RO(LOGINNAME), QV_RO(DATE), QV_RO(CDATE), QV_RO(CANNOSCALEVALUE),
    QV_RW(ANNOALLVISIBLE), QV_RO(DIMANNO), QV_RW(PERSPECTIVE), QV_RW(DIMUNIT), QV_RW(IMAGEFRAME), QV_RW(FRAME),
    QV_RW(PDFFRAME), QV_RW(XCLIPFRAME), QV_RW(DWFFRAME), QV_RW(DGNFRAME), QV_RW(OLEFRAME), QV_RW(WIPEOUTFRAME),
    QV_RW(POINTCLOUDCLIPFRAME), QV_RW(TEXTSTYLE), QV_RW(TEXTSIZE), QV_RW(GRIDDISPLAY), QV_RW(GRIDMAJOR),
    QV_RW(VSBACKGROUNDS), QV_RW(VSEDGECOLOR), QV_RW(VSEDGEJITTER), QV_RW(VSEDGELEX), QV_RW(VSEDGEOVERHANG),
    QV_RW(VSEDGES), QV_RW(VSEDGESMOOTH), QV_RW(VSFACECOLORMODE), QV_RW(VSFACEHIGHLIGHT), QV_RW(VSFACEOPACITY),
    QV_RW(VSFACESTYLE), QV_RW(VSHALOGAP), QV_RW(VSINTERSECTIONCOLOR), QV_RW(VSINTERSECTIONEDGES),
    QV_RW(VSINTERSECTIONLTYPE), QV_RW(VSISOONTOP), QV_RW(VSLIGHTINGQUALITY), QV_RW(VSMATERIALMODE),
    QV_RW(VSMONOCOLOR), QV_RW(VSOBSCUREDCOLOR), QV_RW(VSOBSCUREDEDGES), QV_RW(VSOBSCUREDLTYPE),
    QV_RW(VSOCCLUDEDCOLOR), QV_RW(VSOCCLUDEDEDGES), QV_RW(VSOCCLUDEDLTYPE), QV_RW(VSSHADOWS), QV_RW(VSSILHEDGES),
    QV_RW(VSSILHWIDTH), QV_RW(NAVVCUBEDISPLAY), QV_RW(DEFAULTLIGHTING), QV_RW(DEFAULTLIGHTINGTYPE), QV_RO(CGEOCS),
    QV_RO(STUDENTDRAWING),
};

// Pins the number of rows, so a variable added or dropped by accident stops the build. Whoever
// changes the table on purpose changes the 92 with it.
static_assert(sizeof kQuasiVariables / sizeof kQuasiVariables[0] == 92, "the quasi variables");

#undef QV_RW
#undef QV_RO

// --- references to a visual style

bool tableUses(const QVDbObjectId& tableId, const QVDbObjectId& style) {
  // One walk serves the view table and the viewport table, since the records of both are looked at
  // through QVDbAbstractViewTableRecord. An id that opens nothing gives a null pointer, which the
  // cast passes on, and counts as a table without references.
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject());
  if (table == nullptr)
    return false;
  QVDbSymbolTableIterator* raw = nullptr;
  table->newIterator(raw, true, true);
  // newIterator hands the iterator out through a raw pointer. It is owned from here on, so the
  // early return inside the loop frees it too. It may still be null, hence the test in the loop
  // condition.
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    if (it->getRecordId(id) != QVDB::eOk)
      continue;
    auto* record = dynamic_cast<QVDbAbstractViewTableRecord*>(id.openObject());
    if (record != nullptr && record->visualStyle() == style)
      return true;
  }
  return false;
}

// The layout dictionary as the drawing holds it, found without making one.
QVDbDictionary* layoutDictionary(const QVDbDatabase* db) {
  // A local copy: when the header's id is erased, the lookup below overwrites this copy and not
  // the header, so asking about references doesn't change which dictionary the header names.
  QVDbObjectId id = headerOf(db).m_LayoutDictionaryId;
  if (id.isErased()) {
    auto* root = dynamic_cast<QVDbDictionary*>(db->getNamedObjectsDictionaryId().openObject());
    if (root == nullptr || root->getAt(QVDB::StandardNames::kAcadLayout, id) != QVDB::eOk)
      return nullptr;
  }
  return dynamic_cast<QVDbDictionary*>(id.openObject());
}

// A layout's shade plot or one of its viewports names a visual style.
bool layoutsUse(const QVDbDatabase* db, const QVDbObjectId& style) {
  QVDbDictionary* dictionary = layoutDictionary(db);
  if (dictionary == nullptr)
    return false;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    auto* layout = dynamic_cast<QVDbLayout*>(it->objectId().openObject());
    if (layout == nullptr)
      continue;
    if (layout->shadePlotId() == style)
      return true;
    for (const QVDbObjectId& id : layout->getViewportArray()) {
      auto* viewport = dynamic_cast<QVDbViewport*>(id.openObject());
      if (viewport != nullptr && viewport->visualStyle() == style)
        return true;
    }
  }
  return false;
}

}  // namespace

// These stand outside the unnamed namespace and so have external linkage, unlike the accessors
// above. The table takes their addresses before this point, which works only through an earlier
// declaration.
#define QV_EXPORTED_GET(N) \
  resbuf* getQVar_##N(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("getQVar_" #N); }
QV_EXPORTED_GET(DWGNAME)
QV_EXPORTED_GET(DWGPREFIX)
QV_EXPORTED_GET(DWGTITLED)
QV_EXPORTED_GET(CGEOCS)
QV_EXPORTED_GET(STUDENTDRAWING)
QV_EXPORTED_GET(DATE)
QV_EXPORTED_GET(CDATE)
QV_EXPORTED_GET(CANNOSCALEVALUE)
QV_EXPORTED_GET(DIMANNO)
#undef QV_EXPORTED_GET

void setQVar_DIMDSEP(QVDbDatabase*, const resbuf*&) { QV_NOT_IMPLEMENTED("setQVar_DIMDSEP"); }

#undef QV_QUASI
#undef QV_QUASI_GET
#undef QV_QUASI_SET

void initQuasiVars() {
  QVRxDictionary* dictionary = qvrxSysVar();
  if (dictionary == nullptr)
    return;
  // Each row becomes an info object allocated here and handed to putAscii under the row's plain
  // name. Read-only rows pass their null setter along. Without a dictionary nothing is registered.
  for (const QuasiVariable& row : kQuasiVariables)
    QVSysVars::putAscii(*dictionary, "", row.name, false, new QVSysVarInfo(row.getter, row.setter));
}

bool isAnonimousVisualStyle(const QVDbVisualStyle*) { QV_NOT_IMPLEMENTED("isAnonimousVisualStyle"); }

bool doesVisualStyleHaveReferences(const QVDbDatabase* database, const QVDbObjectId& style) {
  // A null style is turned away up front, because a comparison by id could match it with a record
  // that names no style at all.
  if (database == nullptr || style.isNull())
    return false;
  const QVDbDatabaseHeader& header = headerOf(database);
  // The searches run in this order and stop at the first hit, so the layouts are opened only when
  // neither table has a match.
  return tableUses(header.m_ViewTableId, style) || tableUses(header.m_ViewportTableId, style) ||
         layoutsUse(database, style);
}
