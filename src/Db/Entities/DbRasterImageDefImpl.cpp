#include "Entities/DbRasterImageDefImpl.h"

#include <QV/Base/CharConverter.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRasterImageDef";
constexpr wchar_t kXmlName[] = L"QvDbRasterImageDef";
constexpr wchar_t kFeature[] = L"Acad:Image";
// An image narrower than this has no pixel size to speak of.
constexpr double kWidthTolerance = 1e-10;
// Files before AC1021 keep text in a code page, with "\U+" escapes for the
// characters it lacks: a path read from them is the escapes decoded. Other
// texts keep them; the display decodes them.
constexpr int kFirstUnicodeFile = 27;

QVDB::String pathRead(const QVDbFiler* filer, const QVDB::String& name) {
  if (filer->filerType() == QVDB::kFileFiler && !filer->versionFrom(kFirstUnicodeFile))
    return QVCharConverter::convertCIFcoding(name);
  return name;
}

}  // namespace

QVDbRasterImageDefImpl::QVDbRasterImageDefImpl() : m_fileDependency(QVDB::String(kFeature)) {}

QVDbRasterImageDefImpl::~QVDbRasterImageDefImpl() = default;

QVDbRasterImageDefImpl* QVDbRasterImageDefImpl::getImpl(const QVDbRasterImageDef* definition) {
  return dynamic_cast<QVDbRasterImageDefImpl*>(QVDbObjectImpl::getImpl(definition));
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::setActiveFileName(const wchar_t* name) {
  const QVDB::String given(name != nullptr ? name : L"");
  if (given != m_activeFileName) {
    m_activeFileName = given;
    m_pRasterImage = nullptr;
    m_image = QVImage::Image();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::searchForActivePath() { return QVDB::eOk; }

QVDB::ErrorStatus QVDbRasterImageDefImpl::setSourceFileName(const QVDB::String& name) {
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  QVDbDatabase* working = services != nullptr ? services->workingDatabase() : nullptr;
  bool found = true;
  if (services != nullptr) {
    QVDB::String path;
    // An answer without a path finds nothing either.
    found = services->findFile(path, name.c_str(), working, kEmbeddedImageFile) == QVDB::eOk && !path.isEmpty();
    setActiveFileName(found ? path.c_str() : L"");
  } else {
    setActiveFileName(name.c_str());
  }
  if (storedFileName() != name)
    m_fileDependency.setFileName(name, working, true);
  return found ? QVDB::eOk : QVDB::eFileAccessErr;
}

void QVDbRasterImageDefImpl::setStoredFileName(const QVDB::String& name, QVDbDatabase* database, bool keepMark) {
  m_fileDependency.setFileName(name, database, keepMark);
  m_activeFileName = storedFileName();
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::setImage(const QVImage::Image* image,
                                                   const QVImage::FileReadDescriptor* descriptor, bool) {
  if (m_loaded)
    return QVDB::eNotNewlyCreated;
  if (image != nullptr) {
    m_image = *image;
    const QVImage::Size size = image->size();
    m_size = QVGeVector2d(static_cast<double>(static_cast<unsigned>(size.width)),
                          static_cast<double>(static_cast<unsigned>(size.height)));
  }
  m_loaded = true;
  if (descriptor != nullptr)
    QV_NOT_IMPLEMENTED("setImage");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::load(bool) {
  m_loaded = true;
  return QVDB::eOk;
}

void QVDbRasterImageDefImpl::setImage(QVGiRasterImage* raster) {
  m_pRasterImage = raster;
  if (raster != nullptr)
    takeAttachedImage();
}

void QVDbRasterImageDefImpl::takeAttachedImage() {
  m_loaded = true;
  m_size = QVGeVector2d(static_cast<double>(m_pRasterImage->pixelWidth()),
                        static_cast<double>(m_pRasterImage->pixelHeight()));
  double x = 0.0;
  double y = 0.0;
  const QVGiRasterImage::Units units = m_pRasterImage->defaultResolution(x, y);
  m_resolutionUnits = static_cast<std::uint8_t>(units);
  m_pixelSize = QVGeVector2d(x, y);
  if (units != QVGiRasterImage::kNone && x > 0.0 && y > 0.0) {
    const double millimeters = QVGiRasterImage::millimetersInUnit(units);
    m_pixelSize = QVGeVector2d(millimeters / x, millimeters / y);
  } else if (m_size.x > kWidthTolerance || m_size.x < -kWidthTolerance) {
    m_pixelSize = QVGeVector2d(1.0 / m_size.x, 1.0 / m_size.x);
  } else {
    m_pixelSize = QVGeVector2d(0.0, 0.0);
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDbRasterImageDefImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbObjectImpl::dwgInFields(filer);
  m_classVersion = filer->ReadInt32();
  m_size = filer->ReadVector2d();
  const QVDB::String name = pathRead(filer, filer->ReadString());
  m_fileDependency.setFileName(name, filer->database(), filer->filerType() == QVDB::kFileFiler);
  if (filer->filerType() == QVDB::kUndoFiler)
    m_activeFileName = filer->ReadString();
  else
    m_activeFileName = storedFileName();
  m_loaded = filer->ReadBool();
  m_resolutionUnits = filer->ReadUInt8();
  m_pixelSize = filer->ReadVector2d();
  if (m_pRasterImage != nullptr)
    takeAttachedImage();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbObjectImpl::dwgOutFields(filer);
  filer->WriteInt32(m_classVersion);
  filer->WriteVector2d(m_size);
  filer->WriteString(storedFileName());
  if (filer->filerType() == QVDB::kUndoFiler)
    filer->WriteString(m_activeFileName);
  filer->WriteBool(m_loaded);
  filer->WriteUInt8(m_resolutionUnits);
  filer->WriteVector2d(m_pixelSize);
  if (filer->filerType() == QVDB::kWblockCloneFiler)
    filer->addReference(ownerId(), QVDB::kHardPointerRef);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        setStoredFileName(pathRead(filer, filer->ReadString()), filer->database(),
                          filer->filerType() == QVDB::kFileFiler);
        break;
      case 10:
        filer->ReadVector2d(m_size);
        break;
      case 11:
        filer->ReadVector2d(m_pixelSize);
        break;
      case 90:
        m_classVersion = filer->ReadInt32();
        break;
      case 280:
        m_loaded = filer->ReadUInt8() != 0;
        break;
      case 281:
        m_resolutionUnits = filer->ReadUInt8();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterImageDefImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbObjectImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, m_classVersion);
  filer->WriteString(1, storedFileName());
  filer->WriteVector2d(10, m_size);
  filer->WriteVector2d(11, m_pixelSize);
  filer->WriteInt8(280, static_cast<signed char>(m_loaded ? 1 : 0));
  filer->WriteInt8(281, static_cast<signed char>(m_resolutionUnits));
  return QVDB::eOk;
}

void QVDbRasterImageDefImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt32(m_classVersion, L"ClassVersion", 90, false);
  QVDB::String name = storedFileName();
  QVDB::WriteXmlDump(filer, name, L"FilePath", 1);
  QVDB::WriteXmlDump(filer, m_size, L"Size", 10);
  QVDB::WriteXmlDump(filer, m_pixelSize, L"PixelSize", 11);
  filer.WriteBool(m_loaded, L"ImageLoaded", 280, false);
  filer.WriteUInt8(m_resolutionUnits, L"ResolutionUnits", 281, false);
}
