/*
 * Keeps the record of an embedded image definition and finds the object that holds its pixels. The
 * file name written after the base fields is also the dictionary key, so it must match the data
 * object's entry for the image to be found. The loaded flag is stored with the record but is not
 * consulted by the lookup.
 */
#include "Dictionaries/AECIDbEmbeddedRasterImageDefImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbTypedOpen.h>

#include "Dictionaries/AECIDbEmbeddedImages.h"
#include "SymbolTables/StandardNames.h"

namespace {

// The newest record form read.
constexpr int kNewestClassVersion = 0;

}  // namespace

QVAECIDbEmbeddedRasterImageDefImpl::QVAECIDbEmbeddedRasterImageDefImpl() { m_loaded = true; }

QVAECIDbEmbeddedRasterImageDefImpl::~QVAECIDbEmbeddedRasterImageDefImpl() = default;

QVAECIDbEmbeddedRasterImageDefImpl* QVAECIDbEmbeddedRasterImageDefImpl::getImpl(
    const QVAECIDbEmbeddedRasterImageDef* definition) {
  return dynamic_cast<QVAECIDbEmbeddedRasterImageDefImpl*>(QVDbObjectImpl::getImpl(definition));
}

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageDefImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbRasterImageDefImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Only versions up to 0 are read, since a later one may order the fields below differently.
  if (filer->ReadInt32() > kNewestClassVersion)
    QV_NOT_IMPLEMENTED("dwgInFields");
  setActiveFileName(filer->ReadString().c_str());
  m_loaded = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageDefImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbRasterImageDefImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(m_classVersion);
  filer->WriteString(sourceFileName());
  filer->WriteBool(m_loaded);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageDefImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  refuseResidentDxf(*this);
  return QVDbRasterImageDefImpl::dxfOutFields(filer);
}

// Only sets the flag: the pixels live in the database, so no file is opened and the argument is
// unused.
QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageDefImpl::load(bool) {
  m_loaded = true;
  return QVDB::eOk;
}

// Goes from the named objects dictionary to the image dictionary and then to the entry under the
// file name. Any step that fails ends in null, which callers have to check.
QVAECIDbEmbeddedImageData* QVAECIDbEmbeddedRasterImageDefImpl::getImageData() const {
  QVDbDatabase* db = database();
  if (db == nullptr)
    return nullptr;
  QVDbDictionary* named = nullptr;
  if (db->getNamedObjectsDictionary(named, QVDB::kForRead) != QVDB::eOk || named == nullptr)
    return nullptr;
  QVDbObjectId entry;
  if (named->getAt(QVDB::StandardNames::kAeciEmbedImageDataDict, entry) != QVDB::eOk)
    return nullptr;
  auto* images = entry.openObject<QVDbDictionary>(QVDB::kForRead);
  if (images == nullptr)
    return nullptr;
  QVDbObjectId data;
  // An entry with a null id counts as missing.
  if (images->getAt(sourceFileName().c_str(), data) != QVDB::eOk || data.isNull())
    return nullptr;
  return data.safeOpenObject<QVAECIDbEmbeddedImageData>(QVDB::kForRead);
}
