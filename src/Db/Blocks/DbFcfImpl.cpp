/*
 * Stores a tolerance's own values and moves them in and out of DWG, DXF and XML, and manages the
 * per-scale cache that the drawing code fills. Cached text positions are final ones, worked out
 * from location, direction and normal, so setLocation, setOrientation and a DWG read empty the
 * cache along with the change. The DWG reader and writer must keep the same field order, since DWG
 * fields carry no tags; DXF groups are picked by code and may come in any order.
 */
#include "Blocks/DbFcfImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Logger/Log.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeContext.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Text/DbMTextImpl.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbFcf";
constexpr wchar_t kXmlName[] = L"QvDbFcf";
constexpr double kKeyTolerance = 1e-10;
// AC1014: the last version that carries the height and its two neighbours.
constexpr int kLastLegacyVersion = 21;
// AC1009 and older hold no tolerances.
constexpr int kFirstDxfVersion = 17;

QVDB::code_page_id codePageOf(const QVDbDatabase* db) {
  // A tolerance outside a drawing has no code page to ask for, so a fixed one stands in.
  return db != nullptr ? db->getDWGCODEPAGE() : static_cast<QVDB::code_page_id>(46);
}

unsigned long long handleOf(const QVDbObjectId& id) {
  // Zero stands for a null id, which lets the warning in dxfInFields be logged for an object that
  // has no id yet.
  return id.isNull() ? 0ull : static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

}  // namespace

// ============================================================ cache

QVDbFcfImpl::CacheItem& QVDbFcfImpl::Cache::get(double scale) {
  // The tolerance is absolute: 1.00000000005 finds the item with key 1.0, while 1.001 gets an item
  // of its own.
  for (CacheItem& item : m_items)
    if (std::fabs(item.key - scale) <= kKeyTolerance)
      return item;
  // Growing the vector can move its items, so a reference returned by an earlier get must not be
  // used after this.
  m_items.emplace_back();
  m_items.back().key = scale;
  return m_items.back();
}

void QVDbFcfImpl::Cache::clear(bool all) {
  if (all) {
    m_items.clear();
    return;
  }
  for (CacheItem& item : m_items) {
    // Items of other scales keep their layout. An item of scale 1 stays in the list with its key,
    // and its empty lines are what makes draw lay it out again.
    if (std::fabs(item.key - 1.0) > kKeyTolerance)
      continue;
    item.halfHeights.clear();
    item.lines.clear();
    item.fragments.clear();
  }
}

// ============================================================ data

QVDbFcfImpl::QVDbFcfImpl() = default;

QVDbFcfImpl::~QVDbFcfImpl() { m_cache.clear(true); }

QVDbFcfImpl* QVDbFcfImpl::getImpl(const QVDbFcf* fcf) {
  return static_cast<QVDbFcfImpl*>(QVDbObjectImpl::getImpl(fcf));
}

AnsiString QVDbFcfImpl::getAnsiText() const { return AnsiString(m_text, codePageOf(database())); }

void QVDbFcfImpl::setLocation(const QVGePoint3d& location) {
  m_cache.clear(true);
  m_location = location;
}

void QVDbFcfImpl::setOrientation(const QVGeVector3d& normal, const QVGeVector3d& direction) {
  // Cached text positions were turned by the old axes. Note the argument order, normal before
  // direction, with two parameters of the same type.
  m_cache.clear(true);
  m_direction = direction;
  m_normal = normal;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbFcfImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbEntityImpl::dwgInFields(filer);
  m_cache.clear(true);
  // Up to this version three more fields precede the point. They have to be consumed even though
  // only the middle one, the height, is kept; otherwise the point would be read from the wrong
  // place.
  if (filer->versionUpTo(kLastLegacyVersion)) {
    filer->ReadInt16();
    m_legacyHeight = filer->ReadDouble();
    filer->ReadDouble();
  }
  m_location = filer->ReadPoint3d();
  m_direction = filer->ReadVector3d();
  m_normal = filer->ReadR13Extrusion();
  filer->ReadString(m_text);
  m_dimStyle = QVDbHardPointerId(filer->ReadHardPointerId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFcfImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Mirrors the reader: short, height, double. The two values that the reader drops go out as
  // zero, and the height is 0.0 unless it was read from such a file or set.
  if (filer->versionUpTo(kLastLegacyVersion)) {
    filer->WriteInt16(0);
    filer->WriteDouble(m_legacyHeight);
    filer->WriteDouble(0.0);
  }
  filer->WritePoint3d(m_location);
  filer->WriteVector3d(m_direction);
  filer->WriteR13Extrusion(m_normal);
  filer->WriteString(filedContents(filer, m_text));
  filer->WriteHardPointerId(m_dimStyle);
  if (filer->filerType() == QVDB::kWblockCloneFiler) {
    // The layout takes its font from the dimension style's text style, so a wblock clone has to
    // bring that record along as well. This needs the dimension style open; one that does not open
    // ends the clone with an exception.
    const auto* style = m_dimStyle.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
    if (style == nullptr)
      throw std::logic_error(QVDB::DbMessages::kFcfExpectedDimStyle);
    filer->addReference(style->dimtxsty(), QVDB::kHardPointerRef);
  }
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbFcfImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without this subclass section is no error: the tolerance keeps the values it has.
  if (!filer->AtSubclassData(kSubclass) || filer->atEOF())
    return QVDB::eOk;
  const bool bag = filer->filerType() == QVDB::kBagFiler;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        m_text = filer->ReadString();
        break;
      case 3: {
        // Read before the database test, so the name is taken from the filer even when it cannot
        // be resolved. Without a database the present style stays.
        const QVDB::String name = filer->ReadString();
        QVDbDatabase* db = database();
        if (db == nullptr)
          break;
        try {
          m_dimStyle = QVDbHardPointerId(QVSymbolUtilities::getDimStyleId(name, db));
        } catch (const std::logic_error&) {
          // A style the drawing lacks leaves the tolerance without one.
          m_dimStyle = QVDbHardPointerId();
          Log::Get("core")->warn(QVDB::DbMessages::kFcfMissingDimStyleLog, handleOf(objectId()), name.c_str());
        }
        break;
      }
      case 10: {
        QVGePoint3d point;
        // A bag read goes through the virtual setter, which drops the layout made for the old
        // point; a file read stores the point directly.
        filer->ReadPoint3d(point);
        if (bag)
          setLocation(point);
        else
          m_location = point;
        break;
      }
      case 11: {
        QVGeVector3d direction;
        filer->ReadVector3d(direction);
        // Passing the current normal changes the direction alone; a group 210 that follows
        // replaces the normal separately.
        if (bag)
          setOrientation(m_normal, direction);
        else
          m_direction = direction;
        break;
      }
      case 210: {
        QVGeVector3d normal(0.0, 0.0, 0.0);
        filer->ReadVector3d(normal);
        m_normal = checkNormal(normal);
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFcfImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // The test comes before the base class writes, so for an older version not even the common
  // entity data goes out, and the caller still gets eOk.
  if (!filer->versionFrom(kFirstDxfVersion))
    return QVDB::eOk;
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const bool bag = filer->filerType() == QVDB::kBagFiler;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(3, QVSymbolUtilities::getSymbolName(m_dimStyle));
  // A bag gets the location in effect for the current annotation scale, a file the stored one; the
  // direction below follows the same split.
  filer->WritePoint3d(10, bag ? location() : m_location);
  filer->WriteString(1, filedContents(filer, m_text));
  if (bag) {
    filer->WriteVector3d(210, m_normal);
    filer->WriteVector3d(11, direction());
  } else {
    // The defaults given here equal the initial values of m_normal and m_direction, so a group
    // left out of the file reads back into a new tolerance as the same vector.
    filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0));
    filer->WriteVector3dOpt(11, m_direction, QVGeVector3d(1.0, 0.0, 0.0));
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbFcfImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbFcf::desc();
  // The class is null until it is registered; the fixed name keeps the dump usable then.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::String styleName = QVSymbolUtilities::getSymbolName(m_dimStyle);
  QVDB::WriteXmlDump(filer, styleName, L"DimStyleName", 3);
  QVGePoint3d point = m_location;
  QVDB::WriteXmlDump(filer, point, L"Point", 10);
  QVDB::String text = m_text;
  QVDB::WriteXmlDump(filer, text, L"Text", 1);
  QVGeVector3d normal = m_normal;
  QVDB::WriteXmlDump(filer, normal, L"Normal", 210);
  // The stored direction, as the point: the dump is the record as filed.
  QVGeVector3d direction = m_direction;
  QVDB::WriteXmlDump(filer, direction, L"Direction", 11);
  QVDbObjectId style = m_dimStyle;
  QVDB::WriteXmlDump(filer, style, L"DimStyleId", -1);
}
