#include <QV/Db/DbRasterImageDef.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>

#include "Entities/DbRasterImageDefImpl.h"
#include "SymbolTables/StandardNames.h"

#include <memory>

namespace {

constexpr wchar_t kClassName[] = L"AcDbRasterImageDef";
constexpr wchar_t kDxfName[] = L"IMAGEDEF";
constexpr wchar_t kAppName[] = L"ISM";
// Whatever an application that does not know the class does with it.
constexpr int kProxyFlags = 0x8000;

QVDbRasterImageDefImpl* implOf(const QVDbRasterImageDef* definition) {
  return QVDbRasterImageDefImpl::getImpl(definition);
}

}  // namespace

QVDbRasterImageDef::QVDbRasterImageDef() : QVDbObject(new QVDbRasterImageDefImpl) {}

QVDbRasterImageDef::QVDbRasterImageDef(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbRasterImageDef::~QVDbRasterImageDef() = default;

QVRxObject* QVDbRasterImageDef::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRasterImageDef*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbRasterImageDef::isA() const { return desc(); }

const wchar_t* QVDbRasterImageDef::sourceFileName() const { return implOf(this)->sourceFileName().c_str(); }

QVDB::ErrorStatus QVDbRasterImageDef::setSourceFileName(const wchar_t* name) {
  return implOf(this)->setSourceFileName(QVDB::String(name != nullptr ? name : L""));
}

QVGeVector2d QVDbRasterImageDef::size() const { return implOf(this)->m_size; }

QVDB::ErrorStatus QVDbRasterImageDef::setResolutionMMPerPixel(const QVGeVector2d& size) {
  implOf(this)->m_pixelSize = size;
  return QVDB::eOk;
}

void QVDbRasterImageDef::setResolutionUnits(QVGiRasterImage::Units units) {
  implOf(this)->m_resolutionUnits = static_cast<std::uint8_t>(units);
}

QVDB::ErrorStatus QVDbRasterImageDef::setImage(const QVImage::Image* image,
                                               const QVImage::FileReadDescriptor* descriptor, bool modified) {
  return implOf(this)->setImage(image, descriptor, modified);
}

QVDB::ErrorStatus QVDbRasterImageDef::load(bool modified) { return implOf(this)->load(modified); }

bool QVDbRasterImageDef::isLoaded() const { return implOf(this)->m_loaded; }

QVGiRasterImage* QVDbRasterImageDef::getImage(bool) { return implOf(this)->getImage(); }

QVDB::ErrorStatus QVDbRasterImageDef::createImageDictionary(QVDbDatabase* database, QVDbObjectId& id) {
  if (database == nullptr)
    return QVDB::eNoDatabase;
  QVDbDictionary* named = nullptr;
  const QVDB::ErrorStatus status = database->getNamedObjectsDictionary(named, QVDB::kForWrite);
  if (status != QVDB::eOk || named == nullptr)
    return status != QVDB::eOk ? status : QVDB::eNullObjectPointer;
  if (named->getAt(QVDB::StandardNames::kAcadImageDict, id) != QVDB::eOk) {
    auto made = std::make_unique<QVDbDictionary>();
    const QVDB::ErrorStatus added = named->setAt(QVDB::StandardNames::kAcadImageDict, made.get(), id);
    if (added != QVDB::eOk)
      return added;
    made.release()->close();
  }
  return QVDB::eOk;
}

QVRxClass* QVDbRasterImageDef::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRasterImageDef::pseudoConstructor() { return new QVDbRasterImageDef; }

void QVDbRasterImageDef::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbRasterImageDef::pseudoConstructor, QVDB::kDHL_1014,
               QVDB::kMRelease0, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbRasterImageDef::rxUninit() { deleteQVRxClass(desc()); }
