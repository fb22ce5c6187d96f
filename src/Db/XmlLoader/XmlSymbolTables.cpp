/*
 * Turns the symbol table elements of an XML drawing into database tables and records. Two lookups
 * at the end choose a processor by element name: one for a table element, one for a record that
 * stands outside its table. A table processor creates a record processor for each record element
 * it recognises and hands it the table. The record processor fills its object while the child
 * elements arrive, and joins the table only when its own element ends. Current layer and current
 * linetype are shared through the database header, where a value already set wins.
 */
#include "XmlLoader/XmlSymbolTables.h"

#include "Dimensions/DbDimStyleTableImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "SymbolTables/DbLayerTableImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbLinetypeTableImpl.h"
#include "SymbolTables/DbLinetypeTableRecordImpl.h"
#include "SymbolTables/DbRegAppTableImpl.h"
#include "SymbolTables/DbRegAppTableRecordImpl.h"
#include "SymbolTables/DbTextStyleTableImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "SymbolTables/DbUCSTableImpl.h"
#include "SymbolTables/DbUCSTableRecordImpl.h"
#include "SymbolTables/DbViewTableImpl.h"
#include "SymbolTables/DbViewTableRecordImpl.h"
#include "SymbolTables/DbViewportTableImpl.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/DbStub.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/SymbolUtilities.h>

namespace XmlProcessor {
namespace {

using namespace QVDB::XmlLoaderMessages;

// Adds `record` to `table`; a record the table refuses is logged and stays
// outside it, owned by the database.
void addToTable(XmlfileSAXHandler* handler, QVDbSymbolTable* table, QVDbSymbolTableRecord* record) {
  // The table can refuse in two ways, by a status or by throwing `std::logic_error`, and both end
  // in `refuse`. Any other exception type passes through to the caller.
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = table->add(record);
  } catch (const std::logic_error& e) {
    // The exception's own text is logged here, while a bad status gets the fixed
    // `kRecordNotInTable` message. Neither outcome is reported back, so a caller that must know
    // whether the record joined has to compare its owner with the table, as `standardLinetype`
    // does.
    handler->refuse(e.what(), record, handleOf(record->objectId()));
    return;
  }
  if (status != QVDB::eOk)
    handler->refuse(kRecordNotInTable, record, handleOf(record->objectId()));
}

// ============================================================ records

// A record of the table `table` (the enclosing table element's): its
// common children, the kind's own (ownChild), and at its end the object's
// finish and the join to that table.
template <class T, class TImpl>
class Record : public TDbSymbolTableRecord<T, TImpl> {
  using Base = TDbSymbolTableRecord<T, TImpl>;

 public:
  // `table` may be null, which `onEnd` takes as the sign of an unlisted record. The pointer is
  // only borrowed.
  Record(XmlfileSAXHandler* handler, QVDbSymbolTable* table) : Base(handler), m_pTable(table) {}

  // Offers an element first to the common reader and then to the kind's own reader. The processor
  // returned takes over the nested elements; a null result means that the element needed none.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    this->onCreate(handler, name, attributeCount, attributes);
    // A null result does not tell whether the common reader used the element. A name it consumed
    // without returning a processor therefore still reaches `ownChild`, so a kind should not reuse
    // a common child's name for something else.
    if (std::unique_ptr<IBase> child = this->commonChild(handler, name, attributeCount, attributes))
      return child;
    return ownChild(handler, name, attributeCount, attributes);
  }

  // Without a table (a record its table does not list) the record keeps
  // the owner its element names and joins no table.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The order matters: `beforeAdd` settles values that depend on all the children, such as a
    // default name or the linetype flags, `onDestroy` finishes the object, and only then does the
    // table see it.
    beforeAdd(handler);
    this->onDestroy(handler, name);
    if (m_pTable == nullptr) {
      // `m_ownerHandle` is turned into an id only here. When a table is present the handle is not
      // used by this method, and joining is left to `addToTable`.
      this->m_pObject->setOwnerId(handler->idOf(this->m_ownerHandle));
      return;
    }
    // Adding at the end of the element rather than at its start means the table receives a record
    // that already has its name and values.
    addToTable(handler, m_pTable, this->m_pObject);
    afterAdd(handler);
  }

 protected:
  // Reads one element that belongs to this kind of record alone. It returns a processor only if
  // the element has children of its own to read; in this document only the linetype's "Dash" does.
  virtual std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                          const char** attributes) = 0;
  // Runs at the record's end before the object is finished, for listed and unlisted records alike,
  // so an override must not assume that `m_pTable` is set.
  virtual void beforeAdd(XmlfileSAXHandler*) {}
  // Runs once `addToTable` has returned, and is not reached for a record without a table.
  virtual void afterAdd(XmlfileSAXHandler*) {}

  // A record without a name takes its class's name.
  void defaultName(const wchar_t* name) {
    // Both copies of the name are updated together: `m_name` in the processor, which later steps
    // compare, and the one in the object, which the table sees. A name read from the file is never
    // replaced.
    if (this->m_name.isEmpty()) {
      this->m_name = QVDB::String(name);
      this->m_pImpl->setNameFromFile(this->m_name);
    }
  }

  // Not owned, and null for a record read outside its table. It must stay valid until `onEnd`,
  // which is when the record is added.
  QVDbSymbolTable* m_pTable;
};

// ------------------------------------------------------------ layer

const ValueRow<QVDbLayerTableRecordImpl> kLayerRows[] = {
    {"Color",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       // The pattern of these rows is read, overwrite, store. The local starts from the record's
       // present value, so a reader that leaves it untouched changes nothing in the record.
       QVCmColor color = r.color();
       h->filer->ReadColor(color, n, a);
       r.setColor(color);
     }},
    {"Lineweight",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       // The weight is handled as its signed 8-bit index and not as a `QVDB::LineWeight`, unlike
       // the dimension variables further down, which are read as a 16-bit number and cast to the
       // enum.
       signed char index = r.lineWeightIndex();
       h->filer->ReadInt8(index, n, a);
       r.setLineWeightIndex(index);
     }},
    {"Plottable",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       bool on = r.plottableFlag();
       h->filer->ReadBool(on, n, a);
       r.setPlottableFlag(on);
     }},
    {"Off",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       bool off = r.isOff();
       h->filer->ReadBool(off, n, a);
       r.setIsOff(off);
     }},
    {"InUse",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       bool inUse = r.isInUse();
       h->filer->ReadBool(inUse, n, a);
       r.setIsInUse(inUse);
     }},
    // The three ids change only for a handle that is not 0.
    {"PlotStyleNameId",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       // The id is declared inside the condition so that it is tested before it is stored. A null
       // id leaves the record's present plot style in place instead of clearing it.
       if (QVDbObjectId id = handleId(h, n, a); !id.isNull())
         r.setPlotStyleId(id);
     }},
    {"LinetypeId",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       if (QVDbObjectId id = handleId(h, n, a); !id.isNull())
         r.setLinetype(id, false);
     }},
    {"MaterialId",
     [](XmlfileSAXHandler* h, QVDbLayerTableRecordImpl& r, int n, const char** a) {
       if (QVDbObjectId id = handleId(h, n, a); !id.isNull())
         r.setMaterialId(id);
     }},
};

// Layer values come from `kLayerRows`, so a new simple value needs a row there and no new branch
// here.
class DbLayerTableRecord : public Record<QVDbLayerTableRecord, QVDbLayerTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    // The rows work on the implementation object directly. Layer values are plain elements without
    // nested ones, hence the null result for every name.
    readRow(kLayerRows, handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
  // Layer "0" is the current layer of a header that named none.
  void afterAdd(XmlfileSAXHandler* handler) override {
    // Taken by reference, so the assignment below writes into the header itself. If the header
    // already names a current layer, the test on `isNull` keeps it; otherwise layer "0" fills the
    // gap as soon as its element ends.
    QVDbObjectId& current = handler->db->header().m_CLAYER;
    if (m_name == QVSymbolUtilities::layerZeroName() && current.isNull())
      current = m_pObject->objectId();
  }
};

// ------------------------------------------------------------ text style

class DbTextStyleTableRecord : public Record<QVDbTextStyleTableRecord, QVDbTextStyleTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  // Dispatches on the element name. Values with a setter go through it, while the TrueType flags
  // and typeface are written straight into the descriptor held by the record. Unknown names are
  // ignored.
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbTextStyleTableRecordImpl* impl = m_pImpl;
    // `value` is a copy of the style's present number, which the reader may overwrite. For
    // example, `real(impl->textSize())` on a style of size 2.5 gives back 2.5 unless the element
    // supplies another number.
    auto real = [&](double value) {
      filer.ReadDouble(value, attributeCount, attributes);
      return value;
    };
    if (is(name, "Flags")) {
      impl->setFlags(readTemporary<unsigned short>(handler, attributeCount, attributes));
    } else if (is(name, "TextSize")) {
      impl->setTextSize(real(impl->textSize()));
    } else if (is(name, "XScale")) {
      impl->setXScale(real(impl->xScale()));
    } else if (is(name, "ObliquingAngle")) {
      impl->setObliquingAngle(real(impl->obliquingAngle()));
    } else if (is(name, "GenerationFlags")) {
      // Backwards and upside-down texts keep their style's flags.
      impl->setGenerationFlags(readOver<unsigned short>(handler, impl->generationFlags(), attributeCount, attributes));
    } else if (is(name, "PriorSize")) {
      impl->setPriorSize(real(impl->priorSize()));
    } else if (is(name, "FileName")) {
      // The file name is read into a member first and then handed to the record through its
      // setter; the big font name below goes the same way with a member of its own.
      filer.ReadString(m_fileName, attributeCount, attributes);
      impl->setFileName(m_fileName);
    } else if (is(name, "BigFontFileName")) {
      filer.ReadString(m_bigFontFileName, attributeCount, attributes);
      impl->setBigFontFileName(m_bigFontFileName);
    } else if (is(name, "TtfFlags")) {
      // `ttfDescriptor()` gives access to the record's own descriptor, so this assignment and the
      // typeface read below take effect without a setter call.
      impl->ttfDescriptor().flags = readTemporary<unsigned int>(handler, attributeCount, attributes);
    } else if (is(name, "TypeFace")) {
      filer.ReadString(impl->ttfDescriptor().typeface, attributeCount, attributes);
    }
    return nullptr;
  }
  // A shape file's style has no name, and the table keeps it so; any other
  // style needs one.
  void beforeAdd(XmlfileSAXHandler*) override {
    // Whether this is a shape style can be judged only after all children were read, because the
    // elements may come in any order. That is why the default name is decided here and not when
    // the record is created.
    if (!m_pImpl->isShape())
      defaultName(L"AcDbTextStyleTableRecord");
  }

 private:
  QVDB::String m_fileName;
  QVDB::String m_bigFontFileName;
};

// ------------------------------------------------------------ linetype

// "Dash": one dash of a linetype record, filled in place.
class Dash : public Base {
 public:
  // Holds a reference to a slot inside the record's dash array. The record must outlive this
  // processor, and the array must not be resized while the dash is being read.
  explicit Dash(QVGiLinetypeDash& dash) : m_dash(dash) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Each value goes directly into the slot, so nothing has to be copied back when the element
    // ends. An element that is missing leaves that part of the dash as `setNumDashes` made it.
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Length"))
      filer.ReadDouble(m_dash.length, attributeCount, attributes);
    else if (is(name, "Flags"))
      filer.ReadUInt16(m_dash.flags, attributeCount, attributes);
    else if (is(name, "ShapeNumber"))
      filer.ReadUInt16(m_dash.shapeNumber, attributeCount, attributes);
    else if (is(name, "StyleId"))
      m_dash.styleId = handleId(handler, attributeCount, attributes);
    else if (is(name, "ShapeScale"))
      filer.ReadDouble(m_dash.shapeScale, attributeCount, attributes);
    else if (is(name, "ShapeRotation"))
      filer.ReadDouble(m_dash.shapeRotation, attributeCount, attributes);
    else if (is(name, "ShapeOffset"))
      filer.ReadVector2d(m_dash.shapeOffset, attributeCount, attributes);
    else if (is(name, "TextString"))
      filer.ReadString(m_dash.textString, attributeCount, attributes);
    return nullptr;
  }

 private:
  QVGiLinetypeDash& m_dash;
};

// "ByBlockLinetype" and "ByLayerLinetype": the standard linetype of that
// handle, which the table keeps in its own slot; a record the form held
// whole was read and added already, else a new one of the standard name is
// bound to the handle and added to `table`. The table-level ByLayer
// linetype is the current linetype of a header that named none.
void standardLinetype(XmlfileSAXHandler* handler, QVDbSymbolTable* table, const char* name, int attributeCount,
                      const char** attributes, bool tableLevel) {
  // The caller must pass one of the two standard element names: anything other than
  // "ByBlockLinetype" is treated as ByLayer.
  const bool byBlock = is(name, "ByBlockLinetype");
  unsigned long handle = 0;
  handler->filer->ReadHandle(handle, attributeCount, attributes);
  QVDbDatabaseHeader& header = handler->db->header();
  // Handle 0 names no object, so it is never looked up and `read` stays null.
  const QVDbObjectId read = handle != 0 ? handler->idOf(handle) : QVDbObjectId();
  // `held` ends up null in three cases: the handle is 0, no object is attached to the id yet, or
  // the object is not a linetype record. All three lead to the creation of a new record below.
  auto* held = read.isNull() ? nullptr : dynamic_cast<QVDbLinetypeTableRecord*>(
                                             static_cast<QVDbStub*>(read)->getObject());
  if (held != nullptr) {
    // Being found by handle is not enough, as the record may belong elsewhere or may have been
    // refused. Only a record this table owns is entered in the header as the standard linetype.
    if (held->ownerId() == table->objectId())
      (byBlock ? header.m_LinetypeByBlockId : header.m_LinetypeByLayerId) = read;
    // Four conditions guard the current linetype: it must be ByLayer, come from the table element
    // itself, find the header's value still unset, and be owned by this table.
    if (!byBlock && tableLevel && header.m_CELTYPE.isNull() && held->ownerId() == table->objectId())
      header.m_CELTYPE = read;
    // The existing record is used as it is. Going on would add a second record for the same
    // handle.
    return;
  }
  QVRxObject* made = QVDbLinetypeTableRecord::pseudoConstructor();
  // The factory returns the general `QVRxObject`, so its class is checked before use. On a
  // mismatch nobody else owns the object yet, which is why it is deleted by hand before the throw.
  auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(made);
  if (record == nullptr) {
    delete made;
    throw std::logic_error(kNoObjectOfClass);
  }
  // From here the database owns the record, so the early return after a failed `bind` needs no
  // delete.
  handler->db->takeOwnership(record);
  // Read from the file like the records, not made new.
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(record);
  // The calls are qualified with `QVDbObjectImpl::` so that the base class's flags are read and
  // written even if the linetype implementation overrides these functions. Only the `kNewObject`
  // bit is cleared; the other bits keep their values.
  impl->QVDbObjectImpl::setFlags(impl->QVDbObjectImpl::flags() & ~QVDbObjectImpl::kNewObject);
  // The name has to be set before `addToTable`, since the table would otherwise receive a record
  // without one.
  record->setName(byBlock ? QVSymbolUtilities::linetypeByBlockName() : QVSymbolUtilities::linetypeByLayerName());
  // A record that cannot take the handle is left out of the table, and the header's current
  // linetype stays unchanged.
  if (!handler->bind(record, handle))
    return;
  addToTable(handler, table, record);
  QVDbObjectId& current = handler->db->header().m_CELTYPE;
  // The owner test stands in for a result from `addToTable`: a record the table refused must not
  // become the current linetype.
  if (!byBlock && tableLevel && current.isNull() && record->ownerId() == table->objectId())
    current = record->objectId();
}

// Dashes depend on element order, since "NumDashes" makes the slots that the following "Dash"
// elements fill. The flags do not, as they are held back until the record ends.
class DbLinetypeTableRecord : public Record<QVDbLinetypeTableRecord, QVDbLinetypeTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbLinetypeTableRecordImpl* impl = m_pImpl;
    if (is(name, "DescText")) {
      QVDB::String text;
      filer.ReadString(text, attributeCount, attributes);
      impl->setComments(text);
    } else if (is(name, "AlignFlag")) {
      // The record keeps the alignment as a `char` while the filer reads an unsigned byte, so the
      // value is cast on the way in and back on the way out, over the record's present value.
      auto alignment = static_cast<unsigned char>(impl->alignment());
      filer.ReadUInt8(alignment, attributeCount, attributes);
      impl->setAlignment(static_cast<char>(alignment));
    } else if (is(name, "LinetypeFlags")) {
      // Only remembered here. The pattern length and dash count setters also touch the flags word,
      // so writing it at once would make the result depend on which element comes last.
      filer.ReadUInt32(m_linetypeFlags, attributeCount, attributes);
    } else if (is(name, "PatternLength")) {
      filer.ReadDouble(m_patternLength, attributeCount, attributes);
      impl->setPatternLength(m_patternLength);
    } else if (is(name, "NumDashes")) {
      filer.ReadInt16(m_numDashes, attributeCount, attributes);
      // A count below 0 is refused: the record keeps no dashes.
      if (m_numDashes < 0)
        m_numDashes = 0;
      // The clamp has to come before this cast: with a 32-bit `unsigned`, a count of -3 would turn
      // into 4294967293 slots.
      impl->setNumDashes(static_cast<unsigned>(m_numDashes));
      // Filling starts again at the first slot. With "NumDashes" 2, the first "Dash" gets slot 0
      // and the second slot 1; a third fails the test 2 < 2 and gets no processor. A "Dash" before
      // any "NumDashes" fails in the same way with 0 < 0.
      m_nextDash = 0;
    } else if (is(name, "Dash")) {
      // Dashes beyond the count have no slot and are skipped.
      if (m_nextDash < m_numDashes && static_cast<unsigned>(m_nextDash) < impl->numDashes())
        return std::make_unique<Dash>(impl->dashAt(static_cast<unsigned>(m_nextDash++)));
    } else if ((is(name, "ByBlockLinetype") || is(name, "ByLayerLinetype")) && m_pTable != nullptr) {
      // A standard linetype can also be named inside a record. It then goes into that record's
      // table, which must exist because `standardLinetype` uses it without a test. Passing false
      // keeps this path from setting the current linetype.
      standardLinetype(handler, m_pTable, name, attributeCount, attributes, false);
    }
    return nullptr;
  }
  // The flags word as the file gave it, over what the length and the count
  // left in it.
  void beforeAdd(XmlfileSAXHandler*) override { m_pImpl->setLinetypeFlags(m_linetypeFlags); }

 private:
  short m_numDashes = 0;
  double m_patternLength = 0.0;
  // Index of the slot the next "Dash" will fill. It advances only when a slot is handed out, so it
  // never passes `m_numDashes`.
  short m_nextDash = 0;
  unsigned int m_linetypeFlags = 0;
};

// ------------------------------------------------------------ views

// The view part that view and viewport records share.
template <class TImpl>
bool abstractViewChild(XmlfileSAXHandler* handler, TImpl& impl, const char* name, int attributeCount,
                       const char** attributes) {
  // The result tells the caller whether the name was used: on true it stops, on false it tries its
  // own names. Being a template, this needs no common base class; the two record types only have
  // to offer `m_viewInfo`, `m_width` and `m_ucsSavedWithViewport` under the same names.
  const QVDbXmlFiler& filer = *handler->filer;
  QVViInfo& view = impl.m_viewInfo;
  // Sets or clears the bits of one mask and leaves the rest of the mode alone, so the separate
  // on/off elements can come in any order. A viewport's "ViewMode" replaces the whole byte
  // instead, so between it and these the later element wins.
  auto bit = [&](std::uint8_t mask) {
    view.setViewMode(mask, readTemporary<bool>(handler, attributeCount, attributes));
  };
  if (is(name, "ViewHeight"))
    filer.ReadDouble(view.m_height, attributeCount, attributes);
  else if (is(name, "ViewWidth"))
    filer.ReadDouble(impl.m_width, attributeCount, attributes);
  else if (is(name, "ViewCenter"))
    filer.ReadPoint2d(view.m_center, attributeCount, attributes);
  else if (is(name, "Target"))
    filer.ReadPoint3d(view.m_target, attributeCount, attributes);
  else if (is(name, "DirFromTarget"))
    filer.ReadVector3d(view.m_viewDirection, attributeCount, attributes);
  else if (is(name, "TwistAngle"))
    filer.ReadDouble(view.m_twist, attributeCount, attributes);
  else if (is(name, "LensLength"))
    filer.ReadDouble(view.m_lensLength, attributeCount, attributes);
  else if (is(name, "FrontZ"))
    filer.ReadDouble(view.m_frontClip, attributeCount, attributes);
  else if (is(name, "BackZ"))
    filer.ReadDouble(view.m_backClip, attributeCount, attributes);
  else if (is(name, "Perspective"))
    bit(QVViInfo::kPerspective);
  else if (is(name, "FrontClipEnabled"))
    bit(QVViInfo::kFrontClip);
  else if (is(name, "BackClipEnabled"))
    bit(QVViInfo::kBackClip);
  else if (is(name, "FrontClipAtEyeOn"))
    bit(QVViInfo::kFrontClipAtEye);
  else if (is(name, "RenderMode"))
    filer.ReadUInt8(view.m_renderMode, attributeCount, attributes);
  else if (is(name, "VisualStyle"))
    view.m_visualStyleId = handleId(handler, attributeCount, attributes);
  else if (is(name, "UseDefaultLights"))
    filer.ReadBool(view.m_useDefaultLights, attributeCount, attributes);
  else if (is(name, "DefaultLightingType"))
    filer.ReadUInt8(view.m_defaultLightingType, attributeCount, attributes);
  else if (is(name, "Brightness"))
    filer.ReadDouble(view.m_brightness, attributeCount, attributes);
  else if (is(name, "Contrast"))
    filer.ReadDouble(view.m_contrast, attributeCount, attributes);
  else if (is(name, "AmbientLightColor"))
    filer.ReadColor(view.m_ambientColor, attributeCount, attributes);
  else if (is(name, "UcsSavedWithViewport"))
    filer.ReadBool(impl.m_ucsSavedWithViewport, attributeCount, attributes);
  else if (is(name, "UcsOrigin"))
    filer.ReadPoint3d(view.m_origin, attributeCount, attributes);
  else if (is(name, "UcsXAxisDir"))
    filer.ReadVector3d(view.m_xAxis, attributeCount, attributes);
  else if (is(name, "UcsYAxisDir"))
    filer.ReadVector3d(view.m_yAxis, attributeCount, attributes);
  else if (is(name, "UcsElevation"))
    filer.ReadDouble(view.m_elevation, attributeCount, attributes);
  // The sun and the background are objects of their own, which the form
  // holds apart from the record.
  else if (is(name, "Sun"))
    view.m_sunId = handleId(handler, attributeCount, attributes);
  else if (is(name, "Background"))
    view.m_backgroundId = handleId(handler, attributeCount, attributes);
  else
    return false;
  return true;
}

// Adds to the shared view part the values that only a named view has. The shared names are tried
// first, so a name in both places would never reach the branches here.
class DbViewTableRecord : public Record<QVDbViewTableRecord, QVDbViewTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    if (abstractViewChild(handler, *m_pImpl, name, attributeCount, attributes))
      return nullptr;
    if (is(name, "UcsOrthoViewType"))
      m_pImpl->m_viewInfo.m_orthoViewType = readTemporary<unsigned char>(handler, attributeCount, attributes);
    else if (is(name, "CameraPlottable"))
      handler->filer->ReadBool(m_pImpl->m_cameraPlottable, attributeCount, attributes);
    else if (is(name, "LiveSection"))
      m_pImpl->m_liveSectionId = handleId(handler, attributeCount, attributes);
    return nullptr;
  }
};

// Takes the shared view part first and then adds the viewport's own corners, snap, grid and icon
// settings.
class DbViewportTableRecord : public Record<QVDbViewportTableRecord, QVDbViewportTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    QVDbViewportTableRecordImpl& vp = *m_pImpl;
    if (abstractViewChild(handler, vp, name, attributeCount, attributes))
      return nullptr;
    const QVDbXmlFiler& filer = *handler->filer;
    // Reads a 16-bit number for values that are then converted. "ViewMode" keeps only its low byte
    // before the flip: 0x0103 & 0xFF gives 0x03, so the high byte of the file's number never
    // reaches the mode.
    auto int16 = [&] { return readTemporary<short>(handler, attributeCount, attributes); };
    // Fills the viewport's own `bool` in place, so no store is needed after the call.
    auto flag = [&](bool& field) { filer.ReadBool(field, attributeCount, attributes); };
    if (is(name, "UcsOrthoViewType")) {
      vp.m_viewInfo.m_orthoViewType = int16();
    } else if (is(name, "LowerLeft")) {
      filer.ReadPoint2d(vp.m_lowerLeft, attributeCount, attributes);
    } else if (is(name, "UpperRight")) {
      filer.ReadPoint2d(vp.m_upperRight, attributeCount, attributes);
    } else if (is(name, "SnapBase")) {
      filer.ReadPoint2d(vp.m_snapBase, attributeCount, attributes);
    } else if (is(name, "SnapSpacing")) {
      filer.ReadPoint2d(vp.m_snapSpacing, attributeCount, attributes);
    } else if (is(name, "GridSpacing")) {
      filer.ReadPoint2d(vp.m_gridSpacing, attributeCount, attributes);
    } else if (is(name, "SnapRotation")) {
      filer.ReadDouble(vp.m_snapAngle, attributeCount, attributes);
    } else if (is(name, "ViewMode")) {
      // The file's form carries the front-clip-at-eye bit inverted.
      vp.m_viewInfo.m_viewMode = static_cast<std::uint8_t>((int16() & 0xFF) ^ QVViInfo::kDxfViewModeFlip);
    } else if (is(name, "CircleZoomPercent")) {
      // The field is unsigned and the filer reads a signed 16-bit value, so the number passes
      // through a `short`. The two casts keep the bit pattern: 65535 goes in as -1 and comes back
      // as 65535 if the reader leaves it alone.
      short zoom = static_cast<short>(vp.m_circleZoomPercent);
      filer.ReadInt16(zoom, attributeCount, attributes);
      vp.m_circleZoomPercent = static_cast<std::uint16_t>(zoom);
    } else if (is(name, "FastZoom")) {
      flag(vp.m_fastZoom);
    } else if (is(name, "UcsIconFlags")) {
      // One number carries three independent switches in its lowest bits. A value of 5, binary
      // 101, turns the icon on, leaves it away from the origin and sets `m_iconFlag4`; higher bits
      // are dropped.
      const short icon = int16();
      vp.m_iconOn = (icon & 1) != 0;
      vp.m_iconAtOrigin = (icon & 2) != 0;
      vp.m_iconFlag4 = (icon & 4) != 0;
    } else if (is(name, "SnapOn")) {
      flag(vp.m_snapOn);
    } else if (is(name, "GridOn")) {
      flag(vp.m_gridOn);
    } else if (is(name, "SnapStyle")) {
      flag(vp.m_isometricSnap);
    } else if (is(name, "SnapIsoPair")) {
      // The same signed detour as for the circle zoom, since this field is unsigned too.
      short pair = static_cast<short>(vp.m_snapIsoPair);
      filer.ReadInt16(pair, attributeCount, attributes);
      vp.m_snapIsoPair = static_cast<std::uint16_t>(pair);
    } else if (is(name, "GridFlags")) {
      filer.ReadUInt16(vp.m_gridFlags, attributeCount, attributes);
    } else if (is(name, "GridMajor")) {
      filer.ReadInt16(vp.m_viewInfo.m_gridMajor, attributeCount, attributes);
    }
    return nullptr;
  }
};

// ------------------------------------------------------------ UCS

// The UCS values under the names the record's writer gives them; each
// "first" opens an orthographic origin that the next "second" places.
class DbUCSTableRecord : public Record<QVDbUCSTableRecord, QVDbUCSTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbUCSTableRecordImpl& ucs = *m_pImpl;
    // Some values are accepted under two names. Both names write the same field, so if a record
    // holds both, the later one stays.
    if (is(name, "UcsOrigin")) {
      filer.ReadPoint3d(ucs.m_origin, attributeCount, attributes);
    } else if (is(name, "m_UcsXAxisDir") || is(name, "UcsXAxisDir")) {
      filer.ReadVector3d(ucs.m_xAxis, attributeCount, attributes);
    } else if (is(name, "m_UcsYAxisDir") || is(name, "UcsYAxisDir")) {
      filer.ReadVector3d(ucs.m_yAxis, attributeCount, attributes);
    } else if (is(name, "UcsOrthoViewType")) {
      ucs.m_orthoViewType = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "Prop") || is(name, "UcsElevation")) {
      filer.ReadDouble(ucs.m_elevation, attributeCount, attributes);
    } else if (is(name, "BaseUcs")) {
      ucs.m_baseUcsId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "first")) {
      // The entry is appended as soon as its type is known, which keeps the origins in file order.
      // Without a following "second" it stays in the list with the origin it was constructed with.
      QVDbUCSTableRecordImpl::OrthoOrigin entry;
      entry.type = readTemporary<short>(handler, attributeCount, attributes);
      ucs.orthoOrigins().push_back(entry);
    } else if (is(name, "second") && ucs.orthoOrigins().size() != 0) {
      // Fills the last entry opened. The sequence first 1, second (0,0,5), first 2, second (0,3,0)
      // gives two entries, each with its own origin. The size test in the condition is needed
      // because `size() - 1` has no valid element in an empty list; a "second" with no "first"
      // before it is ignored.
      QVDbUCSTableRecordImpl::OrthoOrigin& entry = ucs.orthoOrigins()[ucs.orthoOrigins().size() - 1];
      filer.ReadPoint3d(entry.origin, attributeCount, attributes);
    }
    return nullptr;
  }
  // Applied at the end, when it is certain that no name element is still to come.
  void beforeAdd(XmlfileSAXHandler*) override { defaultName(L"AcDbUCSTableRecord"); }
};

// ------------------------------------------------------------ application

class DbRegAppTableRecord : public Record<QVDbRegAppTableRecord, QVDbRegAppTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    if (is(name, "UnkUInt8")) {
      // Starts from the stored byte, so the record keeps it if the reader supplies nothing.
      std::uint8_t value = m_pImpl->unknownByte();
      handler->filer->ReadUInt8(value, attributeCount, attributes);
      m_pImpl->setUnknownByte(value);
    }
    return nullptr;
  }
};

// ------------------------------------------------------------ dimension style

// A variable read into a temporary of its own type and stored.
template <auto Member>
void dimVariable(XmlfileSAXHandler* handler, QVDimensionInfo& info, int attributeCount, const char** attributes) {
  // `Member` is a template argument, so every variable gets a plain function of its own with the
  // address known at compile time, which is what a row can store. The field's declared type then
  // selects how it is read; changing that type in `QVDimensionInfo` changes the parsing with it.
  auto& field = info.*Member;
  using M = std::remove_reference_t<decltype(field)>;
  // Covers `QVDbObjectId` and every id class derived from it. Because of `if constexpr`, only the
  // chosen branch has to compile for a given field. Unlike the layer's ids, the result is stored
  // even if it is null.
  if constexpr (std::is_base_of_v<QVDbObjectId, M>)
    field = handleId(handler, attributeCount, attributes);
  else if constexpr (std::is_same_v<M, QVDB::LineWeight>)
    field = static_cast<QVDB::LineWeight>(readTemporary<short>(handler, attributeCount, attributes));
  else
    field = readTemporary<M>(handler, attributeCount, attributes);
}

// Builds one row from the element name and the matching field: `QV_DIM(Dimtxt, dimtxt)` becomes
// `{"Dimtxt", &dimVariable<&QVDimensionInfo::m_dimtxt>}`. The name is given twice because the
// preprocessor cannot change its case.
#define QV_DIM(Name, name) {#Name, &dimVariable<&QVDimensionInfo::m_##name>}

// Rows pair an element name with its reader. Those written out by hand are the variables whose
// form in the file differs from the type of the field, so the generic reader would not fit them.
const ValueRow<QVDimensionInfo> kDimRows[] = {
    QV_DIM(Dimpost, dimpost), QV_DIM(Dimapost, dimapost), QV_DIM(Dimscale, dimscale), QV_DIM(Dimasz, dimasz),
    QV_DIM(Dimexo, dimexo), QV_DIM(Dimdli, dimdli), QV_DIM(Dimexe, dimexe), QV_DIM(Dimrnd, dimrnd),
    QV_DIM(Dimdle, dimdle), QV_DIM(Dimtp, dimtp), QV_DIM(Dimtm, dimtm), QV_DIM(Dimfxl, dimfxl),
    QV_DIM(Dimjogang, dimjogang), QV_DIM(Dimtfill, dimtfill), QV_DIM(Dimtfillclr, dimtfillclr),
    QV_DIM(Dimtol, dimtol), QV_DIM(Dimlim, dimlim), QV_DIM(Dimtih, dimtih), QV_DIM(Dimtoh, dimtoh),
    QV_DIM(Dimse1, dimse1), QV_DIM(Dimse2, dimse2), QV_DIM(Dimtad, dimtad), QV_DIM(Dimzin, dimzin),
    {"Dimazin",
     [](XmlfileSAXHandler* h, QVDimensionInfo& info, int n, const char** a) {
       // Read as a real, truncated toward zero.
       info.m_dimazin = static_cast<short>(static_cast<long>(readTemporary<double>(h, n, a)));
     }},
    QV_DIM(Dimarcsym, dimarcsym), QV_DIM(Dimtxt, dimtxt), QV_DIM(Dimcen, dimcen), QV_DIM(Dimtsz, dimtsz),
    QV_DIM(Dimaltf, dimaltf), QV_DIM(Dimlfac, dimlfac), QV_DIM(Dimtvp, dimtvp), QV_DIM(Dimtfac, dimtfac),
    QV_DIM(Dimgap, dimgap), QV_DIM(Dimaltrnd, dimaltrnd),
    {"Dimalt",
     [](XmlfileSAXHandler* h, QVDimensionInfo& info, int n, const char** a) {
       // The switch is read as a real, and any value other than zero turns it on: 1 and 0.5 both
       // give true, 0 gives false.
       info.m_dimalt = readTemporary<double>(h, n, a) != 0.0;
     }},
    QV_DIM(Dimaltd, dimaltd), QV_DIM(Dimtofl, dimtofl), QV_DIM(Dimsah, dimsah), QV_DIM(Dimtix, dimtix),
    QV_DIM(Dimsoxd, dimsoxd), QV_DIM(Dimclrd, dimclrd), QV_DIM(Dimclre, dimclre), QV_DIM(Dimclrt, dimclrt),
    QV_DIM(Dimadec, dimadec), QV_DIM(Dimdec, dimdec), QV_DIM(Dimtdec, dimtdec), QV_DIM(Dimaltu, dimaltu),
    QV_DIM(Dimalttd, dimalttd), QV_DIM(Dimaunit, dimaunit), QV_DIM(Dimfrac, dimfrac), QV_DIM(Dimlunit, dimlunit),
    QV_DIM(Dimdsep, dimdsep), QV_DIM(Dimtmove, dimtmove),
    {"Dimjust",
     [](XmlfileSAXHandler* h, QVDimensionInfo& info, int n, const char** a) {
       // Read as signed and stored as unsigned, so a negative number wraps: -1 is kept as 65535.
       info.m_dimjust = static_cast<unsigned short>(readTemporary<short>(h, n, a));
     }},
    QV_DIM(Dimsd1, dimsd1), QV_DIM(Dimsd2, dimsd2), QV_DIM(Dimtolj, dimtolj), QV_DIM(Dimtzin, dimtzin),
    QV_DIM(Dimaltz, dimaltz), QV_DIM(Dimalttz, dimalttz), QV_DIM(Dimupt, dimupt), QV_DIM(Dimatfit, dimatfit),
    QV_DIM(Dimfxlon, dimfxlon), QV_DIM(Dimtxtdirection, dimtxtdirection), QV_DIM(Dimaltmzf, dimaltmzf),
    QV_DIM(Dimaltmzs, dimaltmzs), QV_DIM(Dimmzf, dimmzf), QV_DIM(Dimmzs, dimmzs), QV_DIM(Dimlwd, dimlwd),
    QV_DIM(Dimlwe, dimlwe), QV_DIM(Dimtxsty, dimtxsty), QV_DIM(Dimldrblk, dimldrblk), QV_DIM(Dimblk, dimblk),
    QV_DIM(Dimblk1, dimblk1), QV_DIM(Dimblk2, dimblk2), QV_DIM(Dimltype, dimltype), QV_DIM(Dimltex1, dimltex1),
    QV_DIM(Dimltex2, dimltex2),
};

#undef QV_DIM

// Variables are found through `kDimRows`, so support for another one is added as a row and not as
// a branch.
class DbDimStyleTableRecord : public Record<QVDbDimStyleTableRecord, QVDbDimStyleTableRecordImpl> {
 public:
  using Record::Record;

 protected:
  std::unique_ptr<IBase> ownChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                  const char** attributes) override {
    readRow(kDimRows, handler, m_pImpl->m_info, name, attributeCount, attributes);
    return nullptr;
  }
};

// ============================================================ tables

template <class T, class TImpl, class TRecord>
class Table : public DbSymbolTable<T, TImpl> {
 public:
  // `tableId` is a pointer to a header member, which lets one template serve tables whose ids are
  // kept in different header fields. `recordElement` is stored as a bare pointer and must outlive
  // the processor; the string literals in `kTables` do.
  Table(XmlfileSAXHandler* handler, QVDbHardOwnershipId QVDbDatabaseHeader::*tableId, const char* recordElement)
      : DbSymbolTable<T, TImpl>(handler, tableId), m_recordElement(recordElement) {}

 protected:
  std::unique_ptr<IBase> recordChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                     const char** attributes) override {
    // Only the record element of this table's own kind is accepted, so a record of another kind
    // nested here is not read into it.
    if (!is(name, m_recordElement))
      return nullptr;
    // Giving the record its table here is what makes it join at its end. A record made through
    // `unlisted` gets a null table instead.
    return made(std::make_unique<TRecord>(handler, this->m_pObject), handler, attributeCount, attributes);
  }

 private:
  const char* m_recordElement;
};

using DbTextStyleTable = Table<QVDbTextStyleTable, QVDbTextStyleTableImpl, DbTextStyleTableRecord>;
using DbViewTable = Table<QVDbViewTable, QVDbViewTableImpl, DbViewTableRecord>;
using DbUCSTable = Table<QVDbUCSTable, QVDbUCSTableImpl, DbUCSTableRecord>;
using DbViewportTable = Table<QVDbViewportTable, QVDbViewportTableImpl, DbViewportTableRecord>;
using DbRegAppTable = Table<QVDbRegAppTable, QVDbRegAppTableImpl, DbRegAppTableRecord>;
using DbDimStyleTable = Table<QVDbDimStyleTable, QVDbDimStyleTableImpl, DbDimStyleTableRecord>;

// Layer "0" comes first in the table's order once the table ends.
class DbLayerTable : public Table<QVDbLayerTable, QVDbLayerTableImpl, DbLayerTableRecord> {
 public:
  using Table::Table;
  // Has to wait for the table's end: layers add themselves when their own elements end, in file
  // order, so layer "0" may arrive last. If the table has no such layer, the order is left as it
  // is.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    QVDbObjectId zero;
    if (m_pImpl->getAt(QVSymbolUtilities::layerZeroName().c_str(), zero, false) == QVDB::eOk)
      m_pImpl->makeRecordFirst(zero);
    // The qualified call runs the inherited end of the table after the reordering; without the
    // qualifier the method would call itself.
    Table::onEnd(handler, name);
  }
};

class DbLinetypeTable : public Table<QVDbLinetypeTable, QVDbLinetypeTableImpl, DbLinetypeTableRecord> {
 public:
  using Table::Table;

 protected:
  // The standard linetypes are recognised before ordinary records because they are not record
  // elements. Each is completed at once from its handle, so no processor is returned for it.
  std::unique_ptr<IBase> recordChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                     const char** attributes) override {
    if (is(name, "ByBlockLinetype") || is(name, "ByLayerLinetype")) {
      // Passing true marks the element as the table's own, which allows ByLayer to become the
      // current linetype.
      standardLinetype(handler, m_pObject, name, attributeCount, attributes, true);
      return nullptr;
    }
    return Table::recordChild(handler, name, attributeCount, attributes);
  }
};

template <class P>
std::unique_ptr<IBase> table(XmlfileSAXHandler* handler, QVDbHardOwnershipId QVDbDatabaseHeader::*tableId,
                             const char* recordElement, const char* name, int attributeCount,
                             const char** attributes) {
  // Attributes are read before `bound()` is asked, and the object is set up only after that. A
  // table that is not bound yields null, and its processor is destroyed on return.
  auto processor = std::make_unique<P>(handler, tableId, recordElement);
  processor->readAttributes(handler, attributeCount, attributes);
  if (!processor->bound())
    return nullptr;
  processor->onCreate(handler, name, attributeCount, attributes);
  return processor;
}

// The null table makes `Record::onEnd` set the owner from the handle named by the element, instead
// of adding the record to a table.
template <class P>
std::unique_ptr<IBase> unlisted(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  return made(std::make_unique<P>(handler, nullptr), handler, attributeCount, attributes);
}

}  // namespace

// Finds the processor for a record element met outside its table, and returns null for a name that
// is not one of these records, so the caller can look elsewhere.
std::unique_ptr<IBase> unlistedRecordFor(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                         const char** attributes) {
  using Make = std::unique_ptr<IBase> (*)(XmlfileSAXHandler*, int, const char**);
  // Comparison is by `strcmp` and so depends on case. The strings are the file's spelling, with
  // "Qv", and not the class names, with "QV"; renaming a class must not change them.
  static const struct {
    const char* element;
    Make make;
  } kRecords[] = {
      {"QvDbLayerTableRecord", &unlisted<DbLayerTableRecord>},
      {"QvDbTextStyleTableRecord", &unlisted<DbTextStyleTableRecord>},
      {"QvDbLinetypeTableRecord", &unlisted<DbLinetypeTableRecord>},
      {"QvDbViewTableRecord", &unlisted<DbViewTableRecord>},
      {"QvDbUCSTableRecord", &unlisted<DbUCSTableRecord>},
      {"QvDbViewportTableRecord", &unlisted<DbViewportTableRecord>},
      {"QvDbRegAppTableRecord", &unlisted<DbRegAppTableRecord>},
      {"QvDbDimStyleTableRecord", &unlisted<DbDimStyleTableRecord>},
  };
  for (const auto& row : kRecords)
    if (std::strcmp(name, row.element) == 0)
      return row.make(handler, attributeCount, attributes);
  return nullptr;
}

// Finds the processor for a table element and returns null if the name is not a symbol table.
std::unique_ptr<IBase> symbolTableFor(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes) {
  using Make = std::unique_ptr<IBase> (*)(XmlfileSAXHandler*, QVDbHardOwnershipId QVDbDatabaseHeader::*,
                                          const char*, const char*, int, const char**);
  // Each row ties together the table element, the element of its records, the factory and the
  // header field for the table's id. These must agree within a row, as the compiler cannot notice
  // a swapped name or id field. A new kind of table needs a row here and one in `kRecords` for its
  // unlisted records.
  static const struct {
    const char* element;
    const char* record;
    Make make;
    QVDbHardOwnershipId QVDbDatabaseHeader::*tableId;
  } kTables[] = {
      {"QvDbLayerTable", "QvDbLayerTableRecord", &table<DbLayerTable>, &QVDbDatabaseHeader::m_LayerTableId},
      {"QvDbTextStyleTable", "QvDbTextStyleTableRecord", &table<DbTextStyleTable>,
       &QVDbDatabaseHeader::m_TextStyleTableId},
      {"QvDbLinetypeTable", "QvDbLinetypeTableRecord", &table<DbLinetypeTable>,
       &QVDbDatabaseHeader::m_LinetypeTableId},
      {"QvDbViewTable", "QvDbViewTableRecord", &table<DbViewTable>, &QVDbDatabaseHeader::m_ViewTableId},
      {"QvDbUCSTable", "QvDbUCSTableRecord", &table<DbUCSTable>, &QVDbDatabaseHeader::m_UCSTableId},
      {"QvDbViewportTable", "QvDbViewportTableRecord", &table<DbViewportTable>,
       &QVDbDatabaseHeader::m_ViewportTableId},
      {"QvDbRegAppTable", "QvDbRegAppTableRecord", &table<DbRegAppTable>, &QVDbDatabaseHeader::m_RegAppTableId},
      {"QvDbDimStyleTable", "QvDbDimStyleTableRecord", &table<DbDimStyleTable>,
       &QVDbDatabaseHeader::m_DimStyleTableId},
  };
  for (const auto& row : kTables)
    if (std::strcmp(name, row.element) == 0)
      return row.make(handler, row.tableId, row.record, name, attributeCount, attributes);
  return nullptr;
}

}  // namespace XmlProcessor
