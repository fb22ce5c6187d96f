/*
 * The colour object is read and written here, and its colour is carried through DWG versions that
 * store only an index. Before such a save, convertOnSave puts the full colour into a section of
 * the "ACAD" extended data; after a load, convertOnLoad takes it from there and removes the
 * section. Both sides rely on the same item order: name, index, word, key. DXF output of older
 * versions has no such section, so a colour other than plain by layer is reported as left out.
 */
#include "Entity/DbColorImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Entity/AcadSections.h"

#include <cstdint>
#include <stdexcept>

namespace {

namespace Sections = QVDB::AcadSections;

constexpr wchar_t kClassName[] = L"AcDbColor";
constexpr wchar_t kXmlName[] = L"QvDbColor";
constexpr wchar_t kSectionName[] = L"DBColXD";
constexpr int kNameCode = 1000;
constexpr int kIndexCode = 1070;
constexpr int kWordCode = 1071;
// The first version whose records hold the whole colour.
constexpr int kTrueColorVersion = 24;

}  // namespace

QVDbColorImpl::~QVDbColorImpl() = default;

QVDbColorImpl* QVDbColorImpl::getImpl(const QVDbObject* color) {
  return static_cast<QVDbColorImpl*>(QVDbObjectImpl::getImpl(color));
}

QVDB::ErrorStatus QVDbColorImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_color.dwgIn(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbColorImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_color.dwgOut(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbColorImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  // The reset makes a record that ends after its marker, or holds no colour groups, come out by
  // layer instead of keeping the earlier method.
  m_color.setColorMethod(QVCmEntityColor::kByLayer);
  if (!filer->atEOF())
    m_color.dxfIn(filer, 0, true);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbColorImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kClassName));
  // The marker is written for every version, the colour groups only from version 24 on.
  if (filer->versionFrom(kTrueColorVersion))
    m_color.dxfOut(filer, 0);
  return QVDB::eOk;
}

void QVDbColorImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The section of an earlier save goes first, so that neither a repeated
  // save nor one for a newer version carries a stale colour.
  const ResBufChain chain = Sections::chainOf(*this);
  // The codes must match the order in which the section is built below, or an earlier section
  // would not be recognised and would stay.
  bool changed = Sections::drop(chain.get(), kSectionName, {kIndexCode, kWordCode, kNameCode});
  if (type == QVDB::kDwg && version < kTrueColorVersion) {
    QVDB::String key;
    // The key stays empty for a colour without a name; its item is still written, since the reader
    // expects all four.
    m_color.getDictionaryKey(key);
    const unsigned char aci = QVCmEntityColor::lookUpACI(m_color.red(), m_color.green(), m_color.blue());
    // The word holds the method as well as the value, so by-layer and index colours also survive
    // the trip, not only true colours.
    Sections::insertFront(chain.get(), Sections::link({Sections::text(QVDB::String(kSectionName)), Sections::int16(aci),
                                                       Sections::int32(static_cast<int>(m_color.color())),
                                                       Sections::text(key)}));
    changed = true;
  }
  // The chain's 1001 item alone removes the data.
  if (changed)
    setXData(chain.get());
  // A DXF record before AC1018 holds no colour: its read gives one by layer.
  const QVCmColor byLayer;
  if (type != QVDB::kDwg && version < kTrueColorVersion &&
      (m_color.color() != byLayer.color() || !m_color.bookName().isEmpty() || !m_color.colorName().isEmpty()))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbObjectImpl::convertOnSave(object, type, version);
}

// The version is not consulted: the presence of the section decides. The base class runs first,
// and without extended data there is nothing to restore.
void QVDbColorImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (!hasXDataStore())
    return;
  const ResBufChain chain = Sections::chainOf(*this);
  resbuf* found = nullptr;
  resbuf* before = nullptr;
  // The search starts behind the 1001 item, which is never part of a section.
  if (!QVDbUtils::FindStartOfSection(chain->next, found, before, QVDB::String(kSectionName), kNameCode))
    return;
  // Each step tests the one before it, so a chain that ends early leaves `key` null; a non-null
  // `key` therefore proves that `index` and `word` exist too.
  const resbuf* index = found->next;
  const resbuf* word = index != nullptr ? index->next : nullptr;
  const resbuf* key = word != nullptr ? word->next : nullptr;
  // The work is done on a copy, so a damaged section leaves the colour read from the record
  // untouched.
  QVCmColor restored = m_color;
  bool valid = key != nullptr && index->restype == kIndexCode && word->restype == kWordCode &&
               key->restype == kNameCode && ResBufHelper::getString(key) != nullptr;
  if (valid) {
    try {
      // Only the word is restored; the index item is checked for its type but its value is not
      // used. A word refused with a logic_error counts as damage.
      restored.setColor(static_cast<unsigned int>(ResBufHelper::getInt32(word)));
    } catch (const std::logic_error&) {
      valid = false;
    }
  }
  if (!valid) {
    // The warning names the object by its handle, and the damaged section stays in the extended
    // data.
    Log::Get("core")->warn(QVDB::DbMessages::kColorSectionDamagedLog,
                           static_cast<unsigned long long>(static_cast<std::uint64_t>(objectId().handle())));
    return;
  }
  restored.setNamesFromDictionaryKey(ResBufHelper::getString(key)->c_str());
  m_color = restored;
  // Once restored, the section has served its purpose; left in place, it could override a colour
  // changed later.
  Sections::drop(chain.get(), kSectionName, {kIndexCode, kWordCode, kNameCode});
  setXData(chain.get());
}

void QVDbColorImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbColor::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  m_color.xmlOut(filer, 0, L"QVDbColor");
}
