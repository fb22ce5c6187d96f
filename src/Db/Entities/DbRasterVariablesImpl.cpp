/*
 * Keeps the raster settings of a drawing, namely frame, quality and user scale, and files them in
 * DWG, DXF and XML. openRasterVariables is the way to the settings object in the named objects
 * dictionary and creates it on first use, with a scale derived from the drawing's insertion unit.
 * The filing methods run the base class first and stop if it fails. The DWG pair depends on a
 * fixed field order, the DXF pair on group codes.
 */
#include "Entities/DbRasterVariablesImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "SymbolTables/StandardNames.h"

#include <memory>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRasterVariables";
constexpr wchar_t kXmlName[] = L"QvDbRasterVariables";

// The image unit of a drawing's insertion unit (INSUNITS 1 to 20): the two
// lists number the units differently.
QVGiRasterImage::Units unitsOfInsertion(int insunits) {
  // The position in the table is the insertion unit less one: INSUNITS 4 takes entry 3,
  // kMillimeter, and 6 takes entry 5, kMeter. The order must therefore stay as it is.
  static constexpr QVGiRasterImage::Units kUnits[] = {
      QVGiRasterImage::kInch,        QVGiRasterImage::kFoot,        QVGiRasterImage::kMile,
      QVGiRasterImage::kMillimeter,  QVGiRasterImage::kCentimeter,  QVGiRasterImage::kMeter,
      QVGiRasterImage::kKilometer,   QVGiRasterImage::kMicroinches, QVGiRasterImage::kMils,
      QVGiRasterImage::kYard,        QVGiRasterImage::kAngstroms,   QVGiRasterImage::kNanometers,
      QVGiRasterImage::kMicrons,     QVGiRasterImage::kDecimeters,  QVGiRasterImage::kDekameters,
      QVGiRasterImage::kHectometers, QVGiRasterImage::kGigameters,  QVGiRasterImage::kAstronomical,
      QVGiRasterImage::kLightYears,  QVGiRasterImage::kParsecs};
  // Unitless drawings (0) and numbers past the table, such as 21, give kNone.
  if (insunits < 1 || insunits > static_cast<int>(sizeof kUnits / sizeof kUnits[0]))
    return QVGiRasterImage::kNone;
  return kUnits[insunits - 1];
}

}  // namespace

QVDbRasterVariablesImpl::~QVDbRasterVariablesImpl() = default;

QVDbRasterVariablesImpl* QVDbRasterVariablesImpl::getImpl(const QVDbRasterVariables* variables) {
  return dynamic_cast<QVDbRasterVariablesImpl*>(QVDbObjectImpl::getImpl(variables));
}

// A null database stands for the host's working database. The result is open in `mode` and is the
// caller's to close. It is null without a database or dictionary, when the new entry cannot be
// added, or when the entry is of another class.
QVDbRasterVariables* QVDbRasterVariablesImpl::openRasterVariables(QVDB::OpenMode mode, QVDbDatabase* database) {
  if (database == nullptr) {
    QVDbHostApplicationServices* services = qvdbHostApplicationServices();
    database = services != nullptr ? services->workingDatabase() : nullptr;
  }
  if (database == nullptr)
    return nullptr;
  QVDbDictionary* named = nullptr;
  if (database->getNamedObjectsDictionary(named, QVDB::kForRead) != QVDB::eOk || named == nullptr)
    return nullptr;
  const wchar_t* key = QVDB::StandardNames::kAcadImageVars;
  // A missing entry is created even if the caller only wants to read, so a call with kForRead can
  // change the drawing.
  if (!named->has(QVDB::String(key))) {
    named->upgradeOpen();
    auto made = std::make_unique<QVDbRasterVariables>();
    made->setUserScale(unitsOfInsertion(static_cast<int>(database->insunits())));
    // Until setAt succeeds the unique_ptr owns the new object and deletes it on failure;
    // afterwards the drawing owns it.
    if (named->setAt(key, made.get()).isNull()) {
      named->close();
      return nullptr;
    }
    // Closed here so that getAt below can open it in the mode the caller asked for.
    made.release()->close();
  }
  // Starts as null, so that a lookup that finds nothing ends in a null result.
  QVDbObject* entry = nullptr;
  named->getAt(key, entry, mode);
  named->close();
  return dynamic_cast<QVDbRasterVariables*>(entry);
}

// Only the invalid marker is refused, and the old value then stays. Other numbers are stored
// unchecked, narrowed to 16 bits.
QVDB::ErrorStatus QVDbRasterVariablesImpl::setImageFrame(int frame) {
  if (frame == QVDbRasterVariables::kImageFrameInvalid)
    return QVDB::eInvalidInput;
  m_imageFrame = static_cast<std::int16_t>(frame);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterVariablesImpl::setImageQuality(int quality) {
  m_imageQuality = static_cast<std::int16_t>(quality);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterVariablesImpl::setUserScale(int units) {
  m_userScale = static_cast<std::int16_t>(units);
  return QVDB::eOk;
}

// ============================================================ filing

QVDB::ErrorStatus QVDbRasterVariablesImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The four values come in the order dwgOutFields writes them; nothing in the record names them.
  m_classVersion = filer->ReadInt32();
  m_imageFrame = filer->ReadInt16();
  m_imageQuality = filer->ReadInt16();
  m_userScale = filer->ReadInt16();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterVariablesImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(m_classVersion);
  filer->WriteInt16(m_imageFrame);
  filer->WriteInt16(m_imageQuality);
  filer->WriteInt16(m_userScale);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterVariablesImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the settings keep their values, and the read still counts as a success.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Groups may come in any order; an absent one leaves its field unchanged and an unknown one is
  // passed over.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 70:
        m_imageFrame = filer->ReadInt16();
        break;
      case 71:
        m_imageQuality = filer->ReadInt16();
        break;
      case 72:
        m_userScale = filer->ReadInt16();
        break;
      case 90:
        m_classVersion = filer->ReadInt32();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRasterVariablesImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, m_classVersion);
  filer->WriteInt16(70, m_imageFrame);
  filer->WriteInt16(71, m_imageQuality);
  filer->WriteInt16(72, m_userScale);
  return QVDB::eOk;
}

void QVDbRasterVariablesImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt32(m_classVersion, L"ClassVersion", -1, false);
  filer.WriteInt16(m_imageFrame, L"DisplayFrame", -1, false);
  filer.WriteInt16(m_imageQuality, L"DisplayQuality", -1, false);
  filer.WriteInt16(m_userScale, L"Units", -1, false);
}
