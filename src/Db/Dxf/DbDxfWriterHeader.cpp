// The HEADER section of a DXF file: the header variables of the database in
// their fixed order, each as group 9 with its name and its value groups,
// and from which file version on each is written.
#include <QV/Db/DbDxfWriter.h>

#include <QV/Base/DwgVersion.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/SymbolUtilities.h>

#include "Database/DatabaseImpl.h"
#include <QV/Db/HandleTree.h>

#include <cwctype>

namespace {

// The last engine version number of each release: "AC1015 and later" means
// after the last AC1014 number.
constexpr int kLastAC1014 = 21;
// Each number closes the range of its release: 22 and 23 are AC1015, 24 and 25 are AC1018, 26 and
// 27 are AC1021, and so on. A variable that came with a release is tested against the constant of
// the release before it.
constexpr int kLastAC1015 = 23;
constexpr int kLastAC1018 = 25;
constexpr int kLastAC1021 = 27;
constexpr int kLastAC1024 = 29;
constexpr int kLastAC1027 = 31;

// The handle seed stays this far above the next handle, for objects that a
// reader adds before it takes new handles of its own.
constexpr unsigned kHandseedMargin = 100;
// The value of $CEPSNTYPE that makes writeHeaderLater add the plot style's own id as $CEPSNID.
constexpr int kPlotStyleById = 3;
// Dates: day fractions to the second and below.
constexpr int kDateDigits = 9;
// Elapsed times get one digit more than the dates.
constexpr int kTimerDigits = 10;
// For the origins and axes of the coordinate systems, which ask for this many digits instead of
// taking the filer's default precision.
constexpr int kUcsDigits = 16;

// One variable after the other, through the filer.
class HeaderOut {
 public:
  // The filer is borrowed, not owned, and must outlive this object. The version is taken once, so
  // every test in a method that uses one HeaderOut sees the same number.
  HeaderOut(QVDbDxfFiler* filer, int version) : m_filer(filer), m_version(version) {}

  // Strictly greater, so the last number of a release still counts as that release. With
  // kLastAC1015 = 23, version 23 gives false and version 24, the first of AC1018, gives true.
  bool after(int last) const { return m_version > last; }
  int version() const { return m_version; }

  // The header keeps many flags and counts in wider types, and the cast narrows them to 16 bits
  // without a range check. A variable that can go beyond -32768 to 32767 needs i32 or i64 and a
  // group code of that width.
  void i16(const wchar_t* name, int code, int value) {
    start(name);
    m_filer->WriteInt16(code, static_cast<short>(value));
  }
  void i32(const wchar_t* name, int code, int value) {
    start(name);
    m_filer->WriteInt32(code, value);
  }
  void i64(const wchar_t* name, int code, long value) {
    start(name);
    m_filer->WriteInt64(code, value);
  }
  // The cast keeps 8 bits, so the value has to lie between -128 and 127. The callers pair this
  // with group 280.
  void i8(const wchar_t* name, int code, int value) {
    start(name);
    m_filer->WriteInt8(code, static_cast<signed char>(value));
  }
  void boolean(const wchar_t* name, int code, bool value) {
    start(name);
    m_filer->WriteBool(code, value);
  }
  // Callers give digits only where the default precision does not suit the value, as for dates and
  // timers.
  void real(const wchar_t* name, int code, double value, int digits = QVDbDxfFiler::kDefaultPrecision) {
    start(name);
    m_filer->WriteDouble(code, value, digits);
  }
  // Goes through WriteAngle instead of WriteDouble, which leaves the treatment of the angle's unit
  // to the filer.
  void angle(const wchar_t* name, int code, double value) {
    start(name);
    m_filer->WriteAngle(code, value);
  }
  // The group code is not a parameter: a DXF point starts at group 10, and its other coordinates
  // follow under the codes derived from it, 20 for y and 30 for z.
  void point2(const wchar_t* name, const QVGePoint2d& value) {
    start(name);
    m_filer->WritePoint2d(10, value);
  }
  void point3(const wchar_t* name, const QVGePoint3d& value, int digits = QVDbDxfFiler::kDefaultPrecision) {
    start(name);
    m_filer->WritePoint3d(10, value, digits);
  }
  // Lets a direction be written just like a point. Digits have no default here, so a caller with a
  // vector must choose the precision.
  void point3(const wchar_t* name, const QVGeVector3d& value, int digits) {
    point3(name, QVGePoint3d(value.x, value.y, value.z), digits);
  }
  // Takes a bare handle value that need not belong to an object, which is what $HANDSEED needs.
  // For a reference to an object use id.
  void handle(const wchar_t* name, int code, const QVDbHandle& value) {
    start(name);
    m_filer->WriteHandle(code, value);
  }
  void id(const wchar_t* name, int code, const QVDbObjectId& value) {
    start(name);
    m_filer->WriteObjectId(code, value);
  }
  void text(const wchar_t* name, int code, const QVDB::String& value) {
    start(name);
    m_filer->WriteString(code, value);
  }
  // For names of records and the like, which go through the filer's WriteName; free text goes
  // through WriteString in text. Callers choose between the two by what the value is, not by its
  // group code.
  void symbol(const wchar_t* name, int code, const QVDB::String& value) {
    start(name);
    m_filer->WriteName(code, value);
  }
  // The record's name, or `fallback` when it has none to give.
  void symbol(const wchar_t* name, int code, const QVDbObjectId& record, const QVDB::String& fallback) {
    // An empty name is the sign that the record gave none. The fallback keeps the variable from
    // going out with an empty value; callers with no sensible fallback use the overload above and
    // accept an empty name.
    QVDB::String value = QVSymbolUtilities::getSymbolName(record);
    symbol(name, code, value.isEmpty() ? fallback : value);
  }

 private:
  // Every writer above calls this first, since a reader takes the groups after a group 9 as the
  // value of the variable it names. Leaving out a variable therefore means skipping the whole
  // call, never just its value.
  void start(const wchar_t* name) { m_filer->WriteString(9, QVDB::String(name)); }

  QVDbDxfFiler* m_filer;
  int m_version;
};

// Compares character by character in upper case, so "ByLayer" and "BYLAYER" are equal.
bool equalsNoCase(const QVDB::String& a, const wchar_t* b) {
  unsigned long i = 0;
  // Stops at the end of the shorter string, so neither is read past its end.
  for (; i < a.length() && b[i] != 0; ++i)
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i])))
      return false;
  // Both strings must have ended at the same place: "BYLAYER2" runs through the loop without a
  // difference but still has a character left, so it is not equal to "BYLAYER". An empty string
  // equals only an empty one.
  return i == a.length() && b[i] == 0;
}

}  // namespace

// The five parts append to the same filer, so the order of the calls is the order of the variables
// in the file. Each part fetches the header and the version again and keeps nothing for the next;
// a new variable belongs in the part that covers its position.
void QVDbDxfWriter::writeHeader() {
  beginSection(L"HEADER");
  writeHeaderDrawing();
  writeHeaderDimensions();
  writeHeaderSettings();
  writeHeaderCoordinates();
  writeHeaderLater();
  endSection();
}

// From $ACADVER to $DISPSILH.
void QVDbDxfWriter::writeHeaderDrawing() {
  // The implementation object is kept here, and not just its header, because the maintenance
  // release is asked of it below.
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(m_pDb);
  const QVDbDatabaseHeader& h = db->header();
  HeaderOut out(m_pFiler, m_pFiler->DwgVersion());
  // The version comes from the filer, not from the database, so the text names the format being
  // written even when the drawing was loaded from another one.
  out.text(L"$ACADVER", 1, QVDB::String(QVDB::GetFileFormatVersionAsString(
                               static_cast<QVDB::AcDbDwgVersion>(out.version()))));
  // A DXF file carries the release a DWG file of its version would: the
  // drawing's release of another version is not the file's.
  const int maintenance = db->maintenanceReleaseFor(static_cast<QVDB::AcDbDwgVersion>(out.version()));
  // The group changes with the version: numbers 21 to 31 write a 16-bit group 70, numbers from 32
  // on a 32-bit group 90, and lower numbers write no such variable. The lower bound is inclusive,
  // unlike the tests made with after().
  if (out.version() >= kLastAC1014 && !out.after(kLastAC1027))
    out.i16(L"$ACADMAINTVER", 70, maintenance);
  else if (out.after(kLastAC1027))
    out.i32(L"$ACADMAINTVER", 90, maintenance);
  // AC1027 and later only. The value is a 64-bit set, hence group 160.
  if (out.after(kLastAC1024))
    out.i64(L"$REQUIREDVERSIONS", 160, static_cast<long>(h.m_REQUIREDVERSIONS));
  out.point3(L"$INSBASE", h.m_INSBASE);
  out.point3(L"$EXTMIN", h.m_EXTMIN);
  out.point3(L"$EXTMAX", h.m_EXTMAX);
  out.point2(L"$LIMMIN", h.m_LIMMIN);
  out.point2(L"$LIMMAX", h.m_LIMMAX);
  out.i16(L"$ORTHOMODE", 70, h.m_ORTHOMODE);
  out.i16(L"$REGENMODE", 70, h.m_REGENMODE);
  out.i16(L"$FILLMODE", 70, h.m_FILLMODE);
  out.i16(L"$QTEXTMODE", 70, h.m_QTEXTMODE);
  out.i16(L"$MIRRTEXT", 70, h.m_MIRRTEXT);
  out.real(L"$LTSCALE", 40, h.m_LTSCALE);
  out.i16(L"$ATTMODE", 70, h.m_ATTMODE);
  out.real(L"$TEXTSIZE", 40, h.m_TEXTSIZE);
  out.real(L"$TRACEWID", 40, h.m_TRACEWID);
  // The current text style and layer are stored as record ids but written as names. If the id
  // leads to no name, the standard style or layer zero stands in, so a reader still finds a name
  // it can resolve.
  out.symbol(L"$TEXTSTYLE", 7, h.m_TEXTSTYLE, QVSymbolUtilities::textStyleStandardName());
  out.symbol(L"$CLAYER", 8, h.m_CLAYER, QVSymbolUtilities::layerZeroName());
  // The name is sought in three steps: the record the header points to, then the ByLayer record of
  // the linetype table, then the built-in ByLayer name. Each step runs only if the one before left
  // the name empty.
  QVDB::String linetype = QVSymbolUtilities::getSymbolName(h.m_CELTYPE);
  // The ByLayer record is looked up only in a linetype table there is.
  if (linetype.isEmpty() && h.m_LinetypeTableId.openObject() != nullptr)
    linetype = QVSymbolUtilities::getSymbolName(m_pDb->getLinetypeByLayerId());
  // Reached with an empty name when there is no linetype table or its ByLayer record has no name
  // either.
  if (linetype.isEmpty())
    linetype = QVSymbolUtilities::linetypeByLayerName();
  // Up to AC1014 the name is written in capitals, whatever spelling the record uses: "ByLayer"
  // becomes "BYLAYER". Other linetype names keep their own spelling, and later versions keep this
  // one too.
  if (!out.after(kLastAC1014) && equalsNoCase(linetype, L"BYLAYER"))
    linetype = L"BYLAYER";
  out.symbol(L"$CELTYPE", 6, linetype);
  // Only the color index is written, so a color that is more than an index is reduced to what
  // colorIndex gives for it.
  out.i16(L"$CECOLOR", 62, h.m_CECOLOR.colorIndex());
  out.real(L"$CELTSCALE", 40, h.m_CELTSCALE);
  out.i16(L"$DISPSILH", 70, h.m_DISPSILH);
}

// The dimension variables, $DIMSCALE to $DIMTXTDIRECTION.
void QVDbDxfWriter::writeHeaderDimensions() {
  const QVDbDatabaseHeader& h = QVDbDatabaseImpl::getImpl(m_pDb)->header();
  HeaderOut out(m_pFiler, m_pFiler->DwgVersion());
  out.real(L"$DIMSCALE", 40, h.m_DIMSCALE);
  out.real(L"$DIMASZ", 40, h.m_DIMASZ);
  out.real(L"$DIMEXO", 40, h.m_DIMEXO);
  out.real(L"$DIMDLI", 40, h.m_DIMDLI);
  out.real(L"$DIMRND", 40, h.m_DIMRND);
  out.real(L"$DIMDLE", 40, h.m_DIMDLE);
  out.real(L"$DIMEXE", 40, h.m_DIMEXE);
  out.real(L"$DIMTP", 40, h.m_DIMTP);
  out.real(L"$DIMTM", 40, h.m_DIMTM);
  out.real(L"$DIMTXT", 40, h.m_DIMTXT);
  out.real(L"$DIMCEN", 40, h.m_DIMCEN);
  out.real(L"$DIMTSZ", 40, h.m_DIMTSZ);
  out.i16(L"$DIMTOL", 70, h.m_DIMTOL);
  out.i16(L"$DIMLIM", 70, h.m_DIMLIM);
  out.i16(L"$DIMTIH", 70, h.m_DIMTIH);
  out.i16(L"$DIMTOH", 70, h.m_DIMTOH);
  out.i16(L"$DIMSE1", 70, h.m_DIMSE1);
  out.i16(L"$DIMSE2", 70, h.m_DIMSE2);
  out.i16(L"$DIMTAD", 70, h.m_DIMTAD);
  out.i16(L"$DIMZIN", 70, h.m_DIMZIN);
  // Arrowheads go out as block names. Both the block id and the name kept beside it are handed
  // over, and arrowName settles which text results; $DIMBLK1 and $DIMBLK2 work the same way.
  out.text(L"$DIMBLK", 1, QVDimUtil::arrowName(h.m_DIMBLK, h.m_DIMBLKName));
  out.i16(L"$DIMASO", 70, h.m_DIMASO);
  out.i16(L"$DIMSHO", 70, h.m_DIMSHO);
  out.text(L"$DIMPOST", 1, h.m_DIMPOST);
  out.text(L"$DIMAPOST", 1, h.m_DIMAPOST);
  out.i16(L"$DIMALT", 70, h.m_DIMALT);
  out.i16(L"$DIMALTD", 70, h.m_DIMALTD);
  out.real(L"$DIMALTF", 40, h.m_DIMALTF);
  out.real(L"$DIMLFAC", 40, h.m_DIMLFAC);
  out.i16(L"$DIMTOFL", 70, h.m_DIMTOFL);
  out.real(L"$DIMTVP", 40, h.m_DIMTVP);
  out.i16(L"$DIMTIX", 70, h.m_DIMTIX);
  out.i16(L"$DIMSOXD", 70, h.m_DIMSOXD);
  out.i16(L"$DIMSAH", 70, h.m_DIMSAH);
  out.text(L"$DIMBLK1", 1, QVDimUtil::arrowName(h.m_DIMBLK1, h.m_DIMBLK1Name));
  out.text(L"$DIMBLK2", 1, QVDimUtil::arrowName(h.m_DIMBLK2, h.m_DIMBLK2Name));
  // The standard dimension style has a name that depends on the measurement system, so the
  // fallback is chosen by m_MEASUREMENT, the value later written as $MEASUREMENT.
  out.symbol(L"$DIMSTYLE", 2, h.m_DIMSTYLE, QVSymbolUtilities::dimStyleStandardName(h.m_MEASUREMENT));
  // The dimension colors are indexes in group 70, not in the color group 62 that $CECOLOR uses.
  out.i16(L"$DIMCLRD", 70, h.m_DIMCLRD.colorIndex());
  out.i16(L"$DIMCLRE", 70, h.m_DIMCLRE.colorIndex());
  out.i16(L"$DIMCLRT", 70, h.m_DIMCLRT.colorIndex());
  out.real(L"$DIMTFAC", 40, h.m_DIMTFAC);
  out.real(L"$DIMGAP", 40, h.m_DIMGAP);
  out.i16(L"$DIMJUST", 70, h.m_DIMJUST);
  out.i16(L"$DIMSD1", 70, h.m_DIMSD1);
  out.i16(L"$DIMSD2", 70, h.m_DIMSD2);
  out.i16(L"$DIMTOLJ", 70, h.m_DIMTOLJ);
  out.i16(L"$DIMTZIN", 70, h.m_DIMTZIN);
  out.i16(L"$DIMALTZ", 70, h.m_DIMALTZ);
  out.i16(L"$DIMALTTZ", 70, h.m_DIMALTTZ);
  out.i16(L"$DIMUPT", 70, h.m_DIMUPT);
  out.i16(L"$DIMDEC", 70, h.m_DIMDEC);
  out.i16(L"$DIMTDEC", 70, h.m_DIMTDEC);
  out.i16(L"$DIMALTU", 70, h.m_DIMALTU);
  out.i16(L"$DIMALTTD", 70, h.m_DIMALTTD);
  out.symbol(L"$DIMTXSTY", 7, h.m_DIMTXSTY, QVSymbolUtilities::textStyleStandardName());
  out.i16(L"$DIMAUNIT", 70, h.m_DIMAUNIT);
  // The blocks from here on build on each other: version 21 ends with $DIMAUNIT, version 23 adds
  // this block, version 27 also the next, and version 29 also $DIMTXTDIRECTION.
  if (out.after(kLastAC1014)) {
    out.i16(L"$DIMADEC", 70, h.m_DIMADEC);
    out.real(L"$DIMALTRND", 40, h.m_DIMALTRND);
    out.i16(L"$DIMAZIN", 70, h.m_DIMAZIN);
    out.i16(L"$DIMDSEP", 70, h.m_DIMDSEP);
    out.i16(L"$DIMATFIT", 70, h.m_DIMATFIT);
    out.i16(L"$DIMFRAC", 70, h.m_DIMFRAC);
    out.text(L"$DIMLDRBLK", 1, QVDimUtil::arrowName(h.m_DIMLDRBLK, QVDB::String()));
    out.i16(L"$DIMLUNIT", 70, h.m_DIMLUNIT);
    out.i16(L"$DIMLWD", 70, h.m_DIMLWD);
    out.i16(L"$DIMLWE", 70, h.m_DIMLWE);
    out.i16(L"$DIMTMOVE", 70, h.m_DIMTMOVE);
  }
  if (out.after(kLastAC1018)) {
    out.real(L"$DIMFXL", 40, h.m_DIMFXL);
    out.i16(L"$DIMFXLON", 70, h.m_DIMFXLON);
    out.real(L"$DIMJOGANG", 40, h.m_DIMJOGANG);
    out.i16(L"$DIMTFILL", 70, h.m_DIMTFILL);
    out.i16(L"$DIMTFILLCLR", 70, h.m_DIMTFILLCLR.colorIndex());
    out.i16(L"$DIMARCSYM", 70, h.m_DIMARCSYM);
    // These three linetypes have no fallback: without a name the variable is still written, with
    // an empty value. Putting ByLayer in its place would turn an unset linetype into a set one.
    out.symbol(L"$DIMLTYPE", 6, QVSymbolUtilities::getSymbolName(h.m_DIMLTYPE));
    out.symbol(L"$DIMLTEX1", 6, QVSymbolUtilities::getSymbolName(h.m_DIMLTEX1));
    out.symbol(L"$DIMLTEX2", 6, QVSymbolUtilities::getSymbolName(h.m_DIMLTEX2));
  }
  if (out.after(kLastAC1021))
    out.i16(L"$DIMTXTDIRECTION", 70, h.m_DIMTXTDIRECTION);
}

// Units, drawing aids, dates and the handle seed: $LUNITS to $SURFV.
void QVDbDxfWriter::writeHeaderSettings() {
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(m_pDb);
  const QVDbDatabaseHeader& h = db->header();
  HeaderOut out(m_pFiler, m_pFiler->DwgVersion());
  out.i16(L"$LUNITS", 70, h.m_LUNITS);
  out.i16(L"$LUPREC", 70, h.m_LUPREC);
  out.real(L"$SKETCHINC", 40, h.m_SKETCHINC);
  out.real(L"$FILLETRAD", 40, h.m_FILLETRAD);
  out.i16(L"$AUNITS", 70, h.m_AUNITS);
  out.i16(L"$AUPREC", 70, h.m_AUPREC);
  out.text(L"$MENU", 1, h.m_MENU);
  out.real(L"$ELEVATION", 40, h.m_ELEVATION);
  out.real(L"$PELEVATION", 40, h.m_PELEVATION);
  out.real(L"$THICKNESS", 40, h.m_THICKNESS);
  out.i16(L"$LIMCHECK", 70, h.m_LIMCHECK);
  out.real(L"$CHAMFERA", 40, h.m_CHAMFERA);
  out.real(L"$CHAMFERB", 40, h.m_CHAMFERB);
  out.real(L"$CHAMFERC", 40, h.m_CHAMFERC);
  out.real(L"$CHAMFERD", 40, h.m_CHAMFERD);
  out.i16(L"$SKPOLY", 70, h.m_SKPOLY);
  if (out.after(kLastAC1014)) {
    out.real(L"$TDUCREATE", 40, h.m_TDCREATE.julianFraction(), kDateDigits);
    out.real(L"$TDUUPDATE", 40, h.m_TDUPDATE.julianFraction(), kDateDigits);
  }
  // The two timers are written for every version, unlike the dates above. They are spans of time,
  // given in days and fractions of a day.
  out.real(L"$TDINDWG", 40, h.m_TDINDWG.julianFraction(), kTimerDigits);
  out.real(L"$TDUSRTIMER", 40, h.m_TDUSRTIMER.julianFraction(), kTimerDigits);
  out.i16(L"$USRTIMER", 70, h.m_USRTIMER);
  out.angle(L"$ANGBASE", 50, h.m_ANGBASE);
  out.i16(L"$ANGDIR", 70, h.m_ANGDIR);
  out.i16(L"$PDMODE", 70, h.m_PDMODE);
  out.real(L"$PDSIZE", 40, h.m_PDSIZE);
  out.real(L"$PLINEWID", 40, h.m_PLINEWID);
  out.i16(L"$SPLFRAME", 70, h.m_SPLFRAME);
  out.i16(L"$SPLINETYPE", 70, h.m_SPLINETYPE);
  out.i16(L"$SPLINESEGS", 70, h.m_SPLINESEGS);
  // Only versions up to AC1014 have this switch. It is a constant 1 and not a header value,
  // because the handle seed is written in any case.
  if (!out.after(kLastAC1014))
    out.i16(L"$HANDLING", 70, 1);
  // Above every handle the file holds, however the seed was kept.
  const std::uint64_t next = static_cast<std::uint64_t>(db->handleTree()->nextHandle()) + kHandseedMargin;
  const std::uint64_t seed = static_cast<std::uint64_t>(h.m_HANDSEED);
  // The larger of the two wins, so a stored seed is never lowered. With a next handle of 500 the
  // floor is 600: a stored seed of 550 gives 600, a stored seed of 700 stays 700. A seed at or
  // below a used handle would let a reader give the same handle out twice.
  out.handle(L"$HANDSEED", 5, QVDbHandle(seed > next ? seed : next));
  out.i16(L"$SURFTAB1", 70, h.m_SURFTAB1);
  out.i16(L"$SURFTAB2", 70, h.m_SURFTAB2);
  out.i16(L"$SURFTYPE", 70, h.m_SURFTYPE);
  out.i16(L"$SURFU", 70, h.m_SURFU);
  out.i16(L"$SURFV", 70, h.m_SURFV);
}

// The coordinate systems of model and paper space, and the paper space's
// base point, extents and limits: $UCSBASE to $PLIMMAX.
void QVDbDxfWriter::writeHeaderCoordinates() {
  const QVDbDatabaseHeader& h = QVDbDatabaseImpl::getImpl(m_pDb)->header();
  HeaderOut out(m_pFiler, m_pFiler->DwgVersion());
  // This is a test of the version, not of the drawing: AC1015 and later have the base system, the
  // orthographic reference and the six per-view origins. Older files get just the name, origin and
  // axes.
  const bool orthographic = out.after(kLastAC1014);
  // A coordinate system without a name gives an empty string, and the variable is written with it.
  // No fallback is used, as a current system need not be a named one.
  const auto name = [](const QVDbObjectId& id) { return QVSymbolUtilities::getSymbolName(id); };
  if (orthographic)
    out.symbol(L"$UCSBASE", 2, name(h.m_UCSBASE));
  out.symbol(L"$UCSNAME", 2, name(h.m_UCSNAME));
  out.point3(L"$UCSORG", h.m_UCSORG, kUcsDigits);
  out.point3(L"$UCSXDIR", h.m_UCSXDIR, kUcsDigits);
  out.point3(L"$UCSYDIR", h.m_UCSYDIR, kUcsDigits);
  if (orthographic) {
    out.symbol(L"$UCSORTHOREF", 2, name(h.m_UCSORTHOREF));
    out.i16(L"$UCSORTHOVIEW", 70, h.m_UCSORTHOVIEW);
    out.point3(L"$UCSORGTOP", h.m_UCSORGTOP, kUcsDigits);
    out.point3(L"$UCSORGBOTTOM", h.m_UCSORGBOTTOM, kUcsDigits);
    out.point3(L"$UCSORGLEFT", h.m_UCSORGLEFT, kUcsDigits);
    out.point3(L"$UCSORGRIGHT", h.m_UCSORGRIGHT, kUcsDigits);
    out.point3(L"$UCSORGFRONT", h.m_UCSORGFRONT, kUcsDigits);
    out.point3(L"$UCSORGBACK", h.m_UCSORGBACK, kUcsDigits);
    out.symbol(L"$PUCSBASE", 2, name(h.m_PUCSBASE));
  }
  out.symbol(L"$PUCSNAME", 2, name(h.m_PUCSNAME));
  out.point3(L"$PUCSORG", h.m_PUCSORG, kUcsDigits);
  out.point3(L"$PUCSXDIR", h.m_PUCSXDIR, kUcsDigits);
  out.point3(L"$PUCSYDIR", h.m_PUCSYDIR, kUcsDigits);
  // Repeats the model space block for paper space, in the same order; a change to one block
  // usually has to be made in the other.
  if (orthographic) {
    out.symbol(L"$PUCSORTHOREF", 2, name(h.m_PUCSORTHOREF));
    out.i16(L"$PUCSORTHOVIEW", 70, h.m_PUCSORTHOVIEW);
    out.point3(L"$PUCSORGTOP", h.m_PUCSORGTOP, kUcsDigits);
    out.point3(L"$PUCSORGBOTTOM", h.m_PUCSORGBOTTOM, kUcsDigits);
    out.point3(L"$PUCSORGLEFT", h.m_PUCSORGLEFT, kUcsDigits);
    out.point3(L"$PUCSORGRIGHT", h.m_PUCSORGRIGHT, kUcsDigits);
    out.point3(L"$PUCSORGFRONT", h.m_PUCSORGFRONT, kUcsDigits);
    out.point3(L"$PUCSORGBACK", h.m_PUCSORGBACK, kUcsDigits);
  }
  out.i16(L"$USERI1", 70, h.m_USERI1);
  out.i16(L"$USERI2", 70, h.m_USERI2);
  out.i16(L"$USERI3", 70, h.m_USERI3);
  out.i16(L"$USERI4", 70, h.m_USERI4);
  out.i16(L"$USERI5", 70, h.m_USERI5);
  out.real(L"$USERR1", 40, h.m_USERR1);
  out.real(L"$USERR2", 40, h.m_USERR2);
  out.real(L"$USERR3", 40, h.m_USERR3);
  out.real(L"$USERR4", 40, h.m_USERR4);
  out.real(L"$USERR5", 40, h.m_USERR5);
  out.i16(L"$WORLDVIEW", 70, h.m_WORLDVIEW);
  out.i16(L"$SHADEDGE", 70, h.m_SHADEDGE);
  out.i16(L"$SHADEDIF", 70, h.m_SHADEDIF);
  out.i16(L"$TILEMODE", 70, h.m_TILEMODE);
  out.i16(L"$MAXACTVP", 70, h.m_MAXACTVP);
  out.point3(L"$PINSBASE", h.m_PINSBASE);
  out.i16(L"$PLIMCHECK", 70, h.m_PLIMCHECK);
  out.point3(L"$PEXTMIN", h.m_PEXTMIN);
  out.point3(L"$PEXTMAX", h.m_PEXTMAX);
  out.point2(L"$PLIMMIN", h.m_PLIMMIN);
  out.point2(L"$PLIMMAX", h.m_PLIMMAX);
}

// $UNITMODE to the end: the variables of the later releases.
void QVDbDxfWriter::writeHeaderLater() {
  const QVDbDatabaseHeader& h = QVDbDatabaseImpl::getImpl(m_pDb)->header();
  HeaderOut out(m_pFiler, m_pFiler->DwgVersion());
  out.i16(L"$UNITMODE", 70, h.m_UNITMODE);
  out.i16(L"$VISRETAIN", 70, h.m_VISRETAIN);
  out.i16(L"$PLINEGEN", 70, h.m_PLINEGEN);
  out.i16(L"$PSLTSCALE", 70, h.m_PSLTSCALE);
  out.i16(L"$TREEDEPTH", 70, h.m_TREEDEPTH);
  // The key of the style in the multiline-style dictionary; the dictionary
  // is not made here, so that writing adds no object.
  QVDB::String mlineStyle;
  // Opened for reading only. When there is no dictionary the name stays empty and $CMLSTYLE is
  // still written below, so the sequence of variables does not depend on it.
  if (auto* styles = h.m_MLineStyleDictionaryId.openObject<QVDbDictionary>(QVDB::kForRead))
    mlineStyle = styles->nameAt(h.m_CMLSTYLE);
  out.symbol(L"$CMLSTYLE", 2, mlineStyle);
  out.i16(L"$CMLJUST", 70, h.m_CMLJUST);
  out.real(L"$CMLSCALE", 40, h.m_CMLSCALE);
  out.i16(L"$PROXYGRAPHICS", 70, h.m_PROXYGRAPHICS);
  out.i16(L"$MEASUREMENT", 70, h.m_MEASUREMENT);
  if (out.after(kLastAC1014)) {
    out.i16(L"$CELWEIGHT", 370, h.m_CELWEIGHT);
    out.i8(L"$ENDCAPS", 280, h.m_ENDCAPS);
    out.i8(L"$JOINSTYLE", 280, h.m_JOINSTYLE);
    out.boolean(L"$LWDISPLAY", 290, h.m_LWDISPLAY);
    out.i16(L"$INSUNITS", 70, h.m_INSUNITS);
    out.text(L"$HYPERLINKBASE", 1, h.m_HYPERLINKBASE);
    out.text(L"$STYLESHEET", 1, h.m_STYLESHEET);
    out.boolean(L"$XEDIT", 290, h.m_XEDIT);
    out.i16(L"$CEPSNTYPE", 380, h.m_CEPSNTYPE);
    // The id has a meaning only for type 3 and only when it is set. In all other cases the
    // variable is left out whole, name included, while $CEPSNTYPE above is always there for these
    // versions.
    if (h.m_CEPSNTYPE == kPlotStyleById && !h.m_CEPSNID.isNull())
      out.id(L"$CEPSNID", 390, h.m_CEPSNID);
    out.boolean(L"$PSTYLEMODE", 290, h.m_PSTYLEMODE);
    // The two GUIDs are strings, but they go out through WriteName with group 2 and not as free
    // text.
    out.symbol(L"$FINGERPRINTGUID", 2, h.m_FINGERPRINTGUID);
    out.symbol(L"$VERSIONGUID", 2, h.m_VERSIONGUID);
    out.boolean(L"$EXTNAMES", 290, h.m_EXTNAMES);
    out.real(L"$PSVPSCALE", 40, h.m_PSVPSCALE);
    out.boolean(L"$OLESTARTUP", 290, h.m_OLESTARTUP);
  }
  if (out.after(kLastAC1015)) {
    out.i8(L"$SORTENTS", 280, h.m_SORTENTS);
    out.i8(L"$INDEXCTL", 280, h.m_INDEXCTL);
    out.i8(L"$HIDETEXT", 280, h.m_HIDETEXT);
    // AC1024 and later store a number, earlier versions a yes or no. A value of 2 is written as 2
    // in group 280 for version 29, but as false in group 290 for version 27, where only 1 counts
    // as true.
    if (out.after(kLastAC1021))
      out.i8(L"$XCLIPFRAME", 280, h.m_XCLIPFRAME);
    else
      out.boolean(L"$XCLIPFRAME", 290, h.m_XCLIPFRAME == 1);
    out.i8(L"$HALOGAP", 280, h.m_HALOGAP);
    out.i16(L"$OBSCOLOR", 70, h.m_OBSCUREDCOLOR);
    out.i8(L"$OBSLTYPE", 280, h.m_OBSCUREDLTYPE);
    out.i8(L"$INTERSECTIONDISPLAY", 280, h.m_INTERSECTIONDISPLAY);
    out.i16(L"$INTERSECTIONCOLOR", 70, h.m_INTERSECTIONCOLOR);
    out.i8(L"$DIMASSOC", 280, h.m_DIMASSOC);
    out.text(L"$PROJECTNAME", 1, h.m_PROJECTNAME);
  }
  // Everything below is for AC1021 and later. A variable that older versions also need must be
  // placed above this return.
  if (!out.after(kLastAC1018))
    return;
  out.boolean(L"$CAMERADISPLAY", 290, h.m_CAMERADISPLAY);
  out.real(L"$LENSLENGTH", 40, h.m_LENSLENGTH);
  out.real(L"$CAMERAHEIGHT", 40, h.m_CAMERAHEIGHT);
  out.real(L"$STEPSPERSEC", 40, h.m_STEPSPERSEC);
  out.real(L"$STEPSIZE", 40, h.m_STEPSIZE);
  out.real(L"$3DDWFPREC", 40, h.m_3DDWFPREC);
  out.real(L"$PSOLWIDTH", 40, h.m_PSOLWIDTH);
  out.real(L"$PSOLHEIGHT", 40, h.m_PSOLHEIGHT);
  out.real(L"$LOFTANG1", 40, h.m_LOFTANG1);
  out.real(L"$LOFTANG2", 40, h.m_LOFTANG2);
  out.real(L"$LOFTMAG1", 40, h.m_LOFTMAG1);
  out.real(L"$LOFTMAG2", 40, h.m_LOFTMAG2);
  out.i16(L"$LOFTPARAM", 70, h.m_LOFTPARAM);
  out.i8(L"$LOFTNORMALS", 280, h.m_LOFTNORMALS);
  out.real(L"$LATITUDE", 40, h.m_LATITUDE);
  out.real(L"$LONGITUDE", 40, h.m_LONGITUDE);
  out.real(L"$NORTHDIRECTION", 40, h.m_NORTHDIRECTION);
  out.i16(L"$TIMEZONE", 70, h.m_TIMEZONE);
  out.i8(L"$LIGHTGLYPHDISPLAY", 280, h.m_LIGHTGLYPHDISPLAY);
  out.i8(L"$TILEMODELIGHTSYNCH", 280, h.m_TILEMODELIGHTSYNCH);
  // An unset material is left out whole instead of being written as a null reference. The three
  // visual style ids below follow the same rule, so a reader has to cope with their absence.
  if (!h.m_CMATERIAL.isNull())
    out.id(L"$CMATERIAL", 347, h.m_CMATERIAL);
  out.i8(L"$SOLIDHIST", 280, h.m_SOLIDHIST);
  out.i8(L"$SHOWHIST", 280, h.m_SHOWHIST);
  out.i8(L"$DWFFRAME", 280, h.m_DWFFRAME);
  out.i8(L"$DGNFRAME", 280, h.m_DGNFRAME);
  out.boolean(L"$REALWORLDSCALE", 290, h.m_REALWORLDSCALE);
  out.i16(L"$INTERFERECOLOR", 62, h.m_INTERFERECOLOR.colorIndex());
  if (!h.m_INTERFEREOBJVS.isNull())
    out.id(L"$INTERFEREOBJVS", 345, h.m_INTERFEREOBJVS);
  if (!h.m_INTERFEREVPVS.isNull())
    out.id(L"$INTERFEREVPVS", 346, h.m_INTERFEREVPVS);
  if (!h.m_DRAGVS.isNull())
    out.id(L"$DRAGVS", 349, h.m_DRAGVS);
  out.i8(L"$CSHADOW", 280, h.m_CSHADOW);
  out.real(L"$SHADOWPLANELOCATION", 40, h.m_SHADOWPLANELOCATION);
}
