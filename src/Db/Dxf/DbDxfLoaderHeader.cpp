// The DXF loader's HEADER section: each variable read by its own typed read
// into the database, its summary information or the loader (names of
// records, resolved once the tables are read), and the resolution itself.
#include <QV/Db/DbDxfLoader.h>

#include <QV/Base/CodePage.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DimUtil.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"

#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

namespace Msg = QVDB::DbMessages;

// Yields null both when the object does not open and when it opens as another class, since
// dynamic_cast passes null through. The id itself is not tested here, so callers check isNull
// before coming in.
template <class T>
T* openAs(const QVDbObjectId& id, QVDB::OpenMode mode = QVDB::kForRead) {
  return dynamic_cast<T*>(id.openObject(mode));
}

// $ACADMAINTVER is a 32-bit value from AC1032 (32) on.
constexpr int kFirstLongMaintenance = 32;
// $XCLIPFRAME is a flag up to AC1024 (28 and below), a number after.
constexpr int kLastFlagXclipFrame = 28;
// A $INTERFERECOLOR above this is read but not stored, so the header keeps the colour it had.
constexpr int kLargestInterfereColor = 256;
// 24 * 60 * 60 * 1000. It turns a day fraction into milliseconds: 0.5 becomes 43200000.
constexpr long long kMsecsPerDay = 86400000;

// What one variable's value reads into.
struct HeaderContext {
  QVDbAsciiDxfFiler* filer;
  QVDbDatabase* database;
  QVDbDatabaseImpl* db;
  // A reference into the database's own header, so a reader's assignment takes effect at once and
  // there is no later commit step.
  QVDbDatabaseHeader& h;
  // Null when the database gave no summary information; the drawing properties are then read and
  // dropped.
  QVDbDatabaseSummaryInfo* summary;
  // The loader's drawing version as a plain number, compared with the two release constants above.
  int version;
};

// The loader's own members the reader fills, by name.
struct LoaderFields {
  // Upper-case variable name, with its "$", to the loader string that holds the value. These
  // strings name records that cannot be looked up while the header is being read; resolveHeader
  // turns them into ids.
  std::map<std::wstring, QVDB::String*> names;
  // Kept as a handle for the same reason as the names: resolveHeader looks the object up at the
  // end.
  QVDbHandle* material;
  QVGePoint2d* viewCenter;
  QVGePoint3d* viewDirection;
  double* viewSize;
  double* snapAngle;
  QVGePoint2d* snapBase;
  QVGePoint2d* gridUnit;
  short* snapMode;
  short* snapStyle;
  short* gridMode;
  short* fastZoom;
  // Carries the tag from one $CUSTOMPROPERTYTAG to the $CUSTOMPROPERTY that follows. It must point
  // at a loader member, because LoaderFields is rebuilt for each variable.
  QVDB::String* propertyTag;
};

using Reader = void (*)(HeaderContext&);

// The explicit cast lets one macro fill members of many types (bool, short, enumerations) from
// whatever type the filer returns. It checks no range: a value too wide for the member is
// converted by the language's rules.
template <class T, class V>
void store(T& member, V value) {
  member = static_cast<T>(value);
}

// Wraps the filer's read into a reference as a value, so that a point can stand as an expression
// in the macros below.
QVGePoint3d point3(QVDbAsciiDxfFiler* f) {
  QVGePoint3d p;
  f->ReadPoint3d(p);
  return p;
}

QVGePoint2d point2(QVDbAsciiDxfFiler* f) {
  QVGePoint2d p;
  f->ReadPoint2d(p);
  return p;
}

// The index passes through unsigned short, so a negative one arrives at setColorIndex as a large
// number: -1 becomes 65535.
QVCmColor colorOfIndex(short index) {
  QVCmColor color;
  color.setColorIndex(static_cast<unsigned short>(index));
  return color;
}

// The day fraction is rounded to the millisecond: cut off, each save and
// load of a timer would lose one.
QVDbDate dateOf(double julian, bool local) {
  QVTimeStamp stamp;
  stamp.setJulianFraction(julian);
  // Converting a double outside the range of unsigned is undefined, so the bounds come before the
  // cast. NaN fails both comparisons too. For such values the stamp stays as setJulianFraction
  // left it.
  if (julian >= 0.0 && julian < 4294967295.0) {
    unsigned day = static_cast<unsigned>(std::floor(julian));
    // For 2451545.75 the day is 2451545 and the rest is 0.75 * 86400000 = 64800000 milliseconds.
    long long msecs = std::llround((julian - day) * kMsecsPerDay);
    // Rounding can reach a full day: a fraction worth 86399999.6 ms rounds to 86400000, which must
    // become the next day at 0 ms, as a time of day has to stay below one day.
    if (msecs >= kMsecsPerDay) {
      ++day;
      msecs -= kMsecsPerDay;
    }
    // The rounded pair replaces the stamp's own only if both agree on the day, or differ by the
    // one day that the carry above can add. Otherwise the result of setJulianFraction stands.
    if (stamp.julianDay() == day || stamp.julianDay() + 1 == day)
      stamp.setJulianDate(day, static_cast<unsigned>(msecs));
  }
  // Set for $TDCREATE and $TDUPDATE, which hold local time. $TDUCREATE and $TDUUPDATE fill the
  // same two members without conversion, so of each pair the one later in the file wins. The two
  // timers are spans and are not shifted either.
  if (local)
    stamp.localToUniversal();
  return QVDbDate(stamp);
}

// An id the database knows already for the handle; no stub is made.
void knownId(HeaderContext& c, QVDbObjectId& member) {
  // The handle is read before any test, so the value is taken from the filer even when nothing
  // comes of it.
  const QVDbHandle handle = c.filer->ReadHandle();
  QVDbObjectId id;
  if (!handle.isNull())
    c.database->getAcDbObjectId(id, false, handle);
  // A handle the database does not know leaves the member's earlier value in place instead of
  // clearing it.
  if (!id.isNull())
    member = id;
}

// Takes the setter as a member pointer so that one function serves all the drawing properties. The
// text is read first, whether or not there is an object to receive it.
void summary(HeaderContext& c, QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*set)(const wchar_t*)) {
  const QVDB::String value = c.filer->ReadString();
  if (c.summary != nullptr)
    (c.summary->*set)(value.c_str());
}

// Builds one map entry: QV_I16(ATTMODE) gives the key L"$ATTMODE" and a reader that stores
// ReadInt16() in m_ATTMODE. The header member must therefore bear the variable's name. The lambda
// captures nothing, which is what lets it convert to the plain function pointer Reader. The
// wrappers below expand their argument before passing it on, so a variable name that is also a
// macro in some included header would be replaced before it gets here.
#define QV_HV(NAME, EXPR) \
  { L"$" #NAME, [](HeaderContext& c) { store(c.h.m_##NAME, EXPR); } }
#define QV_I16(NAME) QV_HV(NAME, c.filer->ReadInt16())
#define QV_U16(NAME) QV_HV(NAME, c.filer->ReadUInt16())
// Compares with zero before storing, so that 2 or -1 also counts as set.
#define QV_FLAG16(NAME) QV_HV(NAME, c.filer->ReadInt16() != 0)
#define QV_I8(NAME) QV_HV(NAME, c.filer->ReadInt8())
#define QV_FLAG8(NAME) QV_HV(NAME, c.filer->ReadInt8() != 0)
#define QV_BOOL(NAME) QV_HV(NAME, c.filer->ReadBool())
#define QV_DOUBLE(NAME) QV_HV(NAME, c.filer->ReadDouble())
#define QV_ANGLE(NAME) QV_HV(NAME, c.filer->ReadAngle())
#define QV_POINT3(NAME) QV_HV(NAME, point3(c.filer))
// The member is a vector and the filer reads a point, so the coordinates are copied one by one
// instead of going through store.
#define QV_VECTOR3(NAME) \
  { L"$" #NAME, [](HeaderContext& c) { const QVGePoint3d p = point3(c.filer); c.h.m_##NAME.set(p.x, p.y, p.z); } }
#define QV_POINT2(NAME) QV_HV(NAME, point2(c.filer))
#define QV_STRING(NAME) QV_HV(NAME, c.filer->ReadString())
#define QV_COLOR(NAME) QV_HV(NAME, colorOfIndex(c.filer->ReadInt16()))
// For ids stored in the file as handles. The lookup happens while the header is read, so it
// succeeds just for objects the database already knows by then.
#define QV_KNOWN_ID(NAME) \
  { L"$" #NAME, [](HeaderContext& c) { knownId(c, c.h.m_##NAME); } }
// Known but not kept. Without an entry the variable would be reported as unknown. The read still
// matters where one is given, as it takes the value from the filer; an entry with 0 reads nothing
// at all.
#define QV_IGNORED(NAME, READ) \
  { L"$" #NAME, [](HeaderContext& c) { (void)c; (void)READ; } }
#define QV_SUMMARY(NAME, SETTER) \
  { L"$" #NAME, [](HeaderContext& c) { summary(c, &QVDbDatabaseSummaryInfo::SETTER); } }

// Built on the first call and shared by all later ones. The readers hold no state of their own;
// what they need comes in through HeaderContext. Keys are upper case, so lookups rely on
// upperTrimmed having been applied. Should a name be listed twice, std::map keeps the first entry
// and drops the second silently.
const std::map<std::wstring, Reader>& databaseVariables() {
  static const std::map<std::wstring, Reader> kVariables = {
      // 16-bit values stored as they are, or widened, narrowed or as flags
      QV_I16(ATTMODE), QV_I16(AUNITS), QV_I16(AUPREC), QV_I16(CMLJUST), QV_I16(DBCSTATE), QV_I16(DIMADEC),
      QV_I16(DIMALTD), QV_I16(DIMALTTD), QV_I16(DIMALTU), QV_I16(DIMARCSYM), QV_I16(DIMATFIT), QV_I16(DIMAUNIT),
      QV_I16(DIMAZIN), QV_I16(DIMDEC), QV_I16(DIMDSEP), QV_I16(DIMFRAC), QV_I16(DIMJUST), QV_I16(DIMLUNIT),
      QV_I16(DIMTAD), QV_I16(DIMTDEC), QV_I16(DIMTFILL), QV_I16(DIMTMOVE), QV_I16(INTERSECTIONCOLOR),
      QV_I16(ISOLINES), QV_I16(LUNITS), QV_I16(LUPREC), QV_I16(MAXACTVP), QV_I16(PDMODE),
      QV_I16(PROXYGRAPHICS), QV_I16(PUCSORTHOVIEW), QV_I16(SHADEDGE), QV_I16(SHADEDIF), QV_I16(SPLINESEGS),
      QV_I16(SPLINETYPE), QV_I16(SURFTAB1), QV_I16(SURFTAB2), QV_I16(SURFTYPE), QV_I16(SURFU), QV_I16(SURFV),
      QV_I16(TREEDEPTH), QV_I16(UCSORTHOVIEW), QV_I16(UNITMODE), QV_I16(USERI1), QV_I16(USERI2), QV_I16(USERI3),
      QV_I16(USERI4), QV_I16(USERI5), QV_I16(CELWEIGHT), QV_I16(DIMLWD), QV_I16(DIMLWE), QV_I16(INSUNITS),
      QV_I16(LOFTPARAM), QV_I16(TIMEZONE), QV_U16(CEPSNTYPE), QV_I16(DIMALTTZ), QV_I16(DIMALTZ), QV_I16(DIMTOLJ),
      QV_I16(DIMTZIN), QV_I16(DIMZIN), QV_FLAG16(ANGDIR), QV_FLAG16(DIMALT), QV_FLAG16(DIMASO),
      QV_FLAG16(DIMFXLON), QV_FLAG16(DIMLIM), QV_FLAG16(DIMSAH), QV_FLAG16(DIMSD1), QV_FLAG16(DIMSD2),
      QV_FLAG16(DIMSE1), QV_FLAG16(DIMSE2), QV_FLAG16(DIMSHO), QV_FLAG16(DIMSOXD), QV_FLAG16(DIMTIH),
      QV_FLAG16(DIMTIX), QV_FLAG16(DIMTOFL), QV_FLAG16(DIMTOH), QV_FLAG16(DIMTOL), QV_FLAG16(DIMTXTDIRECTION),
      QV_FLAG16(DIMUPT), QV_FLAG16(DISPSILH), QV_FLAG16(FILLMODE), QV_FLAG16(LIMCHECK), QV_FLAG16(MIRRTEXT),
      QV_FLAG16(ORTHOMODE), QV_FLAG16(PLIMCHECK), QV_FLAG16(PLINEGEN), QV_FLAG16(PSLTSCALE), QV_FLAG16(QTEXTMODE),
      QV_FLAG16(REGENMODE), QV_FLAG16(SKPOLY), QV_FLAG16(SPLFRAME), QV_FLAG16(TILEMODE), QV_FLAG16(USRTIMER),
      QV_FLAG16(VISRETAIN), QV_FLAG16(WORLDVIEW),
      // 8-bit values
      QV_I8(DGNFRAME), QV_I8(DRAWORDERCTL), QV_I8(DWFFRAME), QV_I8(LIGHTGLYPHDISPLAY), QV_I8(SHOWHIST),
      QV_I8(SOLIDHIST), QV_I8(TILEMODELIGHTSYNCH), QV_I8(DIMASSOC), QV_I8(HALOGAP), QV_I8(INDEXCTL),
      QV_I8(SORTENTS), QV_I8(ENDCAPS), QV_I8(JOINSTYLE), QV_I8(LOFTNORMALS), QV_FLAG8(HIDETEXT),
      QV_FLAG8(HPINHERIT), QV_FLAG8(INTERSECTIONDISPLAY),
      {L"$OBSCOLOR", [](HeaderContext& c) { c.h.m_OBSCUREDCOLOR = c.filer->ReadInt16(); }},
      {L"$OBSLTYPE", [](HeaderContext& c) { c.h.m_OBSCUREDLTYPE = c.filer->ReadInt8(); }},
      // The writer keeps the shadow mode; dropping it would lose it at the
      // next save.
      QV_I8(CSHADOW),
      // booleans, 64-bit, doubles and angles
      QV_BOOL(CAMERADISPLAY), QV_BOOL(EXTNAMES), QV_BOOL(LWDISPLAY), QV_BOOL(OLESTARTUP), QV_BOOL(PSTYLEMODE),
      QV_BOOL(REALWORLDSCALE), QV_BOOL(XEDIT), QV_HV(REQUIREDVERSIONS, c.filer->ReadInt64()),
      QV_DOUBLE(3DDWFPREC), QV_DOUBLE(CAMERAHEIGHT), QV_DOUBLE(CELTSCALE), QV_DOUBLE(CHAMFERA),
      QV_DOUBLE(CHAMFERB), QV_DOUBLE(CHAMFERC), QV_DOUBLE(CHAMFERD), QV_DOUBLE(CMLSCALE), QV_DOUBLE(DIMALTF),
      QV_DOUBLE(DIMALTRND), QV_DOUBLE(DIMASZ), QV_DOUBLE(DIMCEN), QV_DOUBLE(DIMDLE), QV_DOUBLE(DIMDLI),
      QV_DOUBLE(DIMEXE), QV_DOUBLE(DIMEXO), QV_DOUBLE(DIMFXL), QV_DOUBLE(DIMGAP), QV_DOUBLE(DIMJOGANG),
      QV_DOUBLE(DIMLFAC), QV_DOUBLE(DIMRND), QV_DOUBLE(DIMSCALE), QV_DOUBLE(DIMTFAC), QV_DOUBLE(DIMTM),
      QV_DOUBLE(DIMTP), QV_DOUBLE(DIMTSZ), QV_DOUBLE(DIMTVP), QV_DOUBLE(DIMTXT), QV_DOUBLE(ELEVATION),
      QV_DOUBLE(FILLETRAD), QV_DOUBLE(LATITUDE), QV_DOUBLE(LENSLENGTH), QV_DOUBLE(LOFTANG1), QV_DOUBLE(LOFTANG2),
      QV_DOUBLE(LOFTMAG1), QV_DOUBLE(LOFTMAG2), QV_DOUBLE(LONGITUDE), QV_DOUBLE(LTSCALE),
      QV_DOUBLE(NORTHDIRECTION), QV_DOUBLE(PDSIZE), QV_DOUBLE(PELEVATION), QV_DOUBLE(PLINEWID),
      QV_DOUBLE(PSOLHEIGHT), QV_DOUBLE(PSOLWIDTH), QV_DOUBLE(PSVPSCALE), QV_DOUBLE(SHADOWPLANELOCATION),
      QV_DOUBLE(SKETCHINC), QV_DOUBLE(STEPSIZE), QV_DOUBLE(STEPSPERSEC), QV_DOUBLE(TEXTSIZE),
      QV_DOUBLE(THICKNESS), QV_DOUBLE(TRACEWID), QV_DOUBLE(USERR1), QV_DOUBLE(USERR2), QV_DOUBLE(USERR3),
      QV_DOUBLE(USERR4), QV_DOUBLE(USERR5), QV_ANGLE(ANGBASE),
      // points and vectors; the paper-space UCS origins are kept like the
      // model-space ones, so that a save writes them back
      QV_POINT3(EXTMAX), QV_POINT3(EXTMIN), QV_POINT3(INSBASE), QV_POINT3(PEXTMAX), QV_POINT3(PEXTMIN),
      QV_POINT3(PINSBASE), QV_POINT3(PUCSORG), QV_POINT3(UCSORG), QV_POINT3(UCSORGBACK), QV_POINT3(UCSORGBOTTOM),
      QV_POINT3(UCSORGFRONT), QV_POINT3(UCSORGLEFT), QV_POINT3(UCSORGRIGHT), QV_POINT3(UCSORGTOP),
      QV_POINT3(PUCSORGBACK), QV_POINT3(PUCSORGBOTTOM), QV_POINT3(PUCSORGFRONT), QV_POINT3(PUCSORGLEFT),
      QV_POINT3(PUCSORGRIGHT), QV_POINT3(PUCSORGTOP), QV_VECTOR3(PUCSXDIR), QV_VECTOR3(PUCSYDIR),
      QV_VECTOR3(UCSXDIR), QV_VECTOR3(UCSYDIR), QV_POINT2(LIMMAX), QV_POINT2(LIMMIN), QV_POINT2(PLIMMAX),
      QV_POINT2(PLIMMIN),
      // texts
      QV_STRING(DIMAPOST), QV_STRING(DIMPOST), QV_STRING(MENU), QV_STRING(PROJECTNAME), QV_STRING(STYLESHEET),
      QV_STRING(FINGERPRINTGUID), QV_STRING(VERSIONGUID),
      // converted
      QV_COLOR(DIMCLRD), QV_COLOR(DIMCLRE), QV_COLOR(DIMCLRT), QV_COLOR(DIMTFILLCLR), QV_COLOR(CECOLOR),
      {L"$INTERFERECOLOR",
       [](HeaderContext& c) {
         // Read outside the test, so that the value is taken from the filer even when it is then
         // refused.
         const short index = c.filer->ReadInt16();
         if (index <= kLargestInterfereColor)
           c.h.m_INTERFERECOLOR = colorOfIndex(index);
       }},
      {L"$DIMFIT", [](HeaderContext& c) { c.db->setDimfit(c.filer->ReadInt16()); }},
      {L"$DIMUNIT", [](HeaderContext& c) { c.db->setDimunit(c.filer->ReadInt16()); }},
      {L"$MEASUREMENT",
       [](HeaderContext& c) {
         // Other numbers have no counterpart in the enumeration as used here; they are read and
         // the header keeps its earlier value.
         const short value = c.filer->ReadInt16();
         if (value == 0 || value == 1)
           c.h.m_MEASUREMENT = static_cast<QVDB::MeasurementValue>(value);
       }},
      {L"$DWGCODEPAGE",
       [](HeaderContext& c) {
         QVDB::String read = c.filer->ReadString();
         // Looked up with the spelling found in the file; the lower-casing below serves the
         // comparison with "undefined".
         QVDB::code_page_id page = QVDB::GetCPageIdByName(read);
         // GetCPageIdByName answers 0 for an unknown name as for "undefined".
         for (unsigned long i = 0; i < read.length(); ++i)
           read[i] = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(read[i])));
         // "UNDEFINED" in any letter case keeps the undefined page, while a name that is not
         // recognised falls back to ANSI 1252.
         if (page == QVDB::CODE_PAGE_UNDEFINED && read != L"undefined")
           page = QVDB::CODE_PAGE_ANSI_1252;
         c.db->setDWGCODEPAGE(page);
       }},
      {L"$ACADMAINTVER",
       [](HeaderContext& c) {
         const int value = c.version >= kFirstLongMaintenance ? c.filer->ReadInt32() : c.filer->ReadInt16();
         // Just the low 16 bits are the maintenance release: a stored 0x00010005 gives 5. The mask
         // also makes a negative 16-bit value positive, -1 becoming 65535.
         const auto maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(value & 0xFFFF);
         c.db->setOriginalFileMaintenanceVersion(maintenance);
         c.db->setLastSavedAsMaintenanceVersion(maintenance);
       }},
      {L"$XCLIPFRAME",
       [](HeaderContext& c) {
         c.h.m_XCLIPFRAME =
             static_cast<short>(c.version <= kLastFlagXclipFrame ? (c.filer->ReadBool() ? 1 : 0) : c.filer->ReadInt8());
       }},
      {L"$TDCREATE", [](HeaderContext& c) { c.h.m_TDCREATE = dateOf(c.filer->ReadDouble(), true); }},
      {L"$TDUPDATE", [](HeaderContext& c) { c.h.m_TDUPDATE = dateOf(c.filer->ReadDouble(), true); }},
      {L"$TDUCREATE", [](HeaderContext& c) { c.h.m_TDCREATE = dateOf(c.filer->ReadDouble(), false); }},
      {L"$TDUUPDATE", [](HeaderContext& c) { c.h.m_TDUPDATE = dateOf(c.filer->ReadDouble(), false); }},
      {L"$TDINDWG", [](HeaderContext& c) { c.h.m_TDINDWG = dateOf(c.filer->ReadDouble(), false); }},
      {L"$TDUSRTIMER", [](HeaderContext& c) { c.h.m_TDUSRTIMER = dateOf(c.filer->ReadDouble(), false); }},
      QV_KNOWN_ID(CEPSNID), QV_KNOWN_ID(DRAGVS), QV_KNOWN_ID(INTERFEREOBJVS), QV_KNOWN_ID(INTERFEREVPVS),
      // drawing properties
      QV_SUMMARY(TITLE, setTitle), QV_SUMMARY(SUBJECT, setSubject), QV_SUMMARY(AUTHOR, setAuthor),
      QV_SUMMARY(KEYWORDS, setKeywords), QV_SUMMARY(COMMENTS, setComments), QV_SUMMARY(LASTSAVEDBY, setLastSavedBy),
      QV_SUMMARY(REVISIONNUMBER, setRevisionNumber), QV_SUMMARY(HYPERLINKBASE, setHyperlinkBase),
      // read and dropped
      QV_IGNORED(ATTDIA, c.filer->ReadInt16()), QV_IGNORED(ATTREQ, c.filer->ReadInt16()),
      QV_IGNORED(AXISMODE, c.filer->ReadInt16()), QV_IGNORED(BLIPMODE, c.filer->ReadInt16()),
      QV_IGNORED(COORDS, c.filer->ReadInt16()), QV_IGNORED(DELOBJ, c.filer->ReadInt16()),
      QV_IGNORED(DRAGMODE, c.filer->ReadInt16()), QV_IGNORED(HANDLING, c.filer->ReadInt16()),
      QV_IGNORED(OSMODE, c.filer->ReadInt16()), QV_IGNORED(PICKSTYLE, c.filer->ReadInt16()),
      QV_IGNORED(SAVEIMAGES, c.filer->ReadInt16()), QV_IGNORED(SNAPISOPAIR, c.filer->ReadInt16()),
      QV_IGNORED(AXISUNIT, point2(c.filer)), QV_IGNORED(SNAPUNIT, point2(c.filer)),
      // taken before, or not kept
      QV_IGNORED(ACADVER, 0), QV_IGNORED(HANDSEED, 0), QV_IGNORED(FLATLAND, 0),
  };
  return kVariables;
}

#undef QV_HV
#undef QV_I16
#undef QV_U16
#undef QV_FLAG16
#undef QV_I8
#undef QV_FLAG8
#undef QV_BOOL
#undef QV_DOUBLE
#undef QV_ANGLE
#undef QV_POINT3
#undef QV_VECTOR3
#undef QV_POINT2
#undef QV_STRING
#undef QV_COLOR
#undef QV_KNOWN_ID
#undef QV_IGNORED
#undef QV_SUMMARY

// Gives names the form the lookup tables use: "$clayer \t" becomes "$CLAYER". Blanks are cut at
// the end alone, not at the start, and a text of nothing but blanks comes back empty.
QVDB::String upperTrimmed(const QVDB::String& text) {
  unsigned long n = text.length();
  while (n > 0 && (text[n - 1] == L' ' || text[n - 1] == L'\t'))
    --n;
  QVDB::String out = text.substr(0, n);
  for (unsigned long i = 0; i < out.length(); ++i)
    out[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(out[i])));
  return out;
}

// The record of that name in the table, null without one.
QVDbObjectId recordOf(const QVDbObjectId& tableId, const QVDB::String& name) {
  // Stays null when the table id is null, the table does not open, the name is empty or no record
  // is found, so callers need a single isNull test.
  QVDbObjectId id;
  auto* table = tableId.isNull() ? nullptr : openAs<QVDbSymbolTable>(tableId, QVDB::kForRead);
  if (table != nullptr && !name.isEmpty())
    table->getAt(name.c_str(), id);
  return id;
}

// The record of that name, or the first record of the table. Without the
// table (a file without TABLES read into a new database), or with an empty
// one, the value stays as it was.
QVDbObjectId recordOrFirst(const QVDbObjectId& tableId, const QVDB::String& name, const QVDbObjectId& kept) {
  auto* table = tableId.isNull() ? nullptr : openAs<QVDbSymbolTable>(tableId, QVDB::kForRead);
  if (table == nullptr)
    return kept;
  QVDbObjectId id;
  // Success takes both a good status and a non-null id; anything less goes on to the first record.
  // An empty name goes there directly.
  if (!name.isEmpty() && table->getAt(name.c_str(), id) == QVDB::eOk && !id.isNull())
    return id;
  QVDbSymbolTableIterator* raw = nullptr;
  table->newIterator(raw, true, true);
  // newIterator hands over a raw pointer that the caller must delete; the unique_ptr does so on
  // each way out. It may also be null, hence the test below.
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  if (it && !it->done()) {
    it->getRecordId(id);
    if (!id.isNull())
      return id;
  }
  // An empty table: the value stays unresolved until the repairs after
  // reading have made the standard records (resolveCurrentRecords).
  return kept;
}

// The record of the name, else the standard one.
QVDbObjectId recordOrStandard(const QVDbObjectId& tableId, const QVDB::String& name, const QVDbObjectId& standard) {
  // The standard id is passed back untested, so the result can still be null if the caller had
  // none to give.
  const QVDbObjectId found = recordOf(tableId, name);
  return found.isNull() ? standard : found;
}

}  // namespace

void QVDbDxfLoader::skipHeaderValue() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  for (;;) {
    const int code = f->currentGroupCode();
    if (code == 9 || code == 0)
      return;
    f->nextItem();
  }
}

// Looks for the variable in three places in turn: the names kept as strings, the loader's other
// members, and the table of database variables. The comparison is exact, so the name must already
// be trimmed and in upper case. What lands in loader members has no effect on the database until
// the resolution.
void QVDbDxfLoader::readHeaderVariable(const QVDB::String& name) {
  QVDbAsciiDxfFiler* f = m_pFiler;
  // Filled by position: the pointers must follow the order in which LoaderFields declares them.
  // Several neighbours share a type, such as the four short pointers, so swapping two would still
  // compile and send values to the wrong member.
  LoaderFields own{{{L"$CLAYER", &m_CLAYER},
                    {L"$CELTYPE", &m_CELTYPE},
                    {L"$CMLSTYLE", &m_CMLSTYLE},
                    {L"$DIMBLK", &m_DIMBLK},
                    {L"$DIMBLK1", &m_DIMBLK1},
                    {L"$DIMBLK2", &m_DIMBLK2},
                    {L"$DIMLDRBLK", &m_DIMLDRBLK},
                    {L"$DIMSTYLE", &m_DIMSTYLE},
                    {L"$DIMTXSTY", &m_DIMTXSTY},
                    {L"$TEXTSTYLE", &m_TEXTSTYLE},
                    {L"$UCSNAME", &m_UCSNAME},
                    {L"$UCSBASE", &m_UCSBASE},
                    {L"$UCSORTHOREF", &m_UCSORTHOREF},
                    {L"$PUCSNAME", &m_PUCSNAME},
                    {L"$PUCSBASE", &m_PUCSBASE},
                    {L"$PUCSORTHOREF", &m_PUCSORTHOREF},
                    {L"$DIMLTYPE", &m_DIMLTYPE},
                    {L"$DIMLTEX1", &m_DIMLTEX1},
                    {L"$DIMLTEX2", &m_DIMLTEX2}},
                   &m_CMATERIAL,
                   &m_VIEWCTR,
                   &m_VIEWDIR,
                   &m_VIEWSIZE,
                   &m_SNAPANG,
                   &m_SNAPBASE,
                   &m_GRIDUNIT,
                   &m_SNAPMODE,
                   &m_SNAPSTYLE,
                   &m_GRIDMODE,
                   &m_FASTZOOM,
                   &m_customPropertyTag};
  const std::wstring key(name.c_str());
  auto kept = own.names.find(key);
  // The text is stored as it stands, without checking that such a record exists; the tables have
  // not been read yet.
  if (kept != own.names.end()) {
    *kept->second = f->ReadString();
    return;
  }
  if (key == L"$CMATERIAL") {
    *own.material = f->ReadHandle();
  } else if (key == L"$VIEWCTR") {
    *own.viewCenter = point2(f);
  } else if (key == L"$VIEWDIR") {
    *own.viewDirection = point3(f);
  } else if (key == L"$VIEWSIZE") {
    *own.viewSize = f->ReadDouble();
  } else if (key == L"$SNAPANG") {
    *own.snapAngle = f->ReadAngle();
  } else if (key == L"$SNAPBASE") {
    *own.snapBase = point2(f);
  } else if (key == L"$GRIDUNIT") {
    *own.gridUnit = point2(f);
  } else if (key == L"$SNAPMODE") {
    *own.snapMode = f->ReadInt16();
  } else if (key == L"$SNAPSTYLE") {
    *own.snapStyle = f->ReadInt16();
  } else if (key == L"$GRIDMODE") {
    *own.gridMode = f->ReadInt16();
  } else if (key == L"$FASTZOOM") {
    *own.fastZoom = f->ReadInt16();
  } else if (key == L"$CUSTOMPROPERTYTAG") {
    *own.propertyTag = f->ReadString();
  } else if (key == L"$CUSTOMPROPERTY") {
    // Completes the pair begun by $CUSTOMPROPERTYTAG, so the tag has to come first in the file.
    // Without summary information the pair is read and dropped.
    const QVDB::String value = f->ReadString();
    QVDbDatabaseSummaryInfo* info = nullptr;
    if (qvdbGetSummaryInfo(m_pDb, info) == QVDB::eOk && info != nullptr)
      info->addCustomSummaryInfo(own.propertyTag->c_str(), value.c_str());
  } else {
    const auto& variables = databaseVariables();
    auto found = variables.find(key);
    if (found == variables.end()) {
      // A variable of a newer release, or a misspelt one: its value is
      // passed over so that the rest of the header still reads.
      Log::Get("core")->warn(Msg::kDxfUnknownHeaderVariableLog, Log::wconv(name.c_str()).c_str());
      skipHeaderValue();
      return;
    }
    QVDbDatabaseSummaryInfo* info = nullptr;
    // A failure here does not stop the load: the pointer is cleared, and the variables that do not
    // concern drawing properties are read as usual.
    if (qvdbGetSummaryInfo(m_pDb, info) != QVDB::eOk)
      info = nullptr;
    QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(m_pDb);
    HeaderContext context{f, m_pDb, db, db->header(), info, static_cast<int>(m_dwgVersion)};
    found->second(context);
  }
}

// Reads pairs of a group 9, which names the variable, and the value after it, until the filer
// reports the end. Errors leave as runtime_error, so a bad header ends the load instead of being
// skipped; an unknown variable name is the milder case and gets a warning.
void QVDbDxfLoader::loadHeader() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  while (!f->atEOF()) {
    if (f->nextItem() != 9)
      throw std::runtime_error(Msg::kDxfCheckThisCase);
    const QVDB::String raw = f->ReadString();
    f->nextItem();
    // A name needs at least the "$" and one character. The length is taken before trimming.
    if (raw.length() < 2)
      throw std::runtime_error(Msg::kDxfUnknownSysVar);
    const QVDB::String name = upperTrimmed(raw);
    // The rethrown error names the variable being read, in its trimmed upper-case form; the text
    // of the first exception is not carried along.
    try {
      readHeaderVariable(name);
    } catch (const std::exception&) {
      throw std::runtime_error(std::string(Msg::kDxfSettingVariable) + Log::wconv(name.c_str()));
    }
  }
}

// A second chance for the current layer and linetype, for when resolveHeader found an empty table
// and left them as they were. It uses the names this loader read, so it has to run on the same
// loader. An id that already opens as the right kind of record is not touched.
void QVDbDxfLoader::resolveCurrentRecords(QVDbDatabase* database) {
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(database);
  QVDbDatabaseHeader& h = db->header();
  // Without the tables (a file the repairs did not run on) nothing is
  // resolved.
  if (h.m_CLAYER.openObject<QVDbLayerTableRecord>() == nullptr && h.m_LayerTableId.openObject() != nullptr)
    h.m_CLAYER = recordOrStandard(h.m_LayerTableId, m_CLAYER, db->getLayerZeroId());
  if (h.m_CELTYPE.openObject<QVDbLinetypeTableRecord>() == nullptr && h.m_LinetypeTableId.openObject() != nullptr)
    h.m_CELTYPE = recordOrStandard(h.m_LinetypeTableId, m_CELTYPE, db->getLinetypeContinuousId());
}

// Needs the tables and objects to be in the database, as it turns the names and handles kept by
// readHeaderVariable into ids. What happens to a name without a record differs by variable: some
// take the first record, some keep the value they had, and two are set to null.
void QVDbDxfLoader::resolveHeader() {
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(m_pDb);
  QVDbDatabaseHeader& h = db->header();
  // There is no test for an empty name here: a file without $CLAYER or $CELTYPE gets the first
  // record of the table.
  h.m_CLAYER = recordOrFirst(h.m_LayerTableId, m_CLAYER, h.m_CLAYER);
  h.m_CELTYPE = recordOrFirst(h.m_LinetypeTableId, m_CELTYPE, h.m_CELTYPE);

  if (!m_CMLSTYLE.isEmpty()) {
    // The header may not know the dictionary yet; it is then sought by name among the named
    // objects, and the id found stays in the header for later users.
    if (h.m_MLineStyleDictionaryId.isNull()) {
      if (auto* named = h.m_NamedObjectsDictId.isNull() ? nullptr
                                                        : openAs<QVDbDictionary>(h.m_NamedObjectsDictId))
        named->getAt(L"ACAD_MLINESTYLE", h.m_MLineStyleDictionaryId);
    }
    if (auto* styles = h.m_MLineStyleDictionaryId.isNull()
                           ? nullptr
                           : openAs<QVDbDictionary>(h.m_MLineStyleDictionaryId)) {
      QVDbObjectId style;
      // An unknown style leaves the earlier one in place, unlike the layer, which would take the
      // first record.
      if (styles->getAt(m_CMLSTYLE.c_str(), style) == QVDB::eOk && !style.isNull())
        h.m_CMLSTYLE = style;
    }
  }

  // The third column receives the name when no arrow is found for it, so that the text is not
  // lost. The last row has no such member, and its unresolved name is passed over.
  const struct {
    const QVDB::String* name;
    QVDbHardPointerId* id;
    QVDB::String* kept;
  } kArrows[] = {{&m_DIMBLK, &h.m_DIMBLK, &h.m_DIMBLKName},
                 {&m_DIMBLK1, &h.m_DIMBLK1, &h.m_DIMBLK1Name},
                 {&m_DIMBLK2, &h.m_DIMBLK2, &h.m_DIMBLK2Name},
                 {&m_DIMLDRBLK, &h.m_DIMLDRBLK, nullptr}};
  for (const auto& arrow : kArrows) {
    // An empty name and "." ask for no particular block, so there is nothing to look up and the id
    // stays as it is.
    if (arrow.name->isEmpty() || *arrow.name == L".")
      continue;
    const QVDbObjectId id = QVDimUtil::findArrowId(*arrow.name, m_pDb);
    if (!id.isNull())
      *arrow.id = id;
    else if (arrow.kept != nullptr)
      *arrow.kept = *arrow.name;
  }

  if (!m_DIMSTYLE.isEmpty()) {
    const QVDbObjectId style = recordOf(h.m_DimStyleTableId, m_DIMSTYLE);
    if (!style.isNull())
      h.m_DIMSTYLE = style;
  }
  // Here an empty name leaves the style alone; a name that is given but not found takes the first
  // record of the table.
  if (!h.m_TextStyleTableId.isNull() && h.m_TextStyleTableId.openObject() != nullptr) {
    if (!m_TEXTSTYLE.isEmpty())
      h.m_TEXTSTYLE = recordOrFirst(h.m_TextStyleTableId, m_TEXTSTYLE, h.m_TEXTSTYLE);
    if (!m_DIMTXSTY.isEmpty())
      h.m_DIMTXSTY = recordOrFirst(h.m_TextStyleTableId, m_DIMTXSTY, h.m_DIMTXSTY);
  }
  if (!h.m_UCSTableId.isNull() && h.m_UCSTableId.openObject() != nullptr) {
    // nullWithout tells what a missing record means. With false the id keeps its earlier value.
    // With true it is overwritten with null, and that includes the case of an empty name, so no
    // stale reference survives from before the load.
    const struct {
      const QVDB::String* name;
      QVDbObjectId* id;
      bool nullWithout;
    } kUcs[] = {{&m_UCSNAME, &h.m_UCSNAME, false},         {&m_PUCSNAME, &h.m_PUCSNAME, false},
                {&m_UCSBASE, &h.m_UCSBASE, false},         {&m_PUCSBASE, &h.m_PUCSBASE, false},
                {&m_UCSORTHOREF, &h.m_UCSORTHOREF, true}, {&m_PUCSORTHOREF, &h.m_PUCSORTHOREF, true}};
    for (const auto& ucs : kUcs) {
      const QVDbObjectId id = recordOf(h.m_UCSTableId, *ucs.name);
      if (!id.isNull() || ucs.nullWithout)
        *ucs.id = id;
    }
  }
  const struct {
    const QVDB::String* name;
    QVDbHardPointerId* id;
  } kLinetypes[] = {{&m_DIMLTYPE, &h.m_DIMLTYPE}, {&m_DIMLTEX1, &h.m_DIMLTEX1}, {&m_DIMLTEX2, &h.m_DIMLTEX2}};
  // No fallback to a first record: a missing or unknown name leaves the id as it was. A null table
  // id needs no guard here, because recordOf tests for it.
  for (const auto& linetype : kLinetypes) {
    const QVDbObjectId id = recordOf(h.m_LinetypeTableId, *linetype.name);
    if (!id.isNull())
      *linetype.id = id;
  }
  if (!m_CMATERIAL.isNull()) {
    QVDbObjectId material;
    // As in knownId, the lookup makes no stub, so a handle that matches no object leaves the
    // earlier material in place.
    m_pDb->getAcDbObjectId(material, false, m_CMATERIAL);
    if (!material.isNull())
      h.m_CMATERIAL = material;
  }
}
