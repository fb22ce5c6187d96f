// The header section of a DWG file: the header record's values in the
// section's order, for every version from R14 on.
//
// One walk over the fields serves reading and writing, so that the two
// directions cannot disagree on order or conditions; where they differ (the
// fields that reading drops, the values writing computes) the walk says so
// at the field.
#include "Database/DatabaseImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/SymbolUtilities.h>

#include <cstdint>

namespace {

// Binds one filer to one direction, so that a call such as Int16(a, b) either fills the members or
// writes them. The order of the arguments is the order in the file. The object holds the filer by
// plain pointer and does not delete it, so the filer has to outlive the walk.
class HeaderIo {
 public:
  // The version and the filer type are asked for once, here, so every condition of one walk is
  // tested against the same values.
  HeaderIo(QVDbDwgFiler* filer, bool reading)
      : m_filer(filer),
        m_reading(reading),
        m_version(filer->DwgVersion()),
        m_type(filer->filerType()) {}

  bool reading() const { return m_reading; }
  bool writing() const { return !m_reading; }
  // Both bounds are inclusive: from(22) and upTo(21) split the versions with no gap and no
  // overlap, which the paired layouts of the dimension variables depend on.
  bool from(int version) const { return m_version >= version; }
  bool upTo(int version) const { return m_version <= version; }
  bool fileFiler() const { return m_type == QVDB::kFileFiler; }
  QVDB::FilerType type() const { return m_type; }
  QVDbDwgFiler* filer() const { return m_filer; }

  // Each operation files its values one after the other with one filer
  // operation; a value held in another width is converted on the way.
  template <class... T>
  void Bool(T&... values) {
    (oneBool(values), ...);
  }
  // In these variadic operations the fold over the comma operator runs strictly from left to
  // right. That guarantee is what lets the argument list stand for the file order.
  template <class... T>
  void Int8(T&... values) {
    (oneInt8(values), ...);
  }
  template <class... T>
  void UInt8(T&... values) {
    (oneUInt8(values), ...);
  }
  template <class... T>
  void Int16(T&... values) {
    (oneInt16(values), ...);
  }
  // Reading keeps the low eight bits of what the file holds.
  template <class... T>
  void Int16Low8(T&... values) {
    (oneInt16Low8(values), ...);
  }
  template <class... T>
  void Int32(T&... values) {
    (oneInt32(values), ...);
  }
  void Int64(std::int64_t& value) {
    if (m_reading)
      value = m_filer->ReadInt64();
    else
      m_filer->WriteInt64(value);
  }
  template <class... T>
  void Double(T&... values) {
    (oneDouble(values), ...);
  }
  template <class... T>
  void Point2d(T&... values) {
    (onePoint2d(values), ...);
  }
  template <class... T>
  void Point3d(T&... values) {
    (onePoint3d(values), ...);
  }
  template <class... T>
  void String(T&... values) {
    (oneString(values), ...);
  }
  template <class... T>
  void HardPointerId(T&... ids) {
    (oneHardPointerId(ids), ...);
  }
  template <class... T>
  void HardOwnershipId(T&... ids) {
    (oneHardOwnershipId(ids), ...);
  }
  template <class... T>
  void Color(T&... colors) {
    (oneColor(colors), ...);
  }
  template <class... T>
  void Date(T&... dates) {
    (oneDate(dates), ...);
  }

  // Fields the engine does not keep: read and dropped, written as given.
  void dropBool(bool written) {
    // Reading has to take the value from the stream even though nobody wants it; without that,
    // each field after it would be read from the wrong place. The same holds for the other drop
    // operations.
    if (m_reading)
      m_filer->ReadBool();
    else
      m_filer->WriteBool(written);
  }
  void dropInt16(short written) {
    if (m_reading)
      m_filer->ReadInt16();
    else
      m_filer->WriteInt16(written);
  }
  void dropInt32(int written) {
    if (m_reading)
      m_filer->ReadInt32();
    else
      m_filer->WriteInt32(written);
  }
  void dropDouble(double written) {
    if (m_reading)
      m_filer->ReadDouble();
    else
      m_filer->WriteDouble(written);
  }

 private:
  template <class T>
  void oneBool(T& value) {
    if (m_reading)
      value = static_cast<T>(m_filer->ReadBool());
    else
      m_filer->WriteBool(static_cast<bool>(value));
  }
  template <class T>
  void oneInt8(T& value) {
    if (m_reading)
      value = static_cast<T>(m_filer->ReadInt8());
    else
      m_filer->WriteInt8(static_cast<signed char>(value));
  }
  template <class T>
  void oneUInt8(T& value) {
    if (m_reading)
      value = static_cast<T>(m_filer->ReadUInt8());
    else
      m_filer->WriteUInt8(static_cast<unsigned char>(value));
  }
  template <class T>
  void oneInt16(T& value) {
    // Members may be shorts, ints, bools or enumerations, hence the casts. Writing an int member
    // such as LOFTPARAM or CEPSNTYPE keeps only its low 16 bits, so its value has to fit a short
    // to come back unchanged.
    if (m_reading)
      value = static_cast<T>(m_filer->ReadInt16());
    else
      m_filer->WriteInt16(static_cast<short>(value));
  }
  template <class T>
  void oneInt16Low8(T& value) {
    // A stored 0x0102 is read as 2, and a stored -1 as 255. Writing does not mask, so the two
    // directions differ here only for values outside 0 to 255.
    if (m_reading)
      value = static_cast<T>(m_filer->ReadInt16() & 0xFF);
    else
      m_filer->WriteInt16(static_cast<short>(value));
  }
  template <class T>
  void oneInt32(T& value) {
    if (m_reading)
      value = static_cast<T>(m_filer->ReadInt32());
    else
      m_filer->WriteInt32(static_cast<int>(value));
  }
  void oneDouble(double& value) {
    if (m_reading)
      value = m_filer->ReadDouble();
    else
      m_filer->WriteDouble(value);
  }
  void onePoint2d(QVGePoint2d& value) {
    if (m_reading)
      value = m_filer->ReadPoint2d();
    else
      m_filer->WritePoint2d(value);
  }
  void onePoint3d(QVGePoint3d& value) {
    if (m_reading)
      value = m_filer->ReadPoint3d();
    else
      m_filer->WritePoint3d(value);
  }
  // A direction travels as the point at the origin plus the vector.
  void onePoint3d(QVGeVector3d& value) {
    // Having this overload beside the point one lets a single Point3d call mix an origin with its
    // axis directions, as the UCS fields do.
    if (m_reading)
      value = m_filer->ReadPoint3d() - QVGePoint3d::kOrigin;
    else
      m_filer->WritePoint3d(QVGePoint3d::kOrigin + value);
  }
  void oneString(QVDB::String& value) {
    if (m_reading)
      m_filer->ReadString(value);
    else
      m_filer->WriteString(value);
  }
  template <class Id>
  void oneHardPointerId(Id& id) {
    // The kind of reference is set by the operation called and not by the member's type: many
    // members filed as hard pointers are plain object ids. Changing the operation would change
    // what the file says about the reference.
    if (m_reading)
      id = m_filer->ReadHardPointerId();
    else
      m_filer->WriteHardPointerId(id);
  }
  template <class Id>
  void oneHardOwnershipId(Id& id) {
    if (m_reading)
      id = m_filer->ReadHardOwnershipId();
    else
      m_filer->WriteHardOwnershipId(id);
  }
  void oneColor(QVCmColor& color) {
    if (m_reading)
      color.dwgIn(m_filer);
    else
      color.dwgOut(m_filer);
  }
  void oneDate(QVDbDate& date) {
    if (m_reading)
      date.dwgIn(m_filer);
    else
      date.dwgOut(m_filer);
  }

  QVDbDwgFiler* m_filer;
  bool m_reading;
  int m_version;
  QVDB::FilerType m_type;
};

// The arrowhead block names of an R14 file. Writing names the blocks the
// references open, else keeps the names the file gave.
void fileR14ArrowNames(HeaderIo& io, QVDbDatabaseHeader& h) {
  // Pairs each reference with the name that stands in for it, so that the loop treats the three
  // alike and files them in the order DIMBLK, DIMBLK1, DIMBLK2.
  struct Arrow {
    QVDbHardPointerId* id;
    QVDB::String* name;
  };
  const Arrow arrows[] = {{&h.m_DIMBLK, &h.m_DIMBLKName},
                          {&h.m_DIMBLK1, &h.m_DIMBLK1Name},
                          {&h.m_DIMBLK2, &h.m_DIMBLK2Name}};
  for (const Arrow& arrow : arrows) {
    // Only the name is stored; the reference member keeps what it held, since the blocks cannot be
    // looked up at this point of reading.
    if (io.reading()) {
      io.String(*arrow.name);
      continue;
    }
    // The name is built in a local, so writing does not alter the record. If the reference gives
    // no name and none was kept either, an empty string is written, because the file needs three
    // strings in any case.
    QVDB::String name = QVSymbolUtilities::getSymbolName(*arrow.id);
    if (name.isEmpty())
      name = *arrow.name;
    io.String(name);
  }
}

// The arrowhead references of the later versions. Reading gives references
// that replace any R14 names; writing a reference that does not open looks
// the R14 name up among the blocks, which are all there by then.
void fileArrowIds(HeaderIo& io, QVDbDatabaseImpl& db, QVDbDatabaseHeader& h) {
  // The two arrays run in parallel: index i has to mean the same variable in both.
  QVDbHardPointerId* const ids[] = {&h.m_DIMBLK, &h.m_DIMBLK1, &h.m_DIMBLK2};
  QVDB::String* const names[] = {&h.m_DIMBLKName, &h.m_DIMBLK1Name, &h.m_DIMBLK2Name};
  for (int i = 0; i < 3; ++i) {
    if (io.reading()) {
      // The name is cleared together with the new reference. Otherwise a name left from an earlier
      // R14 read could later replace a reference that this file gave.
      io.HardPointerId(*ids[i]);
      *names[i] = QVDB::String();
      continue;
    }
    // A copy takes the looked-up id, so the record's own reference stays as it was. The lookup
    // needs both an erased reference and a kept name; with no name the reference is written
    // unchanged.
    QVDbHardPointerId id = *ids[i];
    if (id.isErased() && !names[i]->isEmpty())
      id = QVDimUtil::findArrowId(*names[i], db.database());
    io.HardPointerId(id);
  }
}

// The sequence of calls is the format itself: moving, adding or leaving out one call shifts
// everything behind it. Conditions may test the version, the filer type, or a value filed earlier
// in the walk. They must come out the same when the data is written and when it is read back.
void fileHeader(HeaderIo& io, QVDbDatabaseImpl& db) {
  QVDbDatabaseHeader& h = db.header();

  if (io.from(30))
    io.Int64(h.m_REQUIREDVERSIONS);
  io.Double(h.m_unkdouble0, h.m_unkdouble1, h.m_unkdouble2, h.m_unkdouble3);
  io.String(h.m_unkstring0, h.m_unkstring1, h.m_unkstring2, h.m_unkstring3);
  io.Int32(h.m_unklong0, h.m_unklong1);
  if (io.upTo(21))
    io.Int16(h.m_unkshort0);
  if (io.upTo(23))
    io.HardPointerId(h.m_curvportentityId);
  io.Bool(h.m_DIMASO, h.m_DIMSHO);
  if (io.upTo(21))
    io.dropBool(false);
  io.Bool(h.m_PLINEGEN, h.m_ORTHOMODE, h.m_REGENMODE, h.m_FILLMODE, h.m_QTEXTMODE, h.m_PSLTSCALE, h.m_LIMCHECK);
  // The only slot here with a gap in its versions: the bool is present up to 21 and again from 24,
  // but not in 22 and 23.
  if (io.upTo(21) || io.from(24))
    io.dropBool(false);
  io.Bool(h.m_USRTIMER, h.m_SKPOLY, h.m_ANGDIR, h.m_SPLFRAME);
  if (io.upTo(21)) {
    io.dropBool(false);
    io.dropBool(false);
  }
  io.Bool(h.m_MIRRTEXT, h.m_WORLDVIEW);
  if (io.upTo(21))
    io.dropBool(false);
  io.Bool(h.m_TILEMODE, h.m_PLIMCHECK, h.m_VISRETAIN);
  if (io.upTo(21))
    io.dropBool(false);
  io.Bool(h.m_DISPSILH, h.m_PELLIPSE);
  io.Int16(h.m_PROXYGRAPHICS);
  if (io.upTo(21))
    io.dropInt16(0);
  io.Int16(h.m_TREEDEPTH, h.m_LUNITS, h.m_LUPREC, h.m_AUNITS, h.m_AUPREC);
  if (io.upTo(21))
    io.dropInt16(0);
  io.Int16(h.m_ATTMODE);
  if (io.upTo(21))
    io.dropInt16(0);
  io.Int16(h.m_PDMODE);
  if (io.upTo(21))
    io.dropInt16(0);
  // Three 32-bit slots with no member behind them; three more follow between the two pairs of
  // dates under the same condition.
  if (io.from(24)) {
    io.dropInt32(0);
    io.dropInt32(0);
    io.dropInt32(0);
  }
  io.Int16(h.m_USERI1, h.m_USERI2, h.m_USERI3, h.m_USERI4, h.m_USERI5, h.m_SPLINESEGS, h.m_SURFU, h.m_SURFV,
           h.m_SURFTYPE, h.m_SURFTAB1, h.m_SURFTAB2, h.m_SPLINETYPE, h.m_SHADEDGE, h.m_SHADEDIF, h.m_UNITMODE,
           h.m_MAXACTVP, h.m_ISOLINES, h.m_CMLJUST, h.m_TEXTQLTY);
  io.Double(h.m_LTSCALE, h.m_TEXTSIZE, h.m_TRACEWID, h.m_SKETCHINC, h.m_FILLETRAD, h.m_THICKNESS, h.m_ANGBASE,
            h.m_PDSIZE, h.m_PLINEWID, h.m_USERR1, h.m_USERR2, h.m_USERR3, h.m_USERR4, h.m_USERR5, h.m_CHAMFERA,
            h.m_CHAMFERB, h.m_CHAMFERC, h.m_CHAMFERD, h.m_FACETRES, h.m_CMLSCALE, h.m_CELTSCALE);
  io.String(h.m_MENU);
  io.Date(h.m_TDCREATE, h.m_TDUPDATE);
  if (io.from(24)) {
    io.dropInt32(0);
    io.dropInt32(0);
    io.dropInt32(0);
  }
  io.Date(h.m_TDINDWG, h.m_TDUSRTIMER);
  io.Color(h.m_CECOLOR);
  // Only a real file carries the handle seed. With any other filer nothing is filed here in either
  // direction, and the member keeps its value.
  if (io.fileFiler()) {
    if (io.reading()) {
      h.m_HANDSEED = io.filer()->ReadDbHandle();
    } else {
      // Never below a handle in use, whatever the seed says.
      io.filer()->WriteDbHandle(db.getNextAvailableHandle());
    }
  }
  io.HardPointerId(h.m_CLAYER, h.m_TEXTSTYLE, h.m_CELTYPE);
  // The material sits between the linetype and the dimension style, so the ids around it cannot be
  // merged into one call.
  if (io.from(26))
    io.HardPointerId(h.m_CMATERIAL);
  io.HardPointerId(h.m_DIMSTYLE, h.m_CMLSTYLE);
  if (io.from(22))
    io.Double(h.m_PSVPSCALE);

  // Paper space comes first in the file and model space second, the reverse of the order in which
  // the record declares them.
  io.Point3d(h.m_PINSBASE, h.m_PEXTMIN, h.m_PEXTMAX);
  io.Point2d(h.m_PLIMMIN, h.m_PLIMMAX);
  io.Double(h.m_PELEVATION);
  io.Point3d(h.m_PUCSORG, h.m_PUCSXDIR, h.m_PUCSYDIR);
  io.HardPointerId(h.m_PUCSNAME);
  if (io.from(22)) {
    io.HardPointerId(h.m_PUCSORTHOREF);
    io.Int16(h.m_PUCSORTHOVIEW);
    io.HardPointerId(h.m_PUCSBASE);
    io.Point3d(h.m_PUCSORGTOP, h.m_PUCSORGBOTTOM, h.m_PUCSORGLEFT, h.m_PUCSORGRIGHT, h.m_PUCSORGFRONT,
               h.m_PUCSORGBACK);
  }

  io.Point3d(h.m_INSBASE, h.m_EXTMIN, h.m_EXTMAX);
  io.Point2d(h.m_LIMMIN, h.m_LIMMAX);
  io.Double(h.m_ELEVATION);
  io.Point3d(h.m_UCSORG, h.m_UCSXDIR, h.m_UCSYDIR);
  io.HardPointerId(h.m_UCSNAME);
  // The model space half mirrors the paper space half, except that the two dimension text strings
  // end this block. R14 files hold the same strings much further on, after the dimension sizes.
  if (io.from(22)) {
    io.HardPointerId(h.m_UCSORTHOREF);
    io.Int16(h.m_UCSORTHOVIEW);
    io.HardPointerId(h.m_UCSBASE);
    io.Point3d(h.m_UCSORGTOP, h.m_UCSORGBOTTOM, h.m_UCSORGLEFT, h.m_UCSORGRIGHT, h.m_UCSORGFRONT, h.m_UCSORGBACK);
    io.String(h.m_DIMPOST, h.m_DIMAPOST);
  }

  // The dimension variables have two layouts. Up to 21 most of the flags and small numbers come in
  // this one block, largely as single bytes; from 22 they are spread over the blocks below, mostly
  // as 16-bit values. A change to how one of them is filed usually has to be made in both.
  if (io.upTo(21)) {
    io.Bool(h.m_DIMTOL, h.m_DIMLIM, h.m_DIMTIH, h.m_DIMTOH, h.m_DIMSE1, h.m_DIMSE2, h.m_DIMALT, h.m_DIMTOFL,
            h.m_DIMSAH, h.m_DIMTIX, h.m_DIMSOXD);
    io.UInt8(h.m_DIMALTD, h.m_DIMZIN);
    io.Bool(h.m_DIMSD1, h.m_DIMSD2);
    io.UInt8(h.m_DIMTOLJ, h.m_DIMJUST);
    // R14 holds one byte for what the record keeps as DIMATFIT and DIMTMOVE. Writing combines the
    // two, and reading hands the byte to the database instead of storing it in a member here.
    if (io.reading()) {
      db.setDimfit(io.filer()->ReadUInt8());
    } else {
      io.filer()->WriteUInt8(static_cast<unsigned char>(QVDimUtil::dimfit(h.m_DIMATFIT, h.m_DIMTMOVE)));
    }
    io.Bool(h.m_DIMUPT);
    io.UInt8(h.m_DIMTZIN, h.m_DIMALTZ, h.m_DIMALTTZ, h.m_DIMTAD);
    // The same arrangement for the unit format: one 16-bit value in the file, made from DIMLUNIT
    // and DIMFRAC when writing.
    if (io.reading()) {
      db.setDimunit(io.filer()->ReadInt16());
    } else {
      io.filer()->WriteInt16(static_cast<short>(QVDimUtil::r14Dimunit(h.m_DIMLUNIT, h.m_DIMFRAC)));
    }
    io.Int16(h.m_DIMAUNIT, h.m_DIMDEC, h.m_DIMTDEC, h.m_DIMALTU, h.m_DIMALTTD);
    io.HardPointerId(h.m_DIMTXSTY);
  }
  // These sizes are common to all versions and lie between the two layouts, so they must stay
  // outside the version conditions.
  io.Double(h.m_DIMSCALE, h.m_DIMASZ, h.m_DIMEXO, h.m_DIMDLI, h.m_DIMEXE, h.m_DIMRND, h.m_DIMDLE, h.m_DIMTP,
            h.m_DIMTM);
  if (io.from(26)) {
    io.Double(h.m_DIMFXL, h.m_DIMJOGANG);
    io.Int16(h.m_DIMTFILL);
    io.Color(h.m_DIMTFILLCLR);
  }
  if (io.from(22)) {
    io.Bool(h.m_DIMTOL, h.m_DIMLIM, h.m_DIMTIH, h.m_DIMTOH, h.m_DIMSE1, h.m_DIMSE2);
    io.Int16Low8(h.m_DIMTAD);
    io.Int16(h.m_DIMZIN);
    io.Int16Low8(h.m_DIMAZIN);
  }
  if (io.from(26))
    io.Int16(h.m_DIMARCSYM);
  io.Double(h.m_DIMTXT, h.m_DIMCEN, h.m_DIMTSZ, h.m_DIMALTF, h.m_DIMLFAC, h.m_DIMTVP, h.m_DIMTFAC, h.m_DIMGAP);
  // The R14 counterpart of the strings and arrowheads that later versions file elsewhere: the
  // strings with the model space UCS, the arrowheads as references after the text style.
  if (io.upTo(21)) {
    io.String(h.m_DIMPOST, h.m_DIMAPOST);
    fileR14ArrowNames(io, h);
  }
  if (io.from(22)) {
    io.Double(h.m_DIMALTRND);
    io.Bool(h.m_DIMALT);
    io.Int16Low8(h.m_DIMALTD);
    io.Bool(h.m_DIMTOFL, h.m_DIMSAH, h.m_DIMTIX, h.m_DIMSOXD);
  }
  io.Color(h.m_DIMCLRD, h.m_DIMCLRE, h.m_DIMCLRT);
  if (io.from(22)) {
    io.Int16(h.m_DIMADEC, h.m_DIMDEC, h.m_DIMTDEC, h.m_DIMALTU, h.m_DIMALTTD, h.m_DIMAUNIT, h.m_DIMFRAC,
             h.m_DIMLUNIT, h.m_DIMDSEP, h.m_DIMTMOVE);
    // DIMJUST is masked to a byte while its neighbours are read in full, which is why this run of
    // 16-bit values is split into several calls.
    io.Int16Low8(h.m_DIMJUST);
    io.Bool(h.m_DIMSD1, h.m_DIMSD2);
    io.Int16(h.m_DIMTOLJ, h.m_DIMTZIN, h.m_DIMALTZ, h.m_DIMALTTZ);
    io.Bool(h.m_DIMUPT);
    io.Int16Low8(h.m_DIMATFIT);
  }
  if (io.from(26))
    io.Bool(h.m_DIMFXLON);
  if (io.from(28)) {
    io.Bool(h.m_DIMTXTDIRECTION);
    io.Double(h.m_DIMALTMZF);
    io.String(h.m_DIMALTMZS);
    io.Double(h.m_DIMMZF);
    io.String(h.m_DIMMZS);
  }
  if (io.from(22)) {
    // The leader arrowhead is filed as a plain reference with no name to fall back on; only the
    // three that follow it have R14 names.
    io.HardPointerId(h.m_DIMTXSTY, h.m_DIMLDRBLK);
    fileArrowIds(io, db, h);
  }
  if (io.from(26))
    io.HardPointerId(h.m_DIMLTYPE, h.m_DIMLTEX1, h.m_DIMLTEX2);
  if (io.from(22))
    io.Int16(h.m_DIMLWD, h.m_DIMLWE);

  // The nine symbol tables are filed as owned objects. Of the dictionaries below, only the named
  // objects dictionary is owned; the others are filed as pointers.
  io.HardOwnershipId(h.m_BlockTableId, h.m_LayerTableId, h.m_TextStyleTableId, h.m_LinetypeTableId,
                     h.m_ViewTableId, h.m_UCSTableId, h.m_ViewportTableId, h.m_RegAppTableId, h.m_DimStyleTableId);
  // Both conditions are needed: the id is present only in an actual file, and only up to version
  // 23.
  if (io.upTo(23) && io.fileFiler())
    io.HardOwnershipId(h.m_vxtabId);
  if (io.reading()) {
    io.HardPointerId(h.m_GroupDictionaryId);
  } else {
    // Writing asks the database for the id instead of taking the member. The local is there
    // because HardPointerId takes its arguments by non-const reference.
    QVDbObjectId group = db.getGroupDictionaryId();
    io.HardPointerId(group);
  }
  io.HardPointerId(h.m_MLineStyleDictionaryId);
  io.HardOwnershipId(h.m_NamedObjectsDictId);
  if (io.from(22)) {
    io.Int16(h.m_TSTACKALIGN, h.m_TSTACKSIZE);
    io.String(h.m_HYPERLINKBASE, h.m_STYLESHEET);
    io.HardPointerId(h.m_LayoutDictionaryId, h.m_PlotSettingsDictionaryId, h.m_PlotStyleNameDictionaryId);
  }
  // The dictionary lists build on each other: a version 27 file holds the layout, plot settings,
  // plot style, material, colour and visual style ids, but not the last one, which starts at 30.
  if (io.from(24))
    io.HardPointerId(h.m_MaterialDictionaryId, h.m_ColorDictionaryId);
  if (io.from(26))
    io.HardPointerId(h.m_VisualStyleDictionaryId);
  if (io.from(30))
    io.HardPointerId(h.m_UnknownAC27Id);
  if (io.from(22)) {
    // The word travels as a signed 32-bit integer, and the casts on either side leave its bits as
    // they are. Reading sets all eight members at once.
    if (io.reading())
      h.setLineweightFlags(static_cast<std::uint32_t>(io.filer()->ReadInt32()));
    else
      io.filer()->WriteInt32(static_cast<int>(h.lineweightFlags()));
    io.Int16(h.m_INSUNITS, h.m_CEPSNTYPE);
    // The type has to be filed before this test, since reading decides by the value it has just
    // received. For any type other than 3 the file has no id here, and reading leaves the member
    // unchanged.
    if (h.m_CEPSNTYPE == 3)
      io.HardPointerId(h.m_CEPSNID);
    io.String(h.m_FINGERPRINTGUID, h.m_VERSIONGUID);
  }
  if (io.from(24)) {
    io.UInt8(h.m_SORTENTS, h.m_INDEXCTL, h.m_HIDETEXT);
    // Reading takes the byte as it stands. Writing for versions 24 to 28 keeps bit 0 alone, so 1
    // stays 1 and 2 goes out as 0; from 29 on the full value is written.
    if (io.reading()) {
      h.m_XCLIPFRAME = io.filer()->ReadInt8();
    } else {
      // Before 2010 the frame is only on or off.
      const short frame = io.from(29) ? h.m_XCLIPFRAME : static_cast<short>(h.m_XCLIPFRAME & 1);
      io.filer()->WriteInt8(static_cast<signed char>(frame));
    }
    io.UInt8(h.m_DIMASSOC, h.m_HALOGAP);
    io.Int16(h.m_OBSCUREDCOLOR, h.m_INTERSECTIONCOLOR);
    io.UInt8(h.m_OBSCUREDLTYPE, h.m_INTERSECTIONDISPLAY);
    io.String(h.m_PROJECTNAME);
  }

  // The id is always taken from the stream, to keep the position right, but it is stored only for
  // a file or a filer in persistent mode. With other filers the database keeps the paper space it
  // has.
  if (io.reading()) {
    QVDbObjectId paper = io.filer()->ReadHardPointerId();
    if (io.fileFiler() || io.filer()->isPersistentMode())
      h.m_PaperSpaceId = paper;
  } else {
    // The stored layout blocks stand for the block table's until block
    // tables keep their model and paper spaces.
    io.HardPointerId(h.m_PaperSpaceId);
  }
  // Unlike the paper space id, this one is stored whichever filer is reading.
  io.HardPointerId(h.m_ModelSpaceId);
  io.HardPointerId(h.m_LinetypeByLayerId, h.m_LinetypeByBlockId, h.m_LinetypeContinuousId);

  if (io.from(26)) {
    io.Bool(h.m_CAMERADISPLAY);
    // These three slots have no member. What is read is dropped, and writing always puts 0, 10 and
    // 1.0.
    io.dropInt32(0);
    io.dropInt32(10);
    io.dropDouble(1.0);
    io.Double(h.m_STEPSPERSEC, h.m_STEPSIZE, h.m_3DDWFPREC, h.m_LENSLENGTH, h.m_CAMERAHEIGHT);
    io.Int8(h.m_SOLIDHIST, h.m_SHOWHIST);
    io.Double(h.m_PSOLWIDTH, h.m_PSOLHEIGHT, h.m_LOFTANG1, h.m_LOFTANG2, h.m_LOFTMAG1, h.m_LOFTMAG2);
    // LOFTPARAM, LOFTNORMALS and CSHADOW are ints in the record but travel here as 16, 8 and 8
    // bits, so their values must stay within those widths.
    io.Int16(h.m_LOFTPARAM);
    io.Int8(h.m_LOFTNORMALS);
    io.Double(h.m_LATITUDE, h.m_LONGITUDE, h.m_NORTHDIRECTION);
    io.Int32(h.m_TIMEZONE);
    io.Int8(h.m_LIGHTGLYPHDISPLAY, h.m_TILEMODELIGHTSYNCH, h.m_DWFFRAME, h.m_DGNFRAME);
    io.dropBool(true);
    io.Color(h.m_INTERFERECOLOR);
    io.HardPointerId(h.m_INTERFEREOBJVS, h.m_INTERFEREVPVS, h.m_DRAGVS);
    io.Int8(h.m_CSHADOW);
    io.Double(h.m_SHADOWPLANELOCATION);
  }
}

}  // namespace

QVDB::ErrorStatus QVDbDatabaseImpl::dwgInFields(QVDbDwgFiler* filer) {
  HeaderIo io(filer, true);
  fileHeader(io, *this);
  if (io.from(26) && io.type() == QVDB::kUndoFiler)
    QV_NOT_IMPLEMENTED("dwgInFields");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // The walk takes its members by non-const reference because reading fills them, which is why a
  // const method needs the cast. The false passed here makes the operations hand values to the
  // filer and not assign them.
  HeaderIo io(filer, false);
  // Writing changes nothing but the ids it resolves on the way.
  fileHeader(io, *const_cast<QVDbDatabaseImpl*>(this));
  return QVDB::eOk;
}
