// The DWG header section: the fields each version carries, in their order,
// with the values they take, through the recording filer and through the
// bit stream; the fields written as computed values; damaged sections.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;
using H = QVDbDatabaseHeader;
using Kind = DwgItem::Kind;

// Every version whose header differs from its neighbours', and the numbers
// between releases.
constexpr int kVersions[] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

// A value filed through its own filing (colours and dates).
constexpr Kind kOwnFiling = DwgItem::Bytes;

// Turns a bare handle into an object id of the database. The second argument asks for the id to be
// made when the handle is not known yet, so tests can reference objects that do not exist; such an
// id still counts as a handle in use, which the handle seed tests build on.
QVDbObjectId stubId(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  db.getAcDbObjectId(id, true, QVDbHandle(handle));
  return id;
}

// --- seeds: a value of each type that differs from field to field

template <class T>
void seedValue(T& value, QVDbDatabase&, int n) {
  // The flag changes in runs, not at each step: n = 1 and 2 give false, 3 to 5 true, 6 to 8 false.
  // Two neighbouring flags that change places can therefore go unnoticed, while a shift of the
  // whole row shows at the ends of the runs. The 64-bit branch multiplies a number above 32 bits,
  // so a value cut to 32 bits differs. Other integers stay within 1 to 120, which fits even a
  // signed byte.
  if constexpr (std::is_same_v<T, bool>)
    value = (n * 7 / 3) % 2 == 1;
  else if constexpr (std::is_same_v<T, std::int64_t>)
    value = 0x123456789LL * n;
  else
    value = static_cast<T>(n % 120 + 1);
}
// The fraction is exact in binary, so the value survives text and bit stream unrounded and can be
// compared for equality.
void seedValue(double& value, QVDbDatabase&, int n) { value = 1000.0 + n + 0.125; }
void seedValue(QVDB::String& value, QVDbDatabase&, int n) { value = QVDB::String((L"v" + std::to_wstring(n)).c_str()); }
void seedValue(QVGePoint2d& value, QVDbDatabase&, int n) { value.set(n, n + 0.5); }
void seedValue(QVGePoint3d& value, QVDbDatabase&, int n) { value.set(n, n + 0.5, n + 0.25); }
void seedValue(QVGeVector3d& value, QVDbDatabase&, int n) { value.set(n, n + 0.5, n + 0.25); }
// Indices run from 1 to 250, so a seed is neither 0 nor 256, the indices for by block and by
// layer.
void seedValue(QVCmColor& value, QVDbDatabase&, int n) { value.setColorIndex(static_cast<unsigned short>(n % 250 + 1)); }
void seedValue(QVDbDate& value, QVDbDatabase&, int n) { value.setJulianDate(2450000u + n, 1000u * n); }
// Handles start just above 0x100 and grow with n, far below the 0x5000 that seed() sets as the
// handle seed.
void seedId(QVDbObjectId& value, QVDbDatabase& db, int n) { value = stubId(db, 0x100 + n); }
void seedValue(QVDbObjectId& value, QVDbDatabase& db, int n) { seedId(value, db, n); }
// The pointer and ownership ids need overloads of their own. Without them the template above would
// match their exact type better than the QVDbObjectId overload and would try to make an id out of
// a small integer.
void seedValue(QVDbHardPointerId& value, QVDbDatabase& db, int n) { seedId(value, db, n); }
void seedValue(QVDbHardOwnershipId& value, QVDbDatabase& db, int n) { seedId(value, db, n); }

// --- what the filer is given for a value filed with an operation

template <class T>
void writeValue(RecordingDwgFiler& out, Kind kind, const T& value) {
  // Every integer type, flag and enum goes through 64 bits first and is then narrowed to the width
  // of the row. The same member can thus be expected as a byte in one version and as a short in
  // another, as DIMALTD is.
  const auto v = static_cast<std::int64_t>(value);
  switch (kind) {
    case DwgItem::Bool: out.WriteBool(v != 0); return;
    case DwgItem::Int8: out.WriteInt8(static_cast<signed char>(v)); return;
    case DwgItem::UInt8: out.WriteUInt8(static_cast<unsigned char>(v)); return;
    case DwgItem::Int16: out.WriteInt16(static_cast<short>(v)); return;
    case DwgItem::Int32: out.WriteInt32(static_cast<int>(v)); return;
    case DwgItem::Int64: out.WriteInt64(v); return;
    // Reached when a row of the list pairs an integer member with a kind that is no integer. That
    // is a mistake in the list, so it ends the test at once.
    default: throw std::logic_error("no such integer row");
  }
}
void writeValue(RecordingDwgFiler& out, Kind, const double& value) { out.WriteDouble(value); }
void writeValue(RecordingDwgFiler& out, Kind, const QVDB::String& value) { out.WriteString(value); }
void writeValue(RecordingDwgFiler& out, Kind, const QVGePoint2d& value) { out.WritePoint2d(value); }
void writeValue(RecordingDwgFiler& out, Kind, const QVGePoint3d& value) { out.WritePoint3d(value); }
// The list files directions such as UCSXDIR as Point3d items, so a vector is expected as the point
// with the same coordinates.
void writeValue(RecordingDwgFiler& out, Kind, const QVGeVector3d& value) {
  out.WritePoint3d(QVGePoint3d(value.x, value.y, value.z));
}
// Colours and dates are expected through their own dwgOut, which may file several items and may
// depend on the version. The recorder therefore needs its controller set before this runs. The
// list then checks the place and value of such a field, not the layout of its filing.
void writeValue(RecordingDwgFiler& out, Kind, const QVCmColor& value) { value.dwgOut(&out); }
void writeValue(RecordingDwgFiler& out, Kind, const QVDbDate& value) { value.dwgOut(&out); }
void writeId(RecordingDwgFiler& out, Kind kind, const QVDbObjectId& id) {
  // Any kind but HardOwnershipId falls to the hard pointer branch, whatever the type of the id
  // member. It is the row that decides how a reference is filed.
  if (kind == DwgItem::HardOwnershipId)
    out.WriteHardOwnershipId(id);
  else
    out.WriteHardPointerId(id);
}
void writeValue(RecordingDwgFiler& out, Kind kind, const QVDbObjectId& id) { writeId(out, kind, id); }
void writeValue(RecordingDwgFiler& out, Kind kind, const QVDbHardPointerId& id) { writeId(out, kind, id); }
void writeValue(RecordingDwgFiler& out, Kind kind, const QVDbHardOwnershipId& id) { writeId(out, kind, id); }
void writeValue(RecordingDwgFiler& out, Kind, const QVDbHandle& value) { out.WriteDbHandle(value); }

// One header member with its type erased, so that a row can hold members of different types in one
// vector. `seed` gives it a value made from a running number, `expect` files the current value
// into a recorder in a given kind; `name` is used in failure messages.
struct Field {
  std::string name;
  std::function<void(QVDbDatabase&, H&, int)> seed;
  std::function<void(RecordingDwgFiler&, Kind, const H&)> expect;
};

template <class T>
Field field(const char* name, T H::*member) {
  // Both closures keep the pointer to the member, not a header, so one list serves every database
  // of a test. T is known here, and with it the seedValue and writeValue overloads are chosen.
  return {name, [member](QVDbDatabase& db, H& h, int n) { seedValue(h.*member, db, n); },
          [member](RecordingDwgFiler& out, Kind kind, const H& h) { writeValue(out, kind, h.*member); }};
}
// The argument is pasted behind `m_`, so it may start with a digit: F(3DDWFPREC) gives
// H::m_3DDWFPREC.
#define F(name) field(#name, &H::m_##name)

using When = std::function<bool(int version, const H& h, bool fileFiler)>;
When all() {
  return [](int, const H&, bool) { return true; };
}
// The bound is included, as it is in from(). upTo(21) and from(22) together cover each version
// once, which is how the list describes a field that moves between the two layouts.
When upTo(int last) {
  return [last](int v, const H&, bool) { return v <= last; };
}
When from(int first) {
  return [first](int v, const H&, bool) { return v >= first; };
}

// One row of the section: plain values filed with one operation, or values
// the row computes (then `fields` are the ones a read of it sets).
struct Row {
  // Decides whether the row is part of a section. It gets the header as well as the version
  // because CEPSNID depends on another field's value, and the kind of filer because the handle
  // seed and vxtabId are filed for files alone.
  When when;
  Kind kind;
  // Filed one after the other in this order. Empty for constants that no member holds; such a row
  // takes part in the comparison of the written items but not in the one of the fields read back.
  std::vector<Field> fields;
  // Empty for plain rows, and that emptiness is what tells the two sorts apart in expectedLines()
  // and compareKind().
  std::function<void(RecordingDwgFiler&, const H&, int version)> computed;
};

// The last pair of braces leaves `computed` empty, so each field is filed on its own with `kind`.
Row plain(When when, Kind kind, std::vector<Field> fields) { return {std::move(when), kind, std::move(fields), {}}; }

// Constants the section carries with no member behind them. They are listed as doubles so that one
// signature serves every kind: {0, 10} with Int32 is cast back to two integers, {1.0} with Double
// is written as it is.
Row dropped(When when, Kind kind, std::vector<double> written) {
  return {std::move(when), kind, {}, [kind, written](RecordingDwgFiler& out, const H&, int) {
            for (double v : written) {
              if (kind == DwgItem::Double)
                out.WriteDouble(v);
              else
                writeValue(out, kind, static_cast<std::int64_t>(v));
            }
          }};
}

// The kind given here is not used for writing, since `write` chooses its own operations. It only
// fills the place in the row.
Row computed(When when, std::vector<Field> fields, std::function<void(RecordingDwgFiler&, const H&, int)> write) {
  return {std::move(when), DwgItem::Bytes, std::move(fields), std::move(write)};
}

// The header section as a list, independent of the code that files it.
std::vector<Row> headerRows() {
  using K = DwgItem;
  // The order of the rows is the order of the items in the section, so a new row belongs where its
  // value is filed, not next to related fields. A member may stand in two rows, as DIMTOL does for
  // the layouts up to 21 and from 22. It is then seeded twice and keeps the later value, which
  // both rows expect because expectations are taken after seeding.
  return {
      plain(from(30), K::Int64, {F(REQUIREDVERSIONS)}),
      plain(all(), K::Double, {F(unkdouble0), F(unkdouble1), F(unkdouble2), F(unkdouble3)}),
      plain(all(), K::String, {F(unkstring0), F(unkstring1), F(unkstring2), F(unkstring3)}),
      plain(all(), K::Int32, {F(unklong0), F(unklong1)}),
      plain(upTo(21), K::Int16, {F(unkshort0)}),
      plain(upTo(23), K::HardPointerId, {F(curvportentityId)}),
      plain(all(), K::Bool, {F(DIMASO), F(DIMSHO)}),
      dropped(upTo(21), K::Bool, {0}),
      plain(all(), K::Bool,
            {F(PLINEGEN), F(ORTHOMODE), F(REGENMODE), F(FILLMODE), F(QTEXTMODE), F(PSLTSCALE), F(LIMCHECK)}),
      dropped([](int v, const H&, bool) { return v <= 21 || v >= 24; }, K::Bool, {0}),
      plain(all(), K::Bool, {F(USRTIMER), F(SKPOLY), F(ANGDIR), F(SPLFRAME)}),
      dropped(upTo(21), K::Bool, {0, 0}),
      plain(all(), K::Bool, {F(MIRRTEXT), F(WORLDVIEW)}),
      dropped(upTo(21), K::Bool, {0}),
      plain(all(), K::Bool, {F(TILEMODE), F(PLIMCHECK), F(VISRETAIN)}),
      dropped(upTo(21), K::Bool, {0}),
      plain(all(), K::Bool, {F(DISPSILH), F(PELLIPSE)}),
      plain(all(), K::Int16, {F(PROXYGRAPHICS)}),
      dropped(upTo(21), K::Int16, {0}),
      plain(all(), K::Int16, {F(TREEDEPTH), F(LUNITS), F(LUPREC), F(AUNITS), F(AUPREC)}),
      dropped(upTo(21), K::Int16, {0}),
      plain(all(), K::Int16, {F(ATTMODE)}),
      dropped(upTo(21), K::Int16, {0}),
      plain(all(), K::Int16, {F(PDMODE)}),
      dropped(upTo(21), K::Int16, {0}),
      dropped(from(24), K::Int32, {0, 0, 0}),
      plain(all(), K::Int16,
            {F(USERI1), F(USERI2), F(USERI3), F(USERI4), F(USERI5), F(SPLINESEGS), F(SURFU), F(SURFV), F(SURFTYPE),
             F(SURFTAB1), F(SURFTAB2), F(SPLINETYPE), F(SHADEDGE), F(SHADEDIF), F(UNITMODE), F(MAXACTVP),
             F(ISOLINES), F(CMLJUST), F(TEXTQLTY)}),
      plain(all(), K::Double,
            {F(LTSCALE), F(TEXTSIZE), F(TRACEWID), F(SKETCHINC), F(FILLETRAD), F(THICKNESS), F(ANGBASE), F(PDSIZE),
             F(PLINEWID), F(USERR1), F(USERR2), F(USERR3), F(USERR4), F(USERR5), F(CHAMFERA), F(CHAMFERB),
             F(CHAMFERC), F(CHAMFERD), F(FACETRES), F(CMLSCALE), F(CELTSCALE)}),
      plain(all(), K::String, {F(MENU)}),
      plain(all(), kOwnFiling, {F(TDCREATE), F(TDUPDATE)}),
      dropped(from(24), K::Int32, {0, 0, 0}),
      plain(all(), kOwnFiling, {F(TDINDWG), F(TDUSRTIMER)}),
      plain(all(), kOwnFiling, {F(CECOLOR)}),
      // The seed lies above every handle in use.
      plain([](int, const H&, bool file) { return file; }, K::Handle, {F(HANDSEED)}),
      plain(all(), K::HardPointerId, {F(CLAYER), F(TEXTSTYLE), F(CELTYPE)}),
      plain(from(26), K::HardPointerId, {F(CMATERIAL)}),
      plain(all(), K::HardPointerId, {F(DIMSTYLE), F(CMLSTYLE)}),
      plain(from(22), K::Double, {F(PSVPSCALE)}),
      plain(all(), K::Point3d, {F(PINSBASE), F(PEXTMIN), F(PEXTMAX)}),
      plain(all(), K::Point2d, {F(PLIMMIN), F(PLIMMAX)}),
      plain(all(), K::Double, {F(PELEVATION)}),
      plain(all(), K::Point3d, {F(PUCSORG), F(PUCSXDIR), F(PUCSYDIR)}),
      plain(all(), K::HardPointerId, {F(PUCSNAME)}),
      plain(from(22), K::HardPointerId, {F(PUCSORTHOREF)}),
      plain(from(22), K::Int16, {F(PUCSORTHOVIEW)}),
      plain(from(22), K::HardPointerId, {F(PUCSBASE)}),
      plain(from(22), K::Point3d,
            {F(PUCSORGTOP), F(PUCSORGBOTTOM), F(PUCSORGLEFT), F(PUCSORGRIGHT), F(PUCSORGFRONT), F(PUCSORGBACK)}),
      plain(all(), K::Point3d, {F(INSBASE), F(EXTMIN), F(EXTMAX)}),
      plain(all(), K::Point2d, {F(LIMMIN), F(LIMMAX)}),
      plain(all(), K::Double, {F(ELEVATION)}),
      plain(all(), K::Point3d, {F(UCSORG), F(UCSXDIR), F(UCSYDIR)}),
      plain(all(), K::HardPointerId, {F(UCSNAME)}),
      plain(from(22), K::HardPointerId, {F(UCSORTHOREF)}),
      plain(from(22), K::Int16, {F(UCSORTHOVIEW)}),
      plain(from(22), K::HardPointerId, {F(UCSBASE)}),
      plain(from(22), K::Point3d,
            {F(UCSORGTOP), F(UCSORGBOTTOM), F(UCSORGLEFT), F(UCSORGRIGHT), F(UCSORGFRONT), F(UCSORGBACK)}),
      plain(from(22), K::String, {F(DIMPOST), F(DIMAPOST)}),
      plain(upTo(21), K::Bool,
            {F(DIMTOL), F(DIMLIM), F(DIMTIH), F(DIMTOH), F(DIMSE1), F(DIMSE2), F(DIMALT), F(DIMTOFL), F(DIMSAH),
             F(DIMTIX), F(DIMSOXD)}),
      plain(upTo(21), K::UInt8, {F(DIMALTD), F(DIMZIN)}),
      plain(upTo(21), K::Bool, {F(DIMSD1), F(DIMSD2)}),
      plain(upTo(21), K::UInt8, {F(DIMTOLJ), F(DIMJUST)}),
      computed(upTo(21), {F(DIMATFIT), F(DIMTMOVE)},
               [](RecordingDwgFiler& out, const H& h, int) {
                 // DIMFIT: DIMATFIT itself while the text does not move.
                 out.WriteUInt8(static_cast<unsigned char>(h.m_DIMTMOVE == 0 ? h.m_DIMATFIT : 3 + h.m_DIMTMOVE));
               }),
      plain(upTo(21), K::Bool, {F(DIMUPT)}),
      plain(upTo(21), K::UInt8, {F(DIMTZIN), F(DIMALTZ), F(DIMALTTZ), F(DIMTAD)}),
      computed(upTo(21), {F(DIMLUNIT), F(DIMFRAC)},
               [](RecordingDwgFiler& out, const H& h, int) {
                 // The seeds: architectural units, not stacked.
                 EXPECT_EQ(h.m_DIMLUNIT, 4);
                 // The two checks tie this row to seed(): the constant below holds for this pair
                 // of values alone, so changing the seeds there without changing it here fails
                 // with a clear message.
                 EXPECT_EQ(h.m_DIMFRAC, 2);
                 // One short stands for both members. Units 4 with fraction 2 give 6, while 4 with
                 // fraction 0 would give 4; the pairs in the R14 test below show the other
                 // combinations.
                 out.WriteInt16(6);
               }),
      plain(upTo(21), K::Int16, {F(DIMAUNIT), F(DIMDEC), F(DIMTDEC), F(DIMALTU), F(DIMALTTD)}),
      plain(upTo(21), K::HardPointerId, {F(DIMTXSTY)}),
      plain(all(), K::Double,
            {F(DIMSCALE), F(DIMASZ), F(DIMEXO), F(DIMDLI), F(DIMEXE), F(DIMRND), F(DIMDLE), F(DIMTP), F(DIMTM)}),
      plain(from(26), K::Double, {F(DIMFXL), F(DIMJOGANG)}),
      plain(from(26), K::Int16, {F(DIMTFILL)}),
      plain(from(26), kOwnFiling, {F(DIMTFILLCLR)}),
      plain(from(22), K::Bool, {F(DIMTOL), F(DIMLIM), F(DIMTIH), F(DIMTOH), F(DIMSE1), F(DIMSE2)}),
      plain(from(22), K::Int16, {F(DIMTAD), F(DIMZIN), F(DIMAZIN)}),
      plain(from(26), K::Int16, {F(DIMARCSYM)}),
      plain(all(), K::Double,
            {F(DIMTXT), F(DIMCEN), F(DIMTSZ), F(DIMALTF), F(DIMLFAC), F(DIMTVP), F(DIMTFAC), F(DIMGAP)}),
      plain(upTo(21), K::String, {F(DIMPOST), F(DIMAPOST)}),
      // The seeded references open no block: the names stand for them.
      plain(upTo(21), K::String, {F(DIMBLKName), F(DIMBLK1Name), F(DIMBLK2Name)}),
      plain(from(22), K::Double, {F(DIMALTRND)}),
      plain(from(22), K::Bool, {F(DIMALT)}),
      plain(from(22), K::Int16, {F(DIMALTD)}),
      plain(from(22), K::Bool, {F(DIMTOFL), F(DIMSAH), F(DIMTIX), F(DIMSOXD)}),
      plain(all(), kOwnFiling, {F(DIMCLRD), F(DIMCLRE), F(DIMCLRT)}),
      plain(from(22), K::Int16,
            {F(DIMADEC), F(DIMDEC), F(DIMTDEC), F(DIMALTU), F(DIMALTTD), F(DIMAUNIT), F(DIMFRAC), F(DIMLUNIT),
             F(DIMDSEP), F(DIMTMOVE), F(DIMJUST)}),
      plain(from(22), K::Bool, {F(DIMSD1), F(DIMSD2)}),
      plain(from(22), K::Int16, {F(DIMTOLJ), F(DIMTZIN), F(DIMALTZ), F(DIMALTTZ)}),
      plain(from(22), K::Bool, {F(DIMUPT)}),
      plain(from(22), K::Int16, {F(DIMATFIT)}),
      plain(from(26), K::Bool, {F(DIMFXLON)}),
      plain(from(28), K::Bool, {F(DIMTXTDIRECTION)}),
      plain(from(28), K::Double, {F(DIMALTMZF)}),
      plain(from(28), K::String, {F(DIMALTMZS)}),
      plain(from(28), K::Double, {F(DIMMZF)}),
      plain(from(28), K::String, {F(DIMMZS)}),
      plain(from(22), K::HardPointerId, {F(DIMTXSTY), F(DIMLDRBLK), F(DIMBLK), F(DIMBLK1), F(DIMBLK2)}),
      plain(from(26), K::HardPointerId, {F(DIMLTYPE), F(DIMLTEX1), F(DIMLTEX2)}),
      plain(from(22), K::Int16, {F(DIMLWD), F(DIMLWE)}),
      plain(all(), K::HardOwnershipId,
            {F(BlockTableId), F(LayerTableId), F(TextStyleTableId), F(LinetypeTableId), F(ViewTableId),
             F(UCSTableId), F(ViewportTableId), F(RegAppTableId), F(DimStyleTableId)}),
      plain([](int v, const H&, bool file) { return v <= 23 && file; }, K::HardOwnershipId, {F(vxtabId)}),
      plain(all(), K::HardPointerId, {F(GroupDictionaryId), F(MLineStyleDictionaryId)}),
      plain(all(), K::HardOwnershipId, {F(NamedObjectsDictId)}),
      plain(from(22), K::Int16, {F(TSTACKALIGN), F(TSTACKSIZE)}),
      plain(from(22), K::String, {F(HYPERLINKBASE), F(STYLESHEET)}),
      plain(from(22), K::HardPointerId,
            {F(LayoutDictionaryId), F(PlotSettingsDictionaryId), F(PlotStyleNameDictionaryId)}),
      plain(from(24), K::HardPointerId, {F(MaterialDictionaryId), F(ColorDictionaryId)}),
      plain(from(26), K::HardPointerId, {F(VisualStyleDictionaryId)}),
      plain(from(30), K::HardPointerId, {F(UnknownAC27Id)}),
      computed(from(22),
               {F(CELWEIGHT), F(ENDCAPS), F(JOINSTYLE), F(LWDISPLAY), F(XEDIT), F(EXTNAMES), F(PSTYLEMODE),
                F(OLESTARTUP)},
               // The seeds: weight 25 (index 7), caps 2, joins 1, XEDIT off
               // (bit 10), EXTNAMES (11) and OLESTARTUP (14) on.
               [](RecordingDwgFiler& out, const H&, int) { out.WriteInt32(7 | 2 << 5 | 1 << 7 | 1 << 10 | 1 << 11 | 1 << 14); }),
      plain(from(22), K::Int16, {F(INSUNITS), F(CEPSNTYPE)}),
      plain([](int v, const H& h, bool) { return v >= 22 && h.m_CEPSNTYPE == 3; }, K::HardPointerId, {F(CEPSNID)}),
      plain(from(22), K::String, {F(FINGERPRINTGUID), F(VERSIONGUID)}),
      plain(from(24), K::UInt8, {F(SORTENTS), F(INDEXCTL)}),
      plain(from(24), K::UInt8, {F(HIDETEXT)}),
      plain(from(29), K::Int8, {F(XCLIPFRAME)}),
      computed([](int v, const H&, bool) { return v >= 24 && v < 29; }, {},
               // Only the lowest bit of the seeded 2.
               [](RecordingDwgFiler& out, const H&, int) { out.WriteInt8(0); }),
      plain(from(24), K::UInt8, {F(DIMASSOC), F(HALOGAP)}),
      plain(from(24), K::Int16, {F(OBSCUREDCOLOR), F(INTERSECTIONCOLOR)}),
      plain(from(24), K::UInt8, {F(OBSCUREDLTYPE)}),
      plain(from(24), K::UInt8, {F(INTERSECTIONDISPLAY)}),
      plain(from(24), K::String, {F(PROJECTNAME)}),
      plain(all(), K::HardPointerId, {F(PaperSpaceId)}),
      plain(all(), K::HardPointerId, {F(ModelSpaceId)}),
      plain(all(), K::HardPointerId, {F(LinetypeByLayerId), F(LinetypeByBlockId), F(LinetypeContinuousId)}),
      plain(from(26), K::Bool, {F(CAMERADISPLAY)}),
      dropped(from(26), K::Int32, {0, 10}),
      dropped(from(26), K::Double, {1.0}),
      plain(from(26), K::Double, {F(STEPSPERSEC), F(STEPSIZE), F(3DDWFPREC), F(LENSLENGTH), F(CAMERAHEIGHT)}),
      plain(from(26), K::Int8, {F(SOLIDHIST), F(SHOWHIST)}),
      plain(from(26), K::Double,
            {F(PSOLWIDTH), F(PSOLHEIGHT), F(LOFTANG1), F(LOFTANG2), F(LOFTMAG1), F(LOFTMAG2)}),
      plain(from(26), K::Int16, {F(LOFTPARAM)}),
      plain(from(26), K::Int8, {F(LOFTNORMALS)}),
      plain(from(26), K::Double, {F(LATITUDE), F(LONGITUDE), F(NORTHDIRECTION)}),
      plain(from(26), K::Int32, {F(TIMEZONE)}),
      plain(from(26), K::Int8, {F(LIGHTGLYPHDISPLAY), F(TILEMODELIGHTSYNCH), F(DWFFRAME), F(DGNFRAME)}),
      dropped(from(26), K::Bool, {1}),
      plain(from(26), kOwnFiling, {F(INTERFERECOLOR)}),
      plain(from(26), K::HardPointerId, {F(INTERFEREOBJVS), F(INTERFEREVPVS), F(DRAGVS)}),
      plain(from(26), K::Int8, {F(CSHADOW)}),
      plain(from(26), K::Double, {F(SHADOWPLANELOCATION)}),
  };
}

// The item kind a field is compared in: the row's, or the field's own
// filing for computed rows and colours.
Kind compareKind(const Row& row) { return row.computed ? kOwnFiling : row.kind; }

// Files one field into a fresh recorder and returns the text of what arrived, which makes fields
// of any type comparable. The controller's version must be set before the call, because colours
// and dates file themselves through it.
std::vector<std::string> linesOf(const Field& f, Kind kind, const H& h, QVDbFilerController& controller) {
  RecordingDwgFiler out;
  out.setController(&controller);
  // Bytes marks two sorts of rows. Colours and dates ignore the kind passed on, while the integers
  // of computed rows are recorded in full 64 bits.
  if (kind == kOwnFiling) {
    // Computed rows: compare the raw value in a kind of its own type.
    f.expect(out, DwgItem::Int64, h);
  } else {
    // The row's own kind narrows both sides to the width that was filed, so bits the section
    // cannot carry do not count as a difference.
    f.expect(out, kind, h);
  }
  // More than one line is possible, since a date or colour may file several items.
  return out.lines();
}

// Holds the list of rows and the helpers that seed a header, write it, replay it and compare it.
// seed() must come before expectedLines() and expectSameFields(), since the constants of the
// computed rows are right for its values alone.
class HeaderSection : public ::testing::Test {
 protected:
  // Runs before the body of each test, ahead of the first database a test makes.
  void SetUp() override { qvtest::registerObjectClasses(); }

  static QVDbDatabaseImpl& implOf(QVDbDatabase& db) { return *QVDbDatabaseImpl::getImpl(&db); }

  // Gives every field of the list a value of its own, then the values that
  // the computed rows expect.
  void seed(QVDbDatabase& db) {
    H& h = implOf(db).header();
    // The number runs on across all rows, so fields that follow each other get different seeds. It
    // is not restarted for a version: every field of the list is seeded, also those the version
    // under test does not carry.
    int n = 1;
    for (const Row& row : m_rows)
      for (const Field& f : row.fields)
        f.seed(db, h, n++);
    // These settings must follow the loop, which would overwrite them. The seed itself lies above
    // every stub handle made by the loop, so it is written unchanged; a lower one would be raised
    // on writing.
    h.m_HANDSEED = QVDbHandle(0x5000);
    // With a move of 0 the fit is filed as it is, here 2. With a move of 1 the file would hold 3 +
    // 1 = 4, which reads back as a fit of 3, and the comparison of the fields would fail.
    h.m_DIMATFIT = 2;
    h.m_DIMTMOVE = 0;
    // Together with the fraction this makes the combined unit 6 that the row for version 21
    // writes.
    h.m_DIMLUNIT = 4;
    h.m_DIMFRAC = 2;
    // From here to OLESTARTUP the values make up the single Int32 of the lineweight row: 7 + 64 +
    // 128 + 1024 + 2048 + 16384 = 19655. A change to one of them needs the constant in that row
    // changed too.
    h.m_CELWEIGHT = QVDB::kLnWt025;
    h.m_ENDCAPS = 2;
    h.m_JOINSTYLE = 1;
    // Display switched on adds no bit to the expected value.
    h.m_LWDISPLAY = true;
    // The bit is inverted: XEDIT off is what sets bit 10.
    h.m_XEDIT = false;
    h.m_EXTNAMES = true;
    h.m_PSTYLEMODE = false;
    h.m_OLESTARTUP = true;
    // The value 3 brings the CEPSNID row into the section. With any other value that reference
    // would be neither written nor compared.
    h.m_CEPSNTYPE = 3;
    // From version 29 the whole 2 is filed. Versions 24 to 28 keep its lowest bit, which is 0, so
    // that row lists no field and the 2 is not expected back.
    h.m_XCLIPFRAME = 2;
  }

  // The items the list says a version carries for the database.
  std::vector<std::string> expectedLines(QVDbDatabase& db, int version) {
    // The version has to be set before the first item is recorded, since the filing of colours and
    // dates can depend on it.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    const H& h = implOf(db).header();
    RecordingDwgFiler out;
    out.setController(&controller);
    for (const Row& row : m_rows) {
      // The `true` stands for the file filer, so the expectation includes the handle seed and, up
      // to 23, vxtabId. It does not fit items written with another filer type.
      if (!row.when(version, h, true))
        continue;
      // Tested before the fields, because in a computed row they name what a read sets and are not
      // filed one by one.
      if (row.computed) {
        row.computed(out, h, version);
        continue;
      }
      for (const Field& f : row.fields)
        f.expect(out, row.kind, h);
    }
    return out.lines();
  }

  // Runs the real dwgOutFields against a recorder and returns the items in the order they were
  // filed. They can be compared, edited or handed to read().
  std::vector<DwgItem> write(QVDbDatabase& db, int version, QVDB::FilerType type = QVDB::kFileFiler) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    RecordingDwgFiler writer(type);
    writer.setController(&controller);
    EXPECT_EQ(implOf(db).dwgOutFields(&writer), QVDB::eOk);
    return writer.items();
  }

  // Replays the items into the database. The items must come from the same version, as the reader
  // decides from the controller's version what to ask for.
  void read(QVDbDatabase& db, int version, std::vector<DwgItem> items, QVDB::FilerType type = QVDB::kFileFiler) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    RecordingDwgFiler reader(std::move(items), type);
    reader.setController(&controller);
    EXPECT_EQ(implOf(db).dwgInFields(&reader), QVDB::eOk);
    // Nothing may be left over. A field skipped by the reader would otherwise go unnoticed if it
    // stood at the end of the section.
    EXPECT_EQ(reader.remaining(), 0u) << version;
  }

  // Every field the version carries holds the same value in both databases.
  void expectSameFields(QVDbDatabase& expected, QVDbDatabase& actual, int version) {
    const H& e = implOf(expected).header();
    const H& a = implOf(actual).header();
    // linesOf() files through this controller, so it needs the version even though nothing is
    // written to a section here.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    for (const Row& row : m_rows) {
      // Judged by the expected header. If CEPSNTYPE were read wrongly in the other database, the
      // CEPSNID row would still be compared.
      if (!row.when(version, e, true))
        continue;
      for (const Field& f : row.fields)
        EXPECT_EQ(linesOf(f, compareKind(row), a, controller), linesOf(f, compareKind(row), e, controller))
            << f.name << " in version " << version;
    }
  }

  // Test fixtures are built anew for each test, so every test has its own copy of the list.
  std::vector<Row> m_rows = headerRows();
  // Shared by the helpers, each of which sets the version it needs. A test that makes its own
  // filer has to set the version itself first.
  QVDbFilerController controller;
};

// Gives the recorded items the same textual form as the expected lines, so a mismatch prints as
// readable text.
std::vector<std::string> linesOfItems(const std::vector<DwgItem>& items) {
  std::vector<std::string> lines;
  for (const DwgItem& item : items)
    lines.push_back(qvtest::describe(item));
  return lines;
}

TEST_F(HeaderSection, EachVersionWritesItsFieldsInTheirOrderAndReadsThemBack) {
  for (int version : kVersions) {
    QVDbDatabase source(false, false);
    seed(source);
    const std::vector<DwgItem> written = write(source, version);
    const std::vector<std::string> lines = linesOfItems(written);
    // Taken after the write and from the same header, so a member that writing itself fills in is
    // expected with the value it was filed with.
    const std::vector<std::string> expected = expectedLines(source, version);
    // The counts must agree before the loop indexes both lists. It stops the test here, since
    // after one missing item all later lines would differ as well.
    ASSERT_EQ(lines.size(), expected.size()) << "version " << version;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], expected[i]) << "item " << i << " of version " << version;

    // A new database that has not been seeded: what matches the source afterwards has to come from
    // the items.
    QVDbDatabase target(false, false);
    read(target, version, written);
    expectSameFields(source, target, version);
  }
}

// --- through the bit stream

// Writes the header as the file writers do: up to 26 with the references in
// the data, from 27 with a handle stream and a text stream.
QVDB::BinaryData writeSection(QVDbDatabase& db, int version) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  // From version 27 three buffers are filled, but `data` alone is returned. It is complete once
  // the stream is closed, and readSection() has no other place to take references and texts from.
  QVDB::BinaryData data, ids, strings;
  if (version < 27) {
    QVDwgFileSplitStream s;
    s.OpenW(&data, &controller);
    QVDbDatabaseImpl::getImpl(&db)->dwgOutFields(&s);
    s.Close();
  } else {
    QVDwgR21FileSplitStream s;
    s.OpenW(&data, &ids, &strings, &controller);
    // Comes after opening and before the first field, as ReadInitData() does on the reading side.
    s.reserveDataSizePos();
    QVDbDatabaseImpl::getImpl(&db)->dwgOutFields(&s);
    s.Close();
  }
  controller.SetDatabase(nullptr);
  return data;
}

// Reads it back as the file readers do; returns whether the data was used
// up to its end.
// The stream a header section of the version is read through.
std::unique_ptr<QVDwgFileSplitStream> sectionStream(int version) {
  if (version >= 27)
    return std::make_unique<QVDwgR21FileSplitStream>();
  auto s = std::make_unique<QVDwgFileSplitStream>();
  // The references of these versions stand among the other data, so the stream must not look for
  // them in a place of their own.
  s->separateIds(false);
  return s;
}

// Reads a section written by writeSection() for the same version. The result compares bit
// positions: with the end at 800 a stop at 797 counts as used up, a stop at 790 does not. A stop
// beyond the end makes the unsigned difference wrap to a huge number and is false as well. Errors
// thrown while reading pass on to the caller, which the test of cut sections relies on.
bool readSection(QVDbDatabase& db, int version, const QVDB::BinaryData& data) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  std::unique_ptr<QVDwgFileSplitStream> s = sectionStream(version);
  s->OpenR(&data, &controller);
  // Must come between opening and the first field; it reads what precedes the fields in the
  // stream.
  s->ReadInitData();
  QVDbDatabaseImpl::getImpl(&db)->dwgInFields(s.get());
  // Whole bytes: at most the last one's padding is left.
  const bool used = s->streamEndBit() - static_cast<std::uint64_t>(s->tell()) < 8;
  // The position and the end are taken before the stream is closed.
  s->Close();
  controller.SetDatabase(nullptr);
  return used;
}

// The same round trip as with the recorder, but packed into bits. The recorder keeps each item's
// kind, while the stream does not, so a reader that asks for another type than was written loses
// its place here.
TEST_F(HeaderSection, TheBitStreamCarriesEveryVersionsFields) {
  for (int version : kVersions) {
    QVDbDatabase source(false, false);
    seed(source);
    const QVDB::BinaryData data = writeSection(source, version);
    QVDbDatabase target(false, false);
    EXPECT_TRUE(readSection(target, version, data)) << version;
    expectSameFields(source, target, version);
  }
}

TEST_F(HeaderSection, PointsBeyondTheRangeReadAsItsEnds) {
  QVDbDatabase source(false, false);
  // Each coordinate is limited on its own: the first two go to the ends 1e100 and -1e100, while
  // 5.0 stays as it is. The 2D point below covers the opposite signs.
  implOf(source).header().m_EXTMIN.set(1e200, -1e300, 5.0);
  implOf(source).header().m_LIMMAX.set(-1e150, 1e120);
  // One version for each of the two stream classes.
  for (int version : {21, 33}) {
    QVDbDatabase target(false, false);
    readSection(target, version, writeSection(source, version));
    EXPECT_EQ(implOf(target).header().m_EXTMIN, QVGePoint3d(1e100, -1e100, 5.0)) << version;
    EXPECT_EQ(implOf(target).header().m_LIMMAX, QVGePoint2d(-1e100, 1e100)) << version;
  }
}

TEST_F(HeaderSection, ACutSectionEndsInAnErrorAtEveryLength) {
  for (int version : kVersions) {
    QVDbDatabase source(false, false);
    seed(source);
    const QVDB::BinaryData data = writeSection(source, version);
    // Makes sure the loop below has a section worth cutting; with a nearly empty one it would pass
    // without testing anything.
    ASSERT_GT(data.size(), 100u);
    // The last byte may hold nothing but padding and fields written as a
    // few bits.
    for (size_t length = 0; length + 2 < data.size(); length += 3) {
      QVDB::BinaryData cut = data;
      // Shortens the copy. With the loop's condition at least the last three bytes are gone: of
      // 1000 bytes the longest piece tried has 996.
      cut.resize(static_cast<unsigned>(length), 0);
      QVDbDatabase target(false, false);
      // A length of 0 is tried too, so an error from opening or from the initial data counts like
      // one from a field. A derived exception such as std::out_of_range also satisfies this.
      EXPECT_THROW(readSection(target, version, cut), std::logic_error) << version << " cut at " << length;
    }
  }
}

// Where a read of a damaged section stopped: its stream's position against
// the section's end, whether the reader refused it or read it through.
struct DamagedRead {
  // Set when the reader threw a std::logic_error. The two positions below are filled in either
  // case and count bits.
  bool refused = false;
  std::uint64_t position = 0;
  std::uint64_t end = 0;
};

// Like readSection(), but an error of the reader becomes part of the result, so that the stream's
// position can still be looked at afterwards.
DamagedRead readDamaged(QVDbDatabase& db, int version, const QVDB::BinaryData& data) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  std::unique_ptr<QVDwgFileSplitStream> s = sectionStream(version);
  DamagedRead read;
  // Outside the try block: opening is expected to work whatever the bytes hold, and an exception
  // here fails the test.
  s->OpenR(&data, &controller);
  try {
    s->ReadInitData();
    QVDbDatabaseImpl::getImpl(&db)->dwgInFields(s.get());
  } catch (const std::logic_error&) {
    read.refused = true;
  }
  // Taken before Close() and also after a refusal, where it shows how far the reader had got.
  read.position = static_cast<std::uint64_t>(s->tell());
  read.end = s->streamEndBit();
  s->Close();
  controller.SetDatabase(nullptr);
  return read;
}

TEST_F(HeaderSection, DamagedBytesNeverReadBeyondTheSection) {
  for (int version : {21, 23, 25, 27, 33}) {
    QVDbDatabase source(false, false);
    seed(source);
    const QVDB::BinaryData data = writeSection(source, version);
    unsigned refused = 0;
    for (size_t at = 0; at < data.size(); at += 5) {
      QVDB::BinaryData damaged = data;
      // XOR with a value other than 0 changes the byte whatever it held: 0x00 becomes 0xA5 and
      // 0xFF becomes 0x5A. Four bits flip, spread over both halves.
      damaged[at] = static_cast<unsigned char>(damaged[at] ^ 0xA5);
      QVDbDatabase target(false, false);
      // Either the damage reads as other values or it is reported; neither
      // way does the reader stand beyond the section's last bit.
      const DamagedRead read = readDamaged(target, version, damaged);
      EXPECT_LE(read.position, read.end) << version << " damaged at " << at;
      refused += read.refused ? 1 : 0;
    }
    // Guards the test itself. If no damage were noticed at all, the check of the positions would
    // say little.
    EXPECT_GT(refused, 0u) << version << ": some damage must be refused";
  }
}

// --- values computed on writing

TEST_F(HeaderSection, HandleSeedIsNeverWrittenBelowAHandleInUse) {
  // The value written is the larger of the seed and the highest handle in use plus one. 0x20 with
  // 0x300 in use gives 0x301, and 0x5000 stays. The last case is the boundary, where the seed is
  // already the next free handle.
  const struct {
    std::uint64_t seed;
    std::uint64_t highestInUse;
    std::uint64_t written;
  } cases[] = {{0x20, 0x300, 0x301}, {0x5000, 0x300, 0x5000}, {0, 0x1A, 0x1B}, {0x301, 0x300, 0x301}};
  for (const auto& c : cases) {
    QVDbDatabase db(false, false);
    // A second, lower handle, so that the highest one has to be found among several.
    stubId(db, 0x10);
    stubId(db, c.highestInUse);
    implOf(db).setHANDSEED(QVDbHandle(c.seed));
    for (int version : {21, 33}) {
      // Stays 0 if no handle item is filed, which none of the cases expects.
      std::uint64_t written = 0;
      for (const DwgItem& item : write(db, version))
        if (item.kind == DwgItem::Handle)
          written = static_cast<std::uint64_t>(item.integer);
      EXPECT_EQ(written, c.written) << std::hex << c.seed << " " << c.highestInUse;
      QVDbDatabase target(false, false);
      readSection(target, version, writeSection(db, version));
      // The same value has to arrive through the bit stream, where the seed is read back into the
      // other database.
      EXPECT_EQ(static_cast<std::uint64_t>(implOf(target).handseed()), c.written);
    }
  }
}

TEST_F(HeaderSection, R14CarriesFitAndUnitAsCombinedValues) {
  // Writing combines the pairs; reading the combined value splits it again.
  const struct {
    // The first four are set and expected back. The last two are the combined values they stand
    // for and serve as labels when a check fails.
    short atfit, tmove, lunit, frac;
    int fit, unit;
  } pairs[] = {
      {0, 0, 1, 0, 0, 1}, {1, 0, 2, 0, 1, 2}, {2, 0, 3, 0, 2, 3}, {3, 0, 4, 0, 3, 4},
      {3, 1, 5, 0, 4, 5}, {3, 2, 4, 2, 5, 6}, {3, 0, 5, 2, 3, 7}, {3, 0, 6, 0, 3, 8},
  };
  for (const auto& p : pairs) {
    QVDbDatabase db(false, false);
    H& h = implOf(db).header();
    h.m_DIMATFIT = p.atfit;
    h.m_DIMTMOVE = p.tmove;
    h.m_DIMLUNIT = p.lunit;
    h.m_DIMFRAC = p.frac;
    // Version 21 is the last one that combines the pairs; from 22 each member is filed by itself.
    const std::vector<DwgItem> items = write(db, 21);
    QVDbDatabase target(false, false);
    read(target, 21, items);
    const H& t = implOf(target).header();
    EXPECT_EQ(t.m_DIMATFIT, p.atfit) << p.fit;
    EXPECT_EQ(t.m_DIMTMOVE, p.tmove) << p.fit;
    EXPECT_EQ(t.m_DIMLUNIT, p.lunit) << p.unit;
    EXPECT_EQ(t.m_DIMFRAC, p.frac) << p.unit;
  }

  // Pairs an R14 file cannot hold take the nearest it can.
  const struct {
    // The first four are set, the second four are expected after the round trip. In the first case
    // the fit is filed as 3 + 1 = 4, which holds no trace of the 1, so it reads as 3 with a move
    // of 1.
    short atfit, tmove, lunit, frac;
    short atfitRead, tmoveRead, lunitRead, fracRead;
  } lossy[] = {
      {1, 1, 4, 1, 3, 1, 4, 0},  // moved text keeps no fit; diagonal stacking is stacked
      {5, 0, 2, 2, 3, 0, 2, 0},  // fit out of range is the default; decimal has no stacking
      {0, 0, 9, 0, 0, 0, 2, 0},  // an unknown unit is decimal
  };
  for (const auto& p : lossy) {
    QVDbDatabase db(false, false);
    H& h = implOf(db).header();
    h.m_DIMATFIT = p.atfit;
    h.m_DIMTMOVE = p.tmove;
    h.m_DIMLUNIT = p.lunit;
    h.m_DIMFRAC = p.frac;
    QVDbDatabase target(false, false);
    read(target, 21, write(db, 21));
    const H& t = implOf(target).header();
    EXPECT_EQ(t.m_DIMATFIT, p.atfitRead);
    EXPECT_EQ(t.m_DIMTMOVE, p.tmoveRead);
    EXPECT_EQ(t.m_DIMLUNIT, p.lunitRead);
    EXPECT_EQ(t.m_DIMFRAC, p.fracRead);
  }
}

TEST_F(HeaderSection, R14FitAndUnitValuesFromAFileSplitIntoTheirPairs) {
  QVDbDatabase db(false, false);
  // Serves as a template: a valid R14 header whose combined values are then replaced by hand, so
  // the reader is tested without the writer's choice of values.
  std::vector<DwgItem> items = write(db, 21);
  // The bytes of an R14 header are DIMALTD, DIMZIN, DIMTOLJ, DIMJUST, the
  // fit, DIMTZIN, DIMALTZ, DIMALTTZ and DIMTAD; the unit is the short after
  // them.
  std::vector<size_t> bytes;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == DwgItem::UInt8)
      bytes.push_back(i);
  // Two, two, one and four bytes from the rows of the list. Another count would mean that the
  // indices used below point at other fields.
  ASSERT_EQ(bytes.size(), 9u);
  ASSERT_EQ(items[bytes[8] + 1].kind, DwgItem::Int16);
  // A fit of 4 splits into move 1 and fit 3.
  items[bytes[4]].integer = 4;
  // A unit of 6 splits into units 4 and fraction 2.
  items[bytes[8] + 1].integer = 6;
  QVDbDatabase target(false, false);
  read(target, 21, items);
  const H& t = implOf(target).header();
  EXPECT_EQ(t.m_DIMTMOVE, 1);
  EXPECT_EQ(t.m_DIMATFIT, 3);
  EXPECT_EQ(t.m_DIMLUNIT, 4);
  EXPECT_EQ(t.m_DIMFRAC, 2);
}

// Adds what the arrowheads need: a block table to look names up in, and helpers that read or
// replace the three names among the texts of a version 21 header.
class ArrowBlocks : public HeaderSection {
 protected:
  // A block table with the named blocks.
  void addBlocks(QVDbDatabase& db, std::initializer_list<std::pair<const wchar_t*, QVDbObjectId*>> blocks) {
    QVDbObjectId tableId;
    auto* table = new QVDbSymbolTable;
    // The table has to be in the database before records are added, since the header reaches it
    // through this id. ASSERT_EQ returns from the current function alone, so a failure here does
    // not end the calling test.
    ASSERT_EQ(db.addAcDbObject(tableId, table), QVDB::eOk);
    // The header's reference is what leads from a block's name to the table and back.
    implOf(db).header().m_BlockTableId = tableId;
    for (const auto& [name, id] : blocks) {
      auto* record = new QVDbSymbolTableRecord;
      record->setName(name);
      // Stores the new record's id through the caller's pointer, which must not be null.
      ASSERT_EQ(table->add(*id, record), QVDB::eOk);
    }
  }

  static std::vector<std::wstring> stringsOf(const std::vector<DwgItem>& items) {
    std::vector<std::wstring> texts;
    for (const DwgItem& item : items)
      if (item.kind == DwgItem::String)
        texts.push_back(item.text.c_str());
    return texts;
  }

  // The three arrowhead names are the last texts of an R14 header.
  static std::vector<std::wstring> arrowNames(const std::vector<DwgItem>& items) {
    const std::vector<std::wstring> texts = stringsOf(items);
    // Needs at least three texts. It holds for version 21, where no text is filed after the names;
    // from 22 others follow, such as HYPERLINKBASE.
    return {texts.end() - 3, texts.end()};
  }

  // Works on its own copy of the items and returns it. `names` must hold three entries, in the
  // order DIMBLK, DIMBLK1, DIMBLK2.
  static std::vector<DwgItem> withArrowNames(std::vector<DwgItem> items, const std::vector<std::wstring>& names) {
    size_t k = 0;
    std::vector<size_t> at;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == DwgItem::String)
        at.push_back(i);
    // Walks over the last three text positions while `k` counts through the names. With ten texts
    // these are the places 7, 8 and 9.
    for (size_t i = at.size() - 3; i < at.size(); ++i)
      items[at[i]].text = QVDB::String(names[k++].c_str());
    return items;
  }
};

TEST_F(ArrowBlocks, AnR14ReadKeepsTheNamesAndWritesThemBack) {
  QVDbDatabase file(false, false);
  const std::vector<DwgItem> items =
      withArrowNames(write(file, 21), {L"_Oblique", L"", L"MyArrow"});
  QVDbDatabase db(false, false);
  read(db, 21, items);
  const H& h = implOf(db).header();
  // The database has no block table yet, so the name cannot become a reference and is kept as
  // text.
  EXPECT_TRUE(h.m_DIMBLK.isNull());
  EXPECT_EQ(std::wstring(h.m_DIMBLKName.c_str()), L"_Oblique");
  EXPECT_EQ(std::wstring(h.m_DIMBLK2Name.c_str()), L"MyArrow");
  // With no reference set, the kept names are what is written, the empty one in the middle
  // included.
  EXPECT_EQ(arrowNames(write(db, 21)), (std::vector<std::wstring>{L"_Oblique", L"", L"MyArrow"}));

  // Saved in a later version, the names become the blocks of those names.
  QVDbObjectId oblique, mine;
  // Added after the read, so the names have to be looked up when the later version is written.
  addBlocks(db, {{L"_Oblique", &oblique}, {L"MyArrow", &mine}});
  for (int version : {22, 23, 33}) {
    std::vector<QVDbObjectId> written;
    for (const DwgItem& item : write(db, version))
      if (item.kind == DwgItem::HardPointerId)
        written.push_back(item.id);
    // DIMTXSTY, DIMLDRBLK, DIMBLK, DIMBLK1, DIMBLK2 follow the colours'
    // references: find them by the two blocks.
    const auto first = std::find(written.begin(), written.end(), oblique);
    // Both checks come before the iterator is moved and read. The search starts from DIMBLK, and
    // DIMBLK1 and DIMBLK2 are the next two references.
    ASSERT_NE(first, written.end()) << version;
    ASSERT_LT(first + 2, written.end());
    // An empty name stands for no block, so DIMBLK1 is filed as a null reference.
    EXPECT_TRUE((first + 1)->isNull());
    EXPECT_EQ(*(first + 2), mine);
  }
}

TEST_F(ArrowBlocks, AnR14WriteNamesTheBlocksTheReferencesOpen) {
  QVDbDatabase db(false, false);
  QVDbObjectId closed, dot;
  addBlocks(db, {{L"_Closed", &closed}, {L"_Dot", &dot}});
  H& h = implOf(db).header();
  // The setters are used for the references, as they also clear the kept name.
  implOf(db).setDIMBLK(closed);
  implOf(db).setDIMBLK1(dot);
  // Set directly and with no reference beside it, so writing falls back to the name.
  h.m_DIMBLK2Name = L"Kept";
  EXPECT_EQ(arrowNames(write(db, 21)), (std::vector<std::wstring>{L"_Closed", L"_Dot", L"Kept"}));
  // A reference set later replaces the kept name.
  implOf(db).setDIMBLK2(closed);
  EXPECT_TRUE(h.m_DIMBLK2Name.isEmpty());
  EXPECT_EQ(arrowNames(write(db, 21)), (std::vector<std::wstring>{L"_Closed", L"_Dot", L"_Closed"}));
  // A later file's references replace the names too.
  h.m_DIMBLKName = L"Old";
  // The name above was set past the setter, so reference and name now disagree. Reading a version
  // that carries references settles it in favour of the reference and empties the name.
  read(db, 23, write(db, 23));
  EXPECT_TRUE(h.m_DIMBLKName.isEmpty());
  EXPECT_EQ(h.m_DIMBLK, closed);
}

TEST_F(HeaderSection, PlotStyleReferenceFollowsOnlyThePlotStyleType) {
  for (int type : {0, 1, 2, 3}) {
    QVDbDatabase db(false, false);
    H& h = implOf(db).header();
    h.m_CEPSNTYPE = type;
    // The reference is set for all four types, so its absence from the items comes from the type
    // and not from an empty id.
    h.m_CEPSNID = stubId(db, 0x77);
    std::vector<DwgItem> items = write(db, 23);
    int references = 0;
    // Counted by id: nothing else in this database refers to handle 0x77.
    for (const DwgItem& item : items)
      if (item.kind == DwgItem::HardPointerId && item.id == h.m_CEPSNID)
        ++references;
    EXPECT_EQ(references, type == 3 ? 1 : 0) << type;
    QVDbDatabase target(false, false);
    // The type is filed before the reference, so the reader knows whether one follows. read() also
    // checks that no item is left.
    read(target, 23, items);
    EXPECT_EQ(implOf(target).header().m_CEPSNTYPE, type);
    EXPECT_EQ(implOf(target).header().m_CEPSNID.isNull(), type != 3);
  }
}

TEST_F(HeaderSection, GroupDictionaryIsResolvedWhileWriting) {
  QVDbDatabase db(false, false);
  QVDbObjectId rootId;
  auto* root = new QVDbDictionary;
  ASSERT_EQ(db.addAcDbObject(rootId, root), QVDB::eOk);
  implOf(db).setNamedObjectsDictionaryId(rootId);
  // Entered in the root dictionary alone. The header's own m_GroupDictionaryId is not set by this
  // test, so the id has to be found by its key.
  const QVDbObjectId group = root->setAt(L"ACAD_GROUP", new QVDbDictionary);
  // Serves as a marker: the list files the multiline style dictionary directly behind the group
  // dictionary, which gives the place to check.
  const QVDbObjectId mlineStyles = stubId(db, 0x99);
  implOf(db).header().m_MLineStyleDictionaryId = mlineStyles;

  const std::vector<DwgItem> items = write(db, 33);
  bool found = false;
  for (size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].kind == DwgItem::HardPointerId && items[i].id == group && items[i + 1].id == mlineStyles)
      found = true;
  EXPECT_TRUE(found);
  // The id found is also kept in the header and not just filed.
  EXPECT_EQ(implOf(db).header().m_GroupDictionaryId, group);
}

// A filer of another kind than the file filer, persistent or not.
class OtherFiler : public RecordingDwgFiler {
 public:
  // Makes a filer to write with; the constructor below takes recorded items to read from.
  OtherFiler(QVDB::FilerType type, bool persistent) : RecordingDwgFiler(type), m_persistent(persistent) {}
  OtherFiler(std::vector<DwgItem> items, QVDB::FilerType type, bool persistent)
      : RecordingDwgFiler(std::move(items), type), m_persistent(persistent) {}
  // The header's reader asks for this as well as for the filer type, so the two are chosen
  // independently.
  bool isPersistentMode() const override { return m_persistent; }

 private:
  bool m_persistent;
};

TEST_F(HeaderSection, OtherFilersFileNoHandleSeedNorViewportEntityTable) {
  // vxtabId belongs to files up to 23, so the first two versions show what the filer type changes,
  // and 27 has none with either filer.
  for (int version : {21, 23, 27}) {
    QVDbDatabase db(false, false);
    H& h = implOf(db).header();
    h.m_vxtabId = stubId(db, 0x55);
    h.m_PaperSpaceId = stubId(db, 0x66);
    h.setLineweightFlags(0);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    OtherFiler writer(QVDB::kCopyFiler, false);
    writer.setController(&controller);
    implOf(db).dwgOutFields(&writer);
    // Counters fed by comparisons, each adding 0 or 1.
    int handles = 0, vxtab = 0;
    for (const DwgItem& item : writer.items()) {
      handles += item.kind == DwgItem::Handle;
      vxtab += item.id == h.m_vxtabId;
    }
    EXPECT_EQ(handles, 0) << version;
    EXPECT_EQ(vxtab, 0) << version;
    // The file filer carries both.
    int fileHandles = 0, fileVxtab = 0;
    for (const DwgItem& item : write(db, version)) {
      fileHandles += item.kind == DwgItem::Handle;
      fileVxtab += item.id == h.m_vxtabId;
    }
    EXPECT_EQ(fileHandles, 1) << version;
    // The same header through the file filer, which shows that the zeros above come from the filer
    // and not from missing values.
    EXPECT_EQ(fileVxtab, version <= 23 ? 1 : 0) << version;

    for (bool persistent : {false, true}) {
      QVDbDatabase target(false, false);
      // The same items are replayed for both modes, so a difference in the result comes from the
      // mode alone.
      OtherFiler reader(writer.items(), QVDB::kCopyFiler, persistent);
      reader.setController(&controller);
      implOf(target).dwgInFields(&reader);
      EXPECT_EQ(reader.remaining(), 0u);
      // Both modes consume the item, as the check above shows, but only the persistent one takes
      // the reference over. The id is not null, so an untouched target differs from it.
      EXPECT_EQ(implOf(target).header().m_PaperSpaceId == h.m_PaperSpaceId, persistent) << version;
      // Neither value was among the items, so both stay null in either mode.
      EXPECT_TRUE(implOf(target).header().m_vxtabId.isNull());
      EXPECT_TRUE(implOf(target).handseed().isNull());
    }
  }
}

TEST_F(HeaderSection, AnUndoFilerOfTheNewerLayoutIsNotReadYet) {
  for (int version : {25, 26, 33}) {
    QVDbDatabase db(false, false);
    // The last field of the list from version 26 on. If it has its value in the target, everything
    // before it has been read too.
    implOf(db).header().m_SHADOWPLANELOCATION = 4.5;
    implOf(db).header().m_LTSCALE = 3.0;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    OtherFiler writer(QVDB::kUndoFiler, false);
    writer.setController(&controller);
    implOf(db).dwgOutFields(&writer);
    QVDbDatabase target(false, false);
    OtherFiler reader(writer.items(), QVDB::kUndoFiler, false);
    reader.setController(&controller);
    if (version >= 26) {
      EXPECT_THROW(implOf(target).dwgInFields(&reader), std::logic_error);
      // Everything was read before.
      EXPECT_EQ(implOf(target).header().m_SHADOWPLANELOCATION, 4.5);
    } else {
      EXPECT_EQ(implOf(target).dwgInFields(&reader), QVDB::eOk);
    }
    // Holds for both branches: the values read are in the header and no item is left, whether or
    // not the call threw.
    EXPECT_EQ(implOf(target).header().m_LTSCALE, 3.0);
    EXPECT_EQ(reader.remaining(), 0u);
  }
}

TEST_F(HeaderSection, ReadingAnR14HeaderKeepsWhatItDoesNotCarry) {
  QVDbDatabase source(false, false);
  seed(source);
  QVDbDatabase target(false, false);
  H& t = implOf(target).header();
  // Set before the read. Project names are filed from version 24 and the latitude from 26, so
  // version 21 carries neither and the reader must leave them alone.
  t.m_PROJECTNAME = L"kept";
  t.m_LATITUDE = 12.5;
  read(target, 21, write(source, 21));
  EXPECT_EQ(std::wstring(t.m_PROJECTNAME.c_str()), L"kept");
  EXPECT_EQ(t.m_LATITUDE, 12.5);
  // Shows that the read did take place; without it, a reader that does nothing would pass as well.
  EXPECT_EQ(t.m_LTSCALE, implOf(source).header().m_LTSCALE);
}

}  // namespace

namespace {

// A header colour index of no colour in an R2000 or R14 file reads as by
// layer, and the header with it.
TEST_F(HeaderSection, AColourIndexWithoutAColourReadsAsByLayer) {
  for (int version : {21, 23}) {
    SCOPED_TRACE(version);
    QVDbDatabase source(false, false);
    seed(source);
    H& header = implOf(source).header();
    // Two writes that differ in this colour alone locate its item without relying on a fixed
    // index: the first integer that differs belongs to it.
    header.m_CECOLOR.setColorIndex(1);
    const std::vector<DwgItem> first = write(source, version);
    header.m_CECOLOR.setColorIndex(2);
    std::vector<DwgItem> items = write(source, version);
    ASSERT_EQ(items.size(), first.size());
    size_t at = 0;
    while (at < items.size() && items[at].integer == first[at].integer)
      ++at;
    ASSERT_LT(at, items.size());
    // In these versions the index is filed as a short, which has room for the values outside the
    // range of colours put in below.
    ASSERT_EQ(items[at].kind, DwgItem::Int16);
    // One index above the range and one below it; 256 is the highest that has a meaning.
    for (short index : {300, -5}) {
      items[at].integer = index;
      QVDbDatabase target(false, false);
      // Each index must produce its own message, so the one logged for the first must not satisfy
      // the check for the second.
      qvtest::clearLoggedLines();
      read(target, version, items);
      EXPECT_TRUE(implOf(target).header().m_CECOLOR.isByLayer());
      EXPECT_TRUE(qvtest::logged("core", "has no colour; it is read as 256"));
      // LTSCALE stands before the colour in the section. That the fields after it are read as well
      // is shown by read(), which wants no items left.
      EXPECT_EQ(implOf(target).header().m_LTSCALE, header.m_LTSCALE);
    }
  }
}

}  // namespace
