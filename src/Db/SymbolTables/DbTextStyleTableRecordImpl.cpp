#include "SymbolTables/DbTextStyleTableRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbTextStyleTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbTextStyleTableRecord";
constexpr wchar_t kFeature[] = L"Acad:Text";
constexpr wchar_t kShapeExtension[] = L".shx";
// A name whose fourth character from the end is "." has an extension.
constexpr unsigned kExtensionLength = 4;

// The style bits the record's flags take from the style's flag word.
constexpr unsigned kShapeAndVertical = QVGiTextStyle::kShape | QVGiTextStyle::kVertical;
constexpr unsigned kRecordFlagsMask = 0xFA;
constexpr unsigned kBackwardFlag = 2;
constexpr unsigned kUpsideDownFlag = 4;

// Bits of the TrueType descriptor the font setter leaves alone.
constexpr unsigned kKeptDescriptorBits = 0xFCFF0000u;
constexpr unsigned kBoldShift = 25;
constexpr unsigned kItalicShift = 24;
constexpr unsigned kCharsetShift = 8;

constexpr int kAppCode = 1001;
constexpr int kTypefaceCode = 1000;
constexpr int kDescriptorCode = 1071;

QVDB::String withShapeExtension(const QVDB::String& name) {
  const unsigned length = name.length();
  if (name.isEmpty() || (length >= kExtensionLength && name[length - kExtensionLength] == L'.'))
    return name;
  return name + QVDB::String(kShapeExtension);
}

}  // namespace

// --- the font file dependency

QVDbTextStyleFileDependency::QVDbTextStyleFileDependency() : QVDbFileDependency(QVDB::String(kFeature)) {}

QVDB::String QVDbTextStyleFileDependency::getFontName(const QVGiTextStyle& style, QVDbDatabase*) {
  if (!style.typeface().isEmpty())
    return style.fileName();
  return withShapeExtension(style.fileName());
}

QVDB::String QVDbTextStyleFileDependency::getBigFontName(const QVGiTextStyle& style) {
  return withShapeExtension(style.bigFontFileName());
}

// --- the record

QVDbTextStyleTableRecordImpl::QVDbTextStyleTableRecordImpl() = default;

QVDbTextStyleTableRecordImpl::~QVDbTextStyleTableRecordImpl() = default;

QVDbTextStyleTableRecordImpl* QVDbTextStyleTableRecordImpl::getImpl(const QVDbTextStyleTableRecord* record) {
  return static_cast<QVDbTextStyleTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbTextStyleTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

QVDB::String QVDbTextStyleTableRecordImpl::getDxfName() const { return isShape() ? QVDB::String() : getName(); }

std::uint8_t QVDbTextStyleTableRecordImpl::flags() const {
  return static_cast<std::uint8_t>((QVGiTextStyle::flags() & kShapeAndVertical) |
                                   QVDbSymbolTableRecordImpl::flags());
}

void QVDbTextStyleTableRecordImpl::setFlags(unsigned short flags) {
  setVertical((flags & QVGiTextStyle::kVertical) != 0);
  setShape((flags & QVGiTextStyle::kShape) != 0);
  QVDbSymbolTableRecordImpl::setFlags(static_cast<unsigned short>(flags & kRecordFlagsMask));
}

std::uint8_t QVDbTextStyleTableRecordImpl::generationFlags() const {
  return static_cast<std::uint8_t>((isBackward() ? kBackwardFlag : 0) | (isUpsideDown() ? kUpsideDownFlag : 0));
}

void QVDbTextStyleTableRecordImpl::setGenerationFlags(unsigned flags) {
  setBackward((flags & kBackwardFlag) != 0);
  setUpsideDown((flags & kUpsideDownFlag) != 0);
}

QVDB::ErrorStatus QVDbTextStyleTableRecordImpl::setFont(const QVDB::String& typeface, bool bold, bool italic,
                                                        int charset, int pitchAndFamily) {
  QVTtfDescriptor& descriptor = ttfDescriptor();
  descriptor.flags = (descriptor.flags & kKeptDescriptorBits) | (bold ? 1u << kBoldShift : 0u) |
                     (italic ? 1u << kItalicShift : 0u) | ((static_cast<unsigned>(charset) & 0xFF) << kCharsetShift) |
                     (static_cast<unsigned>(pitchAndFamily) & 0xFF);
  descriptor.typeface = typeface;
  setPreLoaded(false);
  setTTFXData();
  return QVDB::eOk;
}

void QVDbTextStyleTableRecordImpl::setTTFXData() {
  const QVTtfDescriptor& descriptor = ttfDescriptor();
  const QVDB::String app = QVSymbolUtilities::regAppAcadName();
  const ResBufChain chain(ResBufHelper::newString(kAppCode, app));
  if (descriptor.typeface.isEmpty() && descriptor.flags == 0) {
    if (ResBufChain(xData(app.c_str())))
      setXData(chain.get());
    return;
  }
  chain->next = newRb(kTypefaceCode);
  ResBufHelper::setString(chain->next, descriptor.typeface);
  chain->next->next = newRb(kDescriptorCode);
  ResBufHelper::setInt32(chain->next->next, static_cast<int>(descriptor.flags));
  setXData(chain.get());
}

void QVDbTextStyleTableRecordImpl::setTtfParams(resbuf* chain) {
  const ResBufChain held(chain);
  QVTtfDescriptor& descriptor = ttfDescriptor();
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    if (rb->restype == kDescriptorCode) {
      descriptor.flags = static_cast<unsigned>(ResBufHelper::getInt32(rb));
    } else if (rb->restype == kTypefaceCode) {
      if (const QVDB::String* typeface = ResBufHelper::getString(rb))
        descriptor.typeface = *typeface;
    }
  }
}

void QVDbTextStyleTableRecordImpl::setDefaultVar(QVDbTextStyleTableRecord* style,
                                                 QVDB::MeasurementValue measurement) {
  QVDbTextStyleTableRecordImpl* impl = getImpl(style);
  impl->setTextSize(0.0);
  impl->setObliquingAngle(0.0);
  impl->setXScale(1.0);
  impl->setBackward(false);
  impl->setUpsideDown(false);
  impl->m_priorSize = measurement == QVDB::kMetric ? kMetricPriorSize : kDefaultPriorSize;
}

void QVDbTextStyleTableRecordImpl::preload() {
  QVDbDatabase* db = database();
  if (db == nullptr || isPreLoaded())
    return;
  loadStyleRec(db);
  setCodePage(db->getDWGCODEPAGE());
}

// --- DWG

QVDB::ErrorStatus QVDbTextStyleTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  setShape(filer->ReadBool());
  setVertical(filer->ReadBool());
  setTextSize(filer->ReadDouble());
  setXScale(filer->ReadDouble());
  setObliquingAngle(filer->ReadDouble());
  setGenerationFlags(filer->ReadUInt8());
  m_priorSize = filer->ReadDouble();
  setFileName(filer->ReadString());
  QVGiTextStyle::setBigFontFileName(filer->ReadString());
  // An image holds the TrueType description as other filers do: a file's
  // record leaves it to the extended data, which the read takes it from.
  if (filer->filerType() != QVDB::kFileFiler || filer->isMemoryImage()) {
    ttfDescriptor().flags = static_cast<unsigned>(filer->ReadInt32());
    ttfDescriptor().typeface = filer->ReadString();
    return QVDB::eOk;
  }
  // Files keep the TrueType description in the "ACAD" extended data.
  setTtfParams(xData(QVSymbolUtilities::regAppAcadName().c_str()));
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  m_fontDependency.setFileName(QVDbTextStyleFileDependency::getFontName(*this, db), db, true);
  m_bigFontDependency.setFileName(QVDbTextStyleFileDependency::getBigFontName(*this), db, true);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteBool(isShape());
  filer->WriteBool(isVertical());
  filer->WriteDouble(textSize());
  filer->WriteDouble(xScale());
  filer->WriteDouble(obliquingAngle());
  filer->WriteUInt8(generationFlags());
  filer->WriteDouble(m_priorSize);
  filer->WriteString(fileName());
  filer->WriteString(bigFontFileName());
  if (filer->filerType() != QVDB::kFileFiler || filer->isMemoryImage()) {
    filer->WriteInt32(static_cast<int>(ttfDescriptor().flags));
    filer->WriteString(typeface());
  }
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbTextStyleTableRecordImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  setTtfParams(xData(QVSymbolUtilities::regAppAcadName().c_str()));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        setNameFromFile(filer->ReadString());
        break;
      case 3:
        setFileName(filer->ReadString());
        break;
      case 4:
        QVGiTextStyle::setBigFontFileName(filer->ReadString());
        break;
      case 40:
        setTextSize(filer->ReadDouble());
        break;
      case 41:
        setXScale(filer->ReadDouble());
        break;
      case 42:
        m_priorSize = filer->ReadDouble();
        break;
      case 50:
        setObliquingAngle(filer->ReadAngle());
        break;
      case 70:
        setFlags(static_cast<unsigned short>(filer->ReadInt16()));
        break;
      case 71:
        setGenerationFlags(static_cast<unsigned short>(filer->ReadInt16()));
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteDouble(40, textSize());
  filer->WriteDouble(41, xScale());
  filer->WriteAngle(50, obliquingAngle());
  filer->WriteInt16(71, generationFlags());
  filer->WriteDouble(42, m_priorSize);
  filer->WriteString(3, fileName());
  filer->WriteString(4, bigFontFileName());
  return QVDB::eOk;
}

// --- XML

void QVDbTextStyleTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbTextStyleTableRecord::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  std::uint16_t recordFlags = flags();
  filer.WriteUInt16(recordFlags, L"Flags", -1, false);
  double size = textSize();
  filer.WriteDouble(size, L"TextSize", -1, false);
  double scale = xScale();
  filer.WriteDouble(scale, L"XScale", -1, false);
  double oblique = obliquingAngle();
  filer.WriteDouble(oblique, L"ObliquingAngle", -1, false);
  std::uint16_t generation = generationFlags();
  filer.WriteUInt16(generation, L"GenerationFlags", -1, false);
  filer.WriteDouble(m_priorSize, L"PriorSize", -1, false);
  filer.WriteString(std::wstring(fileName().c_str()), L"FileName", -1, false);
  filer.WriteString(std::wstring(bigFontFileName().c_str()), L"BigFontFileName", -1, false);
  filer.WriteUInt32(ttfDescriptor().flags, L"TtfFlags", -1, false);
  filer.WriteString(std::wstring(typeface().c_str()), L"TypeFace", -1, false);
}
