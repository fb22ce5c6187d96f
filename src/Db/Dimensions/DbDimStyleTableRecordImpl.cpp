/*
 * Holds the variables of a dimension style and moves them between memory and the DWG, DXF and XML
 * forms. Both DWG directions run through the same two field walks, one for AC1014 and older and
 * one for later versions, while DXF has a separate reader and writer that must agree on group
 * codes. Arrow blocks may arrive as names before a block table exists; the DXF reader then leaves
 * them to a DimStyleDelayLoader, whose run() resolves them later. getDimstyleData builds the
 * effective values for one object by laying the overrides from its xdata over a style.
 */
#include "Dimensions/DbDimStyleTableRecordImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <stdexcept>

// Built before any drawing: the writers leave out what equals it.
const QVDimensionInfo defaultDimensionInfo;

namespace {

constexpr wchar_t kClassName[] = L"AcDbDimStyleTableRecord";
// Stands in for the class's own XML name when the class has no descriptor.
constexpr wchar_t kXmlName[] = L"QvDbDimStyleTableRecord";
constexpr wchar_t kAcadApp[] = L"ACAD";
constexpr wchar_t kDimtalnApp[] = L"ACAD_DSTYLE_DIMTALN";
// The key under which dimtaln() looks for its value within the xdata of kDimtalnApp.
constexpr int kDimtalnKey = 392;
// The xdata group for a 16-bit integer. In an override list such an item carries the variable's
// DXF code, and the item after it carries the value.
constexpr int kDimCodeItem = 1070;

// Versions of the record's layouts.
constexpr int kR14 = 21;          // AC1014 and older: flags byte, names of arrow blocks
// The thresholds are compared with the filer's version, and they nest: a version of 27 gets these
// fields but not those of kR2010Fields, and 28 gets both sets.
constexpr int kR2007Fields = 26;  // extension line lengths, jog angle, text fill, linetypes
constexpr int kR2010Fields = 28;  // text direction and sub-unit suffixes
// DXF output for versions below this stops after group 179; versions 20 and 21 go on with the
// groups from 270.
constexpr int kFirstR14DxfGroups = 20;
// Group 70 right after 69 is the fill colour: index group 62 moved by 8.
constexpr int kFillColorOffset = 8;

// The bits of the R14 flags byte, from bit 7 down.
struct FlagBit {
  // One bit of the byte and the bool it stands for. The pointer to member lets the same table
  // serve for packing and unpacking.
  unsigned char mask;
  bool QVDimensionInfo::*flag;
};
// With m_dimtol and m_dimalt set and the rest clear, the byte is 0x80 | 0x02 = 0x82. The masks
// belong to the file format, so an entry must keep its mask and field together.
constexpr FlagBit kR14FlagBits[] = {
    {0x80, &QVDimensionInfo::m_dimtol}, {0x40, &QVDimensionInfo::m_dimlim}, {0x20, &QVDimensionInfo::m_dimtih},
    {0x10, &QVDimensionInfo::m_dimtoh}, {0x08, &QVDimensionInfo::m_dimse1}, {0x04, &QVDimensionInfo::m_dimse2},
    {0x02, &QVDimensionInfo::m_dimalt}, {0x01, &QVDimensionInfo::m_dimtofl},
};

using Chain = ResBufChain;

// One walk over the DWG fields serves reading and writing, so that the two
// directions cannot disagree on order or conditions.
class FieldIo {
 public:
  // The direction is fixed for the life of the object. In the reading direction the fields passed
  // in are overwritten; in the writing direction they are only read.
  FieldIo(QVDbDwgFiler* filer, bool reading) : m_filer(filer), m_reading(reading) {}

  // The fold over the comma operator runs strictly from left to right, so the order of the
  // arguments is the order in the file. The same holds for the other variadic methods, and
  // swapping two arguments in a call changes the format.
  template <class... T>
  void B(T&... values) {
    (oneB(values), ...);
  }
  template <class... T>
  void RC(T&... values) {
    (oneRC(values), ...);
  }
  // The overload of oneBS is picked by the field's type, but each of them moves 16 bits. Changing
  // the type of a field thus keeps the file layout as long as an overload exists for the new type.
  template <class... T>
  void BS(T&... values) {
    (oneBS(values), ...);
  }
  template <class... T>
  void BD(T&... values) {
    (oneBD(values), ...);
  }
  template <class... T>
  void Text(T&... values) {
    (oneT(values), ...);
  }
  template <class... T>
  void H(T&... values) {
    (oneH(values), ...);
  }
  template <class... T>
  void CMC(T&... values) {
    (oneCMC(values), ...);
  }
  // Colours as their index alone.
  template <class... T>
  void ColorIndex(T&... values) {
    (oneColorIndex(values), ...);
  }
  // A reserved bit: read and dropped, written 0.
  void ReservedBit() {
    if (m_reading)
      m_filer->ReadBool();
    else
      m_filer->WriteBool(false);
  }

 private:
  void oneB(bool& v) {
    if (m_reading)
      v = m_filer->ReadBool();
    else
      m_filer->WriteBool(v);
  }
  void oneRC(unsigned char& v) {
    if (m_reading)
      v = m_filer->ReadUInt8();
    else
      m_filer->WriteUInt8(v);
  }
  // The file has eight bits for this 16-bit field, so only 0 to 255 survives a round trip: 300
  // would be written as 44.
  void oneRC(unsigned short& v) {
    if (m_reading)
      v = m_filer->ReadUInt8();
    else
      m_filer->WriteUInt8(static_cast<unsigned char>(v));
  }
  // A signed field also travels as an unsigned byte: 200 comes back as 200, but -1 would be
  // written as 255 and read back as 255.
  void oneRC(short& v) {
    if (m_reading)
      v = m_filer->ReadUInt8();
    else
      m_filer->WriteUInt8(static_cast<unsigned char>(v));
  }
  void oneBS(short& v) {
    if (m_reading)
      v = m_filer->ReadInt16();
    else
      m_filer->WriteInt16(v);
  }
  // The bits pass through a signed value unchanged: 40000 is written as -25536, and the cast on
  // reading makes it 40000 again.
  void oneBS(unsigned short& v) {
    if (m_reading)
      v = static_cast<unsigned short>(m_filer->ReadInt16());
    else
      m_filer->WriteInt16(static_cast<short>(v));
  }
  // Bytes travel as 16 bits; the low eight are kept.
  void oneBS(unsigned char& v) {
    if (m_reading)
      v = static_cast<unsigned char>(m_filer->ReadInt16() & 0xFF);
    else
      m_filer->WriteInt16(v);
  }
  void oneBS(QVDB::LineWeight& v) {
    if (m_reading)
      v = static_cast<QVDB::LineWeight>(m_filer->ReadInt16());
    else
      m_filer->WriteInt16(static_cast<short>(v));
  }
  void oneBD(double& v) {
    if (m_reading)
      v = m_filer->ReadDouble();
    else
      m_filer->WriteDouble(v);
  }
  void oneT(QVDB::String& v) {
    if (m_reading)
      v = m_filer->ReadString();
    else
      m_filer->WriteString(v);
  }
  void oneH(QVDbHardPointerId& v) {
    if (m_reading)
      v = m_filer->ReadHardPointerId();
    else
      m_filer->WriteHardPointerId(v);
  }
  // The colour reads and writes itself, so how many fields it takes up is decided by QVCmColor and
  // not here.
  void oneCMC(QVCmColor& v) {
    if (m_reading)
      v.dwgIn(m_filer);
    else
      v.dwgOut(m_filer);
  }
  // Only the index goes to the file. A colour that is more than an index does not come back in
  // full from this form.
  void oneColorIndex(QVCmColor& v) {
    if (m_reading)
      v.setColorIndex(static_cast<unsigned short>(m_filer->ReadInt16()));
    else
      m_filer->WriteInt16(static_cast<short>(v.colorIndex()));
  }

  QVDbDwgFiler* m_filer;
  bool m_reading;
};

void writeName(IQVXmlDBFiler& filer, const QVDB::String& value, const wchar_t* name) {
  filer.WriteString(std::wstring(value.c_str()), name, -1, false);
}
void writeReal(IQVXmlDBFiler& filer, double value, const wchar_t* name) { filer.WriteDouble(value, name, -1, false); }
void writeFlag(IQVXmlDBFiler& filer, bool value, const wchar_t* name) { filer.WriteBool(value, name, -1, false); }
// Takes an int so that bytes, shorts and line weights can all be passed; the value must fit 16
// signed bits, since the cast cuts off the rest.
void writeInt16(IQVXmlDBFiler& filer, int value, const wchar_t* name) {
  auto held = static_cast<std::int16_t>(value);
  filer.WriteInt16(held, name, -1, false);
}
// The dump works on a local copy, so the call cannot alter the id held in the record.
void writeId(IQVXmlDBFiler& filer, const QVDbObjectId& value, const wchar_t* name) {
  QVDbObjectId held = value;
  QVDB::WriteXmlDump(filer, held, name, -1);
}

short asFlag(bool value) { return value ? 1 : 0; }

}  // namespace

QVDbDimStyleTableRecordImpl::~QVDbDimStyleTableRecordImpl() = default;

// The cast is unchecked: the record must have been built around a QVDbDimStyleTableRecordImpl. The
// result is writable even when the record is const.
QVDbDimStyleTableRecordImpl* QVDbDimStyleTableRecordImpl::getImpl(const QVDbDimStyleTableRecord* record) {
  return static_cast<QVDbDimStyleTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbDimStyleTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

// A null record counts as revision 0, so callers may ask without a test of their own.
std::uint32_t QVDbDimStyleTableRecordImpl::getRevision(const QVDbDimStyleTableRecord* record) {
  return record != nullptr ? getImpl(record)->m_revision : 0;
}

// The filer's database goes first, and the record's own is the fallback for a filer that is null
// or has none. The result can still be null.
QVDbDatabase* QVDbDimStyleTableRecordImpl::filingDatabase(const QVDbFiler* filer) const {
  QVDbDatabase* db = filer != nullptr ? filer->database() : nullptr;
  return db != nullptr ? db : database();
}

// --- arrow blocks by name and by handle

void QVDbDimStyleTableRecordImpl::setDimblk(const QVDB::String& name) {
  // The name is looked up in the record's own database, so the record should already belong to one
  // when an arrow is set by name. The id replaces the old one whatever the lookup returns.
  bumpRevision();
  m_info.m_dimblk = QVDimUtil::getArrowId(name, database());
}

void QVDbDimStyleTableRecordImpl::setDimblk1(const QVDB::String& name) {
  bumpRevision();
  m_info.m_dimblk1 = QVDimUtil::getArrowId(name, database());
}

void QVDbDimStyleTableRecordImpl::setDimblk2(const QVDB::String& name) {
  bumpRevision();
  m_info.m_dimblk2 = QVDimUtil::getArrowId(name, database());
}

void QVDbDimStyleTableRecordImpl::setDimldrblk(const QVDB::String& name) {
  bumpRevision();
  m_info.m_dimldrblk = QVDimUtil::getArrowId(name, database());
}

namespace {

// Without a database, or when the lookup fails, a fresh null id is returned, so nothing that the
// failed call may have left in id gets out.
QVDbObjectId idOfHandle(QVDbDatabase* db, const QVDbHandle& handle) {
  QVDbObjectId id;
  if (db == nullptr || db->getAcDbObjectId(id, false, handle) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

}  // namespace

// A handle that cannot be resolved clears the arrow block; the previous one is not kept. The same
// goes for the three setters below.
void QVDbDimStyleTableRecordImpl::setDimblkHandle(const QVDbHandle& handle) {
  m_info.m_dimblk = idOfHandle(database(), handle);
}

void QVDbDimStyleTableRecordImpl::setDimblk1Handle(const QVDbHandle& handle) {
  m_info.m_dimblk1 = idOfHandle(database(), handle);
}

void QVDbDimStyleTableRecordImpl::setDimblk2Handle(const QVDbHandle& handle) {
  m_info.m_dimblk2 = idOfHandle(database(), handle);
}

void QVDbDimStyleTableRecordImpl::setDimldrblkHandle(const QVDbHandle& handle) {
  m_info.m_dimldrblk = idOfHandle(database(), handle);
}

// The value is not part of m_info but sits in the record's xdata. Missing xdata or a missing key
// reads as false, and so does a stored 0.
bool QVDbDimStyleTableRecordImpl::dimtaln() const {
  const Chain chain(xData(kDimtalnApp));
  const resbuf* value = findDimXdataValue(chain.get(), kDimtalnKey);
  return value != nullptr && ResBufHelper::getInt16(value) != 0;
}

// --- effective variables of an object

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getDimstyleData(QVDbObjectId styleId, const QVDbObject* object,
                                                               QVDbDimStyleTableRecord* target) {
  // The target first takes over the style and then the object's overrides, so that an override
  // wins over the style. If DIMSCALE is 1 in the style and the object overrides group 40 with 2.5,
  // the target ends with 2.5. The style itself is only read, unless it is also the target.
  QVDbDimStyleTableRecordImpl* destination = getImpl(target);
  QVDbDatabase* db = nullptr;
  if (!styleId.isNull()) {
    // The database chosen here is also the one handed to setByDxfCode for the overrides. With a
    // style given it is the style's original database, not the object's.
    db = styleId.originalDatabase();
  } else if (object != nullptr) {
    // Without a style id the object's database supplies its standard style. If the object has no
    // database either, the id stays null, no style is opened and the target keeps the values it
    // came with.
    db = object->database();
    if (db != nullptr)
      styleId = db->getDimStyleStandardId();
  }
  if (const auto* style = styleId.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead)) {
    const QVDbDimStyleTableRecordImpl* source = getImpl(style);
    // The target may be the very record that was opened; there is nothing to copy then, and the
    // overrides go straight onto it.
    if (source != destination) {
      destination->setXrefBlockId(source->xrefBlockId());
      destination->setNameFromFile(source->storedName());
      // The qualified calls go to the base class's own flags on both sides and bypass any
      // override, so the bits are copied as stored.
      destination->QVDbSymbolTableRecordImpl::setFlags(source->QVDbSymbolTableRecordImpl::flags());
      // The target takes over the source's revision, so getRevision gives the same number for the
      // copy as for the style it came from.
      destination->m_revision = source->m_revision;
      destination->m_info = source->m_info;
    }
  }
  if (object == nullptr)
    return QVDB::eOk;
  const Chain chain(object->xData(kAcadApp));
  // The object's ACAD xdata can hold other things too; null means that it has no list of dimension
  // overrides, and the style's values stand alone.
  const resbuf* start = QVDimOverrides::findListStart(chain.get());
  if (start == nullptr)
    return QVDB::eOk;
  QVDB::ErrorStatus status = QVDB::eOk;
  // The list is walked in pairs of code and value. With 1070:40, 1040:2.5, 1070:41, 1040:3.0,
  // 1002:"}" the loop sets codes 40 and 41 and ends at the 1002 item, because it is not a 1070
  // where a code is due. The end of the chain stops it as well.
  for (const resbuf* item = start->next; item != nullptr && item->restype == kDimCodeItem;) {
    const resbuf* value = item->next;
    try {
      // The value may be null here, when the chain breaks off right after a code.
      destination->m_info.setByDxfCode(ResBufHelper::getInt16(item), value, db);
    } catch (const std::exception&) {
      // A bad override does not end the walk: later ones are still applied and those before it
      // stay. The caller gets eInvalidDimStyle together with a target that is filled as far as
      // possible.
      status = QVDB::eInvalidDimStyle;
    }
    // There is no next item to take from a missing value, so the walk has to end here.
    if (value == nullptr)
      break;
    item = value->next;
  }
  return status;
}

// --- DWG

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base class's fields come first in the stream, so they must be read before any of this
  // class's. On failure the position is unknown and m_info is left alone.
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->filerType() == QVDB::kFileFiler && isDependentOnXref())
    QV_NOT_IMPLEMENTED("dwgInFields");
  // The revision goes up only for the filer types ordered up to kBagFiler; reading through a later
  // type changes the fields but not the number.
  if (filer->filerType() <= QVDB::kBagFiler)
    bumpRevision();
  if (filer->versionUpTo(kR14))
    dwgFieldsUpTo21(filer, true);
  else
    dwgFieldsFrom22(filer, true);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The walk is shared with reading; writing leaves the record as it is.
  auto* self = const_cast<QVDbDimStyleTableRecordImpl*>(this);
  if (filer->versionUpTo(kR14))
    self->dwgFieldsUpTo21(filer, false);
  else
    self->dwgFieldsFrom22(filer, false);
  return QVDB::eOk;
}

// The layout of AC1014 and older. The sequence of calls is the file format itself: moving, adding
// or dropping one shifts whatever is read after it. It differs from the later layout in the packed
// flags, many one-byte values and arrow blocks given by name.
void QVDbDimStyleTableRecordImpl::dwgFieldsUpTo21(QVDbDwgFiler* filer, bool reading) {
  QVDimensionInfo& v = m_info;
  FieldIo io(filer, reading);
  unsigned char flags = 0;
  // In the reading direction this packs the old values too, but the next call replaces the byte
  // before it is unpacked.
  for (const FlagBit& bit : kR14FlagBits)
    if (v.*bit.flag)
      flags |= bit.mask;
  io.RC(flags);
  if (reading)
    for (const FlagBit& bit : kR14FlagBits)
      v.*bit.flag = (flags & bit.mask) != 0;
  io.B(v.m_dimsah, v.m_dimtix, v.m_dimsoxd);
  // These are bytes in this layout and 16-bit values in the later one, although the fields are the
  // same.
  io.RC(v.m_dimaltd, v.m_dimzin);
  io.B(v.m_dimsd1, v.m_dimsd2);
  io.RC(v.m_dimtolj, v.m_dimjust);
  if (reading) {
    // DIMFIT is reached through setDimfit() and dimfit() and not through a field reference, so
    // FieldIo cannot handle it. Both branches must move exactly one byte to stay in step.
    v.setDimfit(filer->ReadUInt8());
  } else {
    filer->WriteUInt8(static_cast<unsigned char>(v.dimfit()));
  }
  io.B(v.m_dimupt);
  io.RC(v.m_dimtzin, v.m_dimaltz, v.m_dimalttz, v.m_dimtad);
  // DIMUNIT is written so that reading gives DIMLUNIT and DIMFRAC back.
  if (reading)
    v.setDimunit(filer->ReadInt16());
  else
    filer->WriteInt16(static_cast<short>(QVDimUtil::r14Dimunit(v.m_dimlunit, v.m_dimfrac)));
  io.BS(v.m_dimaunit, v.m_dimdec, v.m_dimtdec, v.m_dimaltu, v.m_dimalttd);
  io.BD(v.m_dimscale, v.m_dimasz, v.m_dimexo, v.m_dimdli, v.m_dimexe, v.m_dimrnd, v.m_dimdle, v.m_dimtp, v.m_dimtm,
        v.m_dimtxt, v.m_dimcen, v.m_dimtsz, v.m_dimaltf, v.m_dimlfac, v.m_dimtvp, v.m_dimtfac, v.m_dimgap);
  // The texts as stored: the file has room for them.
  io.Text(v.m_dimpost, v.m_dimapost);
  // The order of the array is the order of the names in the file.
  QVDbHardPointerId* arrows[] = {&v.m_dimblk, &v.m_dimblk1, &v.m_dimblk2};
  for (QVDbHardPointerId* arrow : arrows) {
    // Names have to be turned into ids and back, so the two directions are spelled out. Each arrow
    // takes exactly one string either way, even when it is empty.
    if (reading) {
      const QVDB::String name = filer->ReadString();
      // An empty name keeps the block the record had.
      if (!name.isEmpty())
        *arrow = QVDimUtil::getArrowId(name, filingDatabase(filer));
    } else {
      // A null arrow is written as an empty name, which the reader takes as no change. In a newly
      // built record the arrow thus stays as it was constructed.
      filer->WriteString(arrow->isNull() ? QVDB::String() : QVSymbolUtilities::getSymbolName(*arrow));
    }
  }
  io.ColorIndex(v.m_dimclrd, v.m_dimclre, v.m_dimclrt);
  // No field stands behind this bit, but it is part of the layout and has to be walked in both
  // directions.
  io.ReservedBit();
  io.H(v.m_dimtxsty);
}

// The layout from AC1015 on. Here the arrow blocks are ids like any other reference, and the flags
// are single bits instead of a packed byte. The version-dependent groups sit in the middle of the
// sequence, so their conditions must be the same for reading and writing, which the shared walk
// ensures.
void QVDbDimStyleTableRecordImpl::dwgFieldsFrom22(QVDbDwgFiler* filer, bool reading) {
  QVDimensionInfo& v = m_info;
  FieldIo io(filer, reading);
  const bool r2007 = filer->versionFrom(kR2007Fields);
  const bool r2010 = filer->versionFrom(kR2010Fields);
  // DIMPOST as stored in every version: earlier writers left it empty.
  io.Text(v.m_dimpost, v.m_dimapost);
  io.BD(v.m_dimscale, v.m_dimasz, v.m_dimexo, v.m_dimdli, v.m_dimexe, v.m_dimrnd, v.m_dimdle, v.m_dimtp, v.m_dimtm);
  // These four stand between DIMTM and DIMTOL in the file, not at the end, so the block cannot be
  // moved or merged with the other r2007 parts below.
  if (r2007) {
    io.BD(v.m_dimfxl, v.m_dimjogang);
    io.BS(v.m_dimtfill);
    io.CMC(v.m_dimtfillclr);
  }
  io.B(v.m_dimtol, v.m_dimlim, v.m_dimtih, v.m_dimtoh, v.m_dimse1, v.m_dimse2);
  io.BS(v.m_dimtad, v.m_dimzin, v.m_dimazin);
  if (r2007)
    io.BS(v.m_dimarcsym);
  io.BD(v.m_dimtxt, v.m_dimcen, v.m_dimtsz, v.m_dimaltf, v.m_dimlfac, v.m_dimtvp, v.m_dimtfac, v.m_dimgap,
        v.m_dimaltrnd);
  io.B(v.m_dimalt);
  io.BS(v.m_dimaltd);
  io.B(v.m_dimtofl, v.m_dimsah, v.m_dimtix, v.m_dimsoxd);
  // Colours go out whole here, whereas the older layout keeps only their index.
  io.CMC(v.m_dimclrd, v.m_dimclre, v.m_dimclrt);
  io.BS(v.m_dimadec, v.m_dimdec, v.m_dimtdec, v.m_dimaltu, v.m_dimalttd, v.m_dimaunit, v.m_dimfrac, v.m_dimlunit,
        v.m_dimdsep, v.m_dimtmove, v.m_dimjust);
  io.B(v.m_dimsd1, v.m_dimsd2);
  io.BS(v.m_dimtolj, v.m_dimtzin, v.m_dimaltz, v.m_dimalttz);
  io.B(v.m_dimupt);
  io.BS(v.m_dimatfit);
  if (r2007)
    io.B(v.m_dimfxlon);
  // The factors and texts alternate, so they cannot be gathered into one BD and one Text call.
  if (r2010) {
    io.B(v.m_dimtxtdirection);
    io.BD(v.m_dimaltmzf);
    io.Text(v.m_dimaltmzs);
    io.BD(v.m_dimmzf);
    io.Text(v.m_dimmzs);
  }
  io.BS(v.m_dimlwd, v.m_dimlwe);
  io.ReservedBit();
  // The leader block comes before the three arrow blocks, and the linetypes follow only from
  // kR2007Fields on.
  io.H(v.m_dimtxsty, v.m_dimldrblk, v.m_dimblk, v.m_dimblk1, v.m_dimblk2);
  if (r2007)
    io.H(v.m_dimltype, v.m_dimltex1, v.m_dimltex2);
}

// --- DXF

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without this subclass the record keeps its variables as they are, and the revision is not
  // raised.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  bumpRevision();
  QVDimensionInfo& v = m_info;
  QVDbDatabase* db = filingDatabase(filer);
  // An arrow name can only be looked up once there is a block table. In a load that meets the
  // styles first, the names are held and resolved later.
  const bool haveBlocks = db != nullptr && !db->blockTableId().isNull();
  QVDB::String heldNames[3];
  QVDbHardPointerId* arrows[] = {&v.m_dimblk, &v.m_dimblk1, &v.m_dimblk2};
  // Stays false until group 340 appears, and then decides whether the delayed loader has to supply
  // the standard text style.
  bool haveTextStyle = false;
  const auto flag = [filer] { return filer->ReadInt16() != 0; };
  const auto byte = [filer] { return filer->ReadUInt8(); };
  // The raw index passes through fixColorIndex before it is stored, so that the function can
  // replace a value it does not accept.
  const auto colorIndex = [&](QVCmColor& color) {
    short index = filer->ReadInt16();
    QVCmColor::fixColorIndex(index, filer, publicObject());
    color.setColorIndex(static_cast<unsigned short>(index));
  };
  // Groups may come in any order. One that is absent leaves its field untouched, which suits the
  // writer's habit of leaving out values equal to the defaults. Where a group appears twice, the
  // later one wins.
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2: setNameFromFile(filer->ReadString()); break;
      case 3: v.m_dimpost = filer->ReadString(); break;
      case 4: v.m_dimapost = filer->ReadString(); break;
      case 5:
      case 6:
      case 7: {
        // The string is read in either case, and code - 5 picks the slot: group 6 gives index 1,
        // which is m_dimblk1. heldNames and arrows must keep the same order.
        const QVDB::String name = filer->ReadString();
        if (haveBlocks)
          *arrows[code - 5] = QVDimUtil::getArrowId(name, db);
        else
          heldNames[code - 5] = name;
        break;
      }
      case 40: v.m_dimscale = filer->ReadDouble(); break;
      case 41: v.m_dimasz = filer->ReadDouble(); break;
      case 42: v.m_dimexo = filer->ReadDouble(); break;
      case 43: v.m_dimdli = filer->ReadDouble(); break;
      case 44: v.m_dimexe = filer->ReadDouble(); break;
      case 45: v.m_dimrnd = filer->ReadDouble(); break;
      case 46: v.m_dimdle = filer->ReadDouble(); break;
      case 47: v.m_dimtp = filer->ReadDouble(); break;
      case 48: v.m_dimtm = filer->ReadDouble(); break;
      case 49: v.m_dimfxl = filer->ReadDouble(); break;
      case 50: v.m_dimjogang = filer->ReadAngle(); break;
      case 69:
        // The value of 69 must be taken before looking ahead, since nextItem() moves on to the
        // next group.
        v.m_dimtfill = filer->ReadInt16();
        // A 70 right behind is the fill colour, not the record's flags.
        if (!filer->atEOF()) {
          // The group is only looked at and pushed back, so that either dxfIn below or the main
          // loop can read it in full. With the offset, the colour's index group is 62 + 8 = 70.
          const bool fillColor = filer->nextItem() == 70;
          filer->pushBackItem();
          if (fillColor)
            v.m_dimtfillclr.dxfIn(filer, kFillColorOffset, true);
        }
        break;
      // Reached for a 70 that does not directly follow a 69. Only the low eight bits are kept:
      // 0x0140 becomes 0x40.
      case 70: setFlags(static_cast<unsigned short>(filer->ReadInt16() & 0xFF)); break;
      case 71: v.m_dimtol = flag(); break;
      case 72: v.m_dimlim = flag(); break;
      case 73: v.m_dimtih = flag(); break;
      case 74: v.m_dimtoh = flag(); break;
      case 75: v.m_dimse1 = flag(); break;
      case 76: v.m_dimse2 = flag(); break;
      case 77: v.m_dimtad = filer->ReadInt16(); break;
      case 78: v.m_dimzin = static_cast<unsigned char>(filer->ReadInt16() & 0xFF); break;
      case 79: v.m_dimazin = filer->ReadInt16(); break;
      // The group is 32 bits wide in DXF, but the field is a short, so only values in the 16-bit
      // range come through unchanged.
      case 90: v.m_dimarcsym = static_cast<short>(filer->ReadInt32()); break;
      case 140: v.m_dimtxt = filer->ReadDouble(); break;
      case 141: v.m_dimcen = filer->ReadDouble(); break;
      case 142: v.m_dimtsz = filer->ReadDouble(); break;
      case 143: v.m_dimaltf = filer->ReadDouble(); break;
      case 144: v.m_dimlfac = filer->ReadDouble(); break;
      case 145: v.m_dimtvp = filer->ReadDouble(); break;
      case 146: v.m_dimtfac = filer->ReadDouble(); break;
      case 147: v.m_dimgap = filer->ReadDouble(); break;
      case 148: v.m_dimaltrnd = filer->ReadDouble(); break;
      case 170: v.m_dimalt = flag(); break;
      case 171: v.m_dimaltd = static_cast<unsigned short>(filer->ReadInt16()); break;
      case 172: v.m_dimtofl = flag(); break;
      case 173: v.m_dimsah = flag(); break;
      case 174: v.m_dimtix = flag(); break;
      case 175: v.m_dimsoxd = flag(); break;
      case 176: colorIndex(v.m_dimclrd); break;
      case 177: colorIndex(v.m_dimclre); break;
      case 178: colorIndex(v.m_dimclrt); break;
      case 179: v.m_dimadec = filer->ReadInt16(); break;
      // The old combined unit goes through setDimunit, while groups 276 and 277 set their fields
      // directly. If a file has both forms, the one that comes later decides.
      case 270: v.setDimunit(filer->ReadInt16()); break;
      case 271: v.m_dimdec = filer->ReadInt16(); break;
      case 272: v.m_dimtdec = filer->ReadInt16(); break;
      case 273: v.m_dimaltu = filer->ReadInt16(); break;
      case 274: v.m_dimalttd = filer->ReadInt16(); break;
      case 275: v.m_dimaunit = filer->ReadInt16(); break;
      case 276: v.m_dimfrac = filer->ReadInt16(); break;
      case 277: v.m_dimlunit = filer->ReadInt16(); break;
      case 278: v.m_dimdsep = filer->ReadInt16(); break;
      case 279: v.m_dimtmove = filer->ReadInt16(); break;
      case 280: v.m_dimjust = byte(); break;
      case 281: v.m_dimsd1 = byte() != 0; break;
      case 282: v.m_dimsd2 = byte() != 0; break;
      case 283: v.m_dimtolj = byte(); break;
      case 284: v.m_dimtzin = byte(); break;
      case 285: v.m_dimaltz = byte(); break;
      case 286: v.m_dimalttz = byte(); break;
      // The older fit value is handed to setDimfit and not stored as such; the writer produces
      // this group only for R14.
      case 287: v.setDimfit(byte()); break;
      case 288: v.m_dimupt = byte() != 0; break;
      case 289: v.m_dimatfit = byte(); break;
      case 290: v.m_dimfxlon = filer->ReadBool(); break;
      case 340:
        // Even a null id counts as given, so the standard style is not put in its place later.
        v.m_dimtxsty = filer->ReadObjectId();
        haveTextStyle = true;
        break;
      case 341: v.m_dimldrblk = filer->ReadObjectId(); break;
      case 342: v.m_dimblk = filer->ReadObjectId(); break;
      case 343: v.m_dimblk1 = filer->ReadObjectId(); break;
      case 344: v.m_dimblk2 = filer->ReadObjectId(); break;
      case 345: v.m_dimltype = filer->ReadObjectId(); break;
      case 346: v.m_dimltex1 = filer->ReadObjectId(); break;
      case 347: v.m_dimltex2 = filer->ReadObjectId(); break;
      case 371: v.m_dimlwd = static_cast<QVDB::LineWeight>(filer->ReadInt16()); break;
      case 372: v.m_dimlwe = static_cast<QVDB::LineWeight>(filer->ReadInt16()); break;
      default: break;
    }
  }
  // Names are held only if there was no block table; those resolved in the loop leave these
  // strings empty. With a text style given and no name held there is nothing left to fix up.
  const bool holdsName = !heldNames[0].isEmpty() || !heldNames[1].isEmpty() || !heldNames[2].isEmpty();
  if (haveTextStyle && !holdsName)
    return QVDB::eOk;
  // Only a QVDbDxfLoader can run the fix-up later. With another controller, or none, the cast
  // gives null and nothing is queued.
  if (auto* loader = dynamic_cast<QVDbDxfLoader*>(filer->controller()))
    loader->addDelayedLoader(
        new DimStyleDelayLoader(this, !haveTextStyle, heldNames[0], heldNames[1], heldNames[2]));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDimensionInfo& v = m_info;
  // The comparison values are those of a default-built QVDimensionInfo. Leaving a group out works
  // because a reader starting from the same defaults arrives at the same value.
  const QVDimensionInfo& d = defaultDimensionInfo;
  const int version = filer->DwgVersion();
  const bool r14 = version <= kR14;
  const bool r2007 = version >= kR2007Fields;

  // Step 1: the texts (as stored in every version), and R14's arrow names.
  if (version < QVDB::kDHL_1021) {
    // Groups 3 and 4 are written without condition for versions below kDHL_1021; later versions
    // use the optional form.
    filer->WriteString(3, v.m_dimpost);
    filer->WriteString(4, v.m_dimapost);
  } else {
    filer->WriteStringOpt(3, v.m_dimpost);
    filer->WriteStringOpt(4, v.m_dimapost);
  }
  if (r14) {
    // Arrow blocks go by name only in this branch; later versions give them as ids in groups 342
    // to 344.
    filer->WriteString(5, QVDimUtil::arrowName(v.m_dimblk));
    filer->WriteString(6, QVDimUtil::arrowName(v.m_dimblk1));
    filer->WriteString(7, QVDimUtil::arrowName(v.m_dimblk2));
    // Step 2: R14 writes every value.
    const double r14Reals[] = {v.m_dimscale, v.m_dimasz, v.m_dimexo, v.m_dimdli, v.m_dimexe, v.m_dimrnd,
                               v.m_dimdle,   v.m_dimtp,  v.m_dimtm};
    // The codes are counted up, so the order of the array fixes the meaning: DIMSCALE is 40, the
    // sixth entry DIMRND is 45 and the ninth, DIMTM, is 48. A value inserted in the middle would
    // shift all that follow.
    int code = 40;
    for (const double value : r14Reals)
      filer->WriteDouble(code++, value);
    const double r14TextReals[] = {v.m_dimtxt, v.m_dimcen, v.m_dimtsz, v.m_dimaltf,
                                   v.m_dimlfac, v.m_dimtvp, v.m_dimtfac, v.m_dimgap};
    // Counts up in the same way: the eight values take groups 140 to 147, with DIMGAP last.
    code = 140;
    for (const double value : r14TextReals)
      filer->WriteDouble(code++, value);
    filer->WriteInt16(71, asFlag(v.m_dimtol));
    filer->WriteInt16(72, asFlag(v.m_dimlim));
    filer->WriteInt16(73, asFlag(v.m_dimtih));
    filer->WriteInt16(74, asFlag(v.m_dimtoh));
    filer->WriteInt16(75, asFlag(v.m_dimse1));
    filer->WriteInt16(76, asFlag(v.m_dimse2));
    filer->WriteInt16(77, v.m_dimtad);
    filer->WriteInt16(78, v.m_dimzin);
    filer->WriteInt16(170, asFlag(v.m_dimalt));
    filer->WriteInt16(171, static_cast<short>(v.m_dimaltd));
    filer->WriteInt16(172, asFlag(v.m_dimtofl));
    filer->WriteInt16(173, asFlag(v.m_dimsah));
    filer->WriteInt16(174, asFlag(v.m_dimtix));
    filer->WriteInt16(175, asFlag(v.m_dimsoxd));
    filer->WriteInt16(176, static_cast<short>(v.m_dimclrd.colorIndex()));
    filer->WriteInt16(177, static_cast<short>(v.m_dimclre.colorIndex()));
    filer->WriteInt16(178, static_cast<short>(v.m_dimclrt.colorIndex()));
  } else {
    // Step 3: later versions leave out what equals the defaults.
    filer->WriteDoubleOpt(40, v.m_dimscale, d.m_dimscale);
    filer->WriteDoubleOpt(41, v.m_dimasz, d.m_dimasz);
    filer->WriteDoubleOpt(42, v.m_dimexo, d.m_dimexo);
    filer->WriteDoubleOpt(43, v.m_dimdli, d.m_dimdli);
    filer->WriteDoubleOpt(44, v.m_dimexe, d.m_dimexe);
    filer->WriteDoubleOpt(45, v.m_dimrnd, d.m_dimrnd);
    filer->WriteDoubleOpt(46, v.m_dimdle, d.m_dimdle);
    filer->WriteDoubleOpt(47, v.m_dimtp, d.m_dimtp);
    filer->WriteDoubleOpt(48, v.m_dimtm, d.m_dimtm);
    if (r2007) {
      filer->WriteDoubleOpt(49, v.m_dimfxl, d.m_dimfxl);
      filer->WriteAngleOpt(50, v.m_dimjogang, d.m_dimjogang);
      filer->WriteInt16Opt(69, v.m_dimtfill, d.m_dimtfill);
      // Group 70 must come right behind 69, because that is how the reader tells the fill colour
      // from the record's flags. The test makes sure that 70 is written only when DIMTFILL differs
      // from its default and 69 has gone out before it.
      if (v.m_dimtfill != d.m_dimtfill)
        filer->WriteInt16(70, static_cast<short>(v.m_dimtfillclr.colorIndex()));
      filer->WriteInt32Opt(90, v.m_dimarcsym, d.m_dimarcsym);
      filer->WriteBoolOpt(290, v.m_dimfxlon, d.m_dimfxlon);
    }
    filer->WriteInt16Opt(71, asFlag(v.m_dimtol), asFlag(d.m_dimtol));
    filer->WriteInt16Opt(72, asFlag(v.m_dimlim), asFlag(d.m_dimlim));
    filer->WriteInt16Opt(73, asFlag(v.m_dimtih), asFlag(d.m_dimtih));
    filer->WriteInt16Opt(74, asFlag(v.m_dimtoh), asFlag(d.m_dimtoh));
    filer->WriteInt16Opt(75, asFlag(v.m_dimse1), asFlag(d.m_dimse1));
    filer->WriteInt16Opt(76, asFlag(v.m_dimse2), asFlag(d.m_dimse2));
    filer->WriteInt16Opt(77, v.m_dimtad, d.m_dimtad);
    filer->WriteInt16Opt(78, v.m_dimzin, d.m_dimzin);
    filer->WriteInt16Opt(79, v.m_dimazin, d.m_dimazin);
    filer->WriteDoubleOpt(140, v.m_dimtxt, d.m_dimtxt);
    filer->WriteDoubleOpt(141, v.m_dimcen, d.m_dimcen);
    filer->WriteDoubleOpt(142, v.m_dimtsz, d.m_dimtsz);
    filer->WriteDoubleOpt(143, v.m_dimaltf, d.m_dimaltf);
    filer->WriteDoubleOpt(144, v.m_dimlfac, d.m_dimlfac);
    filer->WriteDoubleOpt(145, v.m_dimtvp, d.m_dimtvp);
    filer->WriteDoubleOpt(146, v.m_dimtfac, d.m_dimtfac);
    filer->WriteDoubleOpt(147, v.m_dimgap, d.m_dimgap);
    filer->WriteDoubleOpt(148, v.m_dimaltrnd, d.m_dimaltrnd);
    filer->WriteInt16Opt(170, asFlag(v.m_dimalt), asFlag(d.m_dimalt));
    filer->WriteInt16Opt(171, static_cast<short>(v.m_dimaltd), static_cast<short>(d.m_dimaltd));
    filer->WriteInt16Opt(172, asFlag(v.m_dimtofl), asFlag(d.m_dimtofl));
    filer->WriteInt16Opt(173, asFlag(v.m_dimsah), asFlag(d.m_dimsah));
    filer->WriteInt16Opt(174, asFlag(v.m_dimtix), asFlag(d.m_dimtix));
    filer->WriteInt16Opt(175, asFlag(v.m_dimsoxd), asFlag(d.m_dimsoxd));
    // The whole colours are compared but only their index is written, so the optional writer,
    // which compares the number it writes, does not fit. The filer's wish for default values
    // therefore has to be checked by hand.
    const bool writeAll = filer->includesDefaultValues();
    if (writeAll || v.m_dimclrd != d.m_dimclrd)
      filer->WriteInt16(176, static_cast<short>(v.m_dimclrd.colorIndex()));
    if (writeAll || v.m_dimclre != d.m_dimclre)
      filer->WriteInt16(177, static_cast<short>(v.m_dimclre.colorIndex()));
    if (writeAll || v.m_dimclrt != d.m_dimclrt)
      filer->WriteInt16(178, static_cast<short>(v.m_dimclrt.colorIndex()));
  }
  // Step 4.
  filer->WriteInt16Opt(179, v.m_dimadec, d.m_dimadec);
  // The oldest versions end here; 20 and 21 continue with the R14 branch below.
  if (version < kFirstR14DxfGroups)
    return QVDB::eOk;
  if (r14) {
    // Steps 5 and 7 for R14: DIMUNIT from DIMLUNIT with DIMFRAC, so that
    // reading it back gives both.
    filer->WriteInt16(270, static_cast<short>(QVDimUtil::r14Dimunit(v.m_dimlunit, v.m_dimfrac)));
    // Group 340 stands between 274 and 275, so the codes do not rise steadily. The reader here
    // picks by code and does not depend on the order.
    filer->WriteInt16(271, v.m_dimdec);
    filer->WriteInt16(272, v.m_dimtdec);
    filer->WriteInt16(273, v.m_dimaltu);
    filer->WriteInt16(274, v.m_dimalttd);
    filer->WriteObjectId(340, v.m_dimtxsty);
    filer->WriteInt16(275, v.m_dimaunit);
    filer->WriteUInt8(280, static_cast<unsigned char>(v.m_dimjust));
    filer->WriteUInt8(281, v.m_dimsd1 ? 1 : 0);
    filer->WriteUInt8(282, v.m_dimsd2 ? 1 : 0);
    filer->WriteUInt8(283, v.m_dimtolj);
    filer->WriteUInt8(284, v.m_dimtzin);
    filer->WriteUInt8(285, v.m_dimaltz);
    filer->WriteUInt8(286, v.m_dimalttz);
    // DIMFIT is worked out by dimfit() and compared with 0, not with the value of the default
    // style as the later branch does for its groups.
    filer->WriteUInt8Opt(287, static_cast<unsigned char>(v.dimfit()), 0);
    filer->WriteUInt8(288, v.m_dimupt ? 1 : 0);
    return QVDB::eOk;
  }
  // Steps 5 to 9.
  filer->WriteInt16Opt(271, v.m_dimdec, d.m_dimdec);
  filer->WriteInt16Opt(272, v.m_dimtdec, d.m_dimtdec);
  filer->WriteInt16Opt(273, v.m_dimaltu, d.m_dimaltu);
  filer->WriteInt16Opt(274, v.m_dimalttd, d.m_dimalttd);
  filer->WriteInt16Opt(275, v.m_dimaunit, d.m_dimaunit);
  filer->WriteInt16Opt(276, v.m_dimfrac, d.m_dimfrac);
  filer->WriteInt16Opt(277, v.m_dimlunit, d.m_dimlunit);
  filer->WriteInt16Opt(278, v.m_dimdsep, d.m_dimdsep);
  filer->WriteInt16Opt(279, v.m_dimtmove, d.m_dimtmove);
  // Value and default are narrowed alike before the comparison, so the test is made on what the
  // file would hold.
  filer->WriteUInt8Opt(280, static_cast<unsigned char>(v.m_dimjust), static_cast<unsigned char>(d.m_dimjust));
  filer->WriteUInt8Opt(281, v.m_dimsd1 ? 1 : 0, d.m_dimsd1 ? 1 : 0);
  filer->WriteUInt8Opt(282, v.m_dimsd2 ? 1 : 0, d.m_dimsd2 ? 1 : 0);
  filer->WriteUInt8Opt(283, v.m_dimtolj, d.m_dimtolj);
  filer->WriteUInt8Opt(284, v.m_dimtzin, d.m_dimtzin);
  filer->WriteUInt8Opt(285, v.m_dimaltz, d.m_dimaltz);
  filer->WriteUInt8Opt(286, v.m_dimalttz, d.m_dimalttz);
  filer->WriteUInt8Opt(288, v.m_dimupt ? 1 : 0, d.m_dimupt ? 1 : 0);
  filer->WriteUInt8Opt(289, static_cast<unsigned char>(v.m_dimatfit), static_cast<unsigned char>(d.m_dimatfit));
  // The text style is written without condition, since the reader takes a missing 340 as a reason
  // to put in the database's standard text style.
  filer->WriteObjectId(340, v.m_dimtxsty);
  filer->WriteObjectIdOpt(341, v.m_dimldrblk);
  filer->WriteObjectIdOpt(342, v.m_dimblk);
  filer->WriteObjectIdOpt(343, v.m_dimblk1);
  filer->WriteObjectIdOpt(344, v.m_dimblk2);
  filer->WriteInt16Opt(371, static_cast<short>(v.m_dimlwd), static_cast<short>(d.m_dimlwd));
  filer->WriteInt16Opt(372, static_cast<short>(v.m_dimlwe), static_cast<short>(d.m_dimlwe));
  // The linetypes come last and only for versions that have them, as in the DWG layout.
  if (r2007) {
    filer->WriteObjectIdOpt(345, v.m_dimltype);
    filer->WriteObjectIdOpt(346, v.m_dimltex1);
    filer->WriteObjectIdOpt(347, v.m_dimltex2);
  }
  return QVDB::eOk;
}

// --- XML

void QVDbDimStyleTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // The dump follows the order of the later DWG layout with all its version-dependent parts. It
  // neither asks for a version nor compares with the defaults, so a field left out of a DXF file
  // still shows up here.
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const QVDimensionInfo& v = m_info;
  const QVRxClass* cls = QVDbDimStyleTableRecord::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  writeName(filer, v.m_dimpost, L"Dimpost");
  writeName(filer, v.m_dimapost, L"Dimapost");
  writeReal(filer, v.m_dimscale, L"Dimscale");
  writeReal(filer, v.m_dimasz, L"Dimasz");
  writeReal(filer, v.m_dimexo, L"Dimexo");
  writeReal(filer, v.m_dimdli, L"Dimdli");
  writeReal(filer, v.m_dimexe, L"Dimexe");
  writeReal(filer, v.m_dimrnd, L"Dimrnd");
  writeReal(filer, v.m_dimdle, L"Dimdle");
  writeReal(filer, v.m_dimtp, L"Dimtp");
  writeReal(filer, v.m_dimtm, L"Dimtm");
  writeReal(filer, v.m_dimfxl, L"Dimfxl");
  writeReal(filer, v.m_dimjogang, L"Dimjogang");
  writeInt16(filer, v.m_dimtfill, L"Dimtfill");
  v.m_dimtfillclr.xmlOut(filer, 0, L"Dimtfillclr");
  writeFlag(filer, v.m_dimtol, L"Dimtol");
  writeFlag(filer, v.m_dimlim, L"Dimlim");
  writeFlag(filer, v.m_dimtih, L"Dimtih");
  writeFlag(filer, v.m_dimtoh, L"Dimtoh");
  writeFlag(filer, v.m_dimse1, L"Dimse1");
  writeFlag(filer, v.m_dimse2, L"Dimse2");
  writeInt16(filer, v.m_dimtad, L"Dimtad");
  // A byte has its own writer, so the value is not widened to 16 bits like its neighbours.
  std::uint8_t zin = v.m_dimzin;
  filer.WriteUInt8(zin, L"Dimzin", -1, false);
  writeInt16(filer, v.m_dimazin, L"Dimazin");
  writeInt16(filer, v.m_dimarcsym, L"Dimarcsym");
  writeReal(filer, v.m_dimtxt, L"Dimtxt");
  writeReal(filer, v.m_dimcen, L"Dimcen");
  writeReal(filer, v.m_dimtsz, L"Dimtsz");
  writeReal(filer, v.m_dimaltf, L"Dimaltf");
  writeReal(filer, v.m_dimlfac, L"Dimlfac");
  writeReal(filer, v.m_dimtvp, L"Dimtvp");
  writeReal(filer, v.m_dimtfac, L"Dimtfac");
  writeReal(filer, v.m_dimgap, L"Dimgap");
  writeReal(filer, v.m_dimaltrnd, L"Dimaltrnd");
  writeFlag(filer, v.m_dimalt, L"Dimalt");
  // Written as unsigned, because writeInt16 would turn a value above 32767 negative: 40000 would
  // appear as -25536.
  std::uint16_t altd = v.m_dimaltd;
  filer.WriteUInt16(altd, L"Dimaltd", -1, false);
  writeFlag(filer, v.m_dimtofl, L"Dimtofl");
  writeFlag(filer, v.m_dimsah, L"Dimsah");
  writeFlag(filer, v.m_dimtix, L"Dimtix");
  writeFlag(filer, v.m_dimsoxd, L"Dimsoxd");
  v.m_dimclrd.xmlOut(filer, 0, L"Dimclrd");
  v.m_dimclre.xmlOut(filer, 0, L"Dimclre");
  v.m_dimclrt.xmlOut(filer, 0, L"Dimclrt");
  writeInt16(filer, v.m_dimadec, L"Dimadec");
  writeInt16(filer, v.m_dimdec, L"Dimdec");
  writeInt16(filer, v.m_dimtdec, L"Dimtdec");
  writeInt16(filer, v.m_dimaltu, L"Dimaltu");
  writeInt16(filer, v.m_dimalttd, L"Dimalttd");
  writeInt16(filer, v.m_dimaunit, L"Dimaunit");
  writeInt16(filer, v.m_dimfrac, L"Dimfrac");
  writeInt16(filer, v.m_dimlunit, L"Dimlunit");
  writeInt16(filer, v.m_dimdsep, L"Dimdsep");
  writeInt16(filer, v.m_dimtmove, L"Dimtmove");
  writeInt16(filer, v.m_dimjust, L"Dimjust");
  writeFlag(filer, v.m_dimsd1, L"Dimsd1");
  writeFlag(filer, v.m_dimsd2, L"Dimsd2");
  writeInt16(filer, v.m_dimtolj, L"Dimtolj");
  writeInt16(filer, v.m_dimtzin, L"Dimtzin");
  writeInt16(filer, v.m_dimaltz, L"Dimaltz");
  writeInt16(filer, v.m_dimalttz, L"Dimalttz");
  writeFlag(filer, v.m_dimupt, L"Dimupt");
  writeInt16(filer, v.m_dimatfit, L"Dimatfit");
  writeFlag(filer, v.m_dimfxlon, L"Dimfxlon");
  writeFlag(filer, v.m_dimtxtdirection, L"Dimtxtdirection");
  writeReal(filer, v.m_dimaltmzf, L"Dimaltmzf");
  writeName(filer, v.m_dimaltmzs, L"Dimaltmzs");
  writeReal(filer, v.m_dimmzf, L"Dimmzf");
  writeName(filer, v.m_dimmzs, L"Dimmzs");
  // Line weights appear as their numeric enum value, not by name.
  writeInt16(filer, v.m_dimlwd, L"Dimlwd");
  writeInt16(filer, v.m_dimlwe, L"Dimlwe");
  writeId(filer, v.m_dimtxsty, L"Dimtxsty");
  writeId(filer, v.m_dimldrblk, L"Dimldrblk");
  writeId(filer, v.m_dimblk, L"Dimblk");
  writeId(filer, v.m_dimblk1, L"Dimblk1");
  writeId(filer, v.m_dimblk2, L"Dimblk2");
  writeId(filer, v.m_dimltype, L"Dimltype");
  writeId(filer, v.m_dimltex1, L"Dimltex1");
  writeId(filer, v.m_dimltex2, L"Dimltex2");
}

// --- the deferred fix-up of a DXF load

bool DimStyleDelayLoader::run() {
  // Without a style there is nothing to fix up, and the job counts as done.
  if (m_style == nullptr)
    return true;
  QVDbDatabase* db = m_style->database();
  // Neither the text style nor the names can be resolved without a database, so false reports that
  // the work was not done and the style is left as it was.
  if (db == nullptr)
    return false;
  QVDimensionInfo& v = m_style->m_info;
  // Set only when the DXF data had no group 340, so a style given in the file is not overwritten.
  if (m_textStyleMissing != 0)
    v.m_dimtxsty = db->getTextStyleStandardId();
  // Both arrays have to keep the order in which dxfInFields passed the held names: groups 5, 6 and
  // 7.
  const QVDB::String* names[] = {&m_dimblk, &m_dimblk1, &m_dimblk2};
  QVDbHardPointerId* arrows[] = {&v.m_dimblk, &v.m_dimblk1, &v.m_dimblk2};
  // Only names that were held are resolved. If the file gave just group 6, only m_dimblk1 changes,
  // and the other two keep what the reader stored, such as ids from groups 342 and 344.
  for (int i = 0; i < 3; ++i)
    if (!names[i]->isEmpty())
      *arrows[i] = QVDimUtil::getArrowId(*names[i], db);
  return true;
}
