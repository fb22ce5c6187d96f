#include <QV/Db/DbTextStyleTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>

#include "SymbolTables/DbTextStyleTableRecordImpl.h"

#include <cwchar>

namespace {

constexpr unsigned short kDwgType = 53;
constexpr wchar_t kClassName[] = L"AcDbTextStyleTableRecord";
constexpr wchar_t kDxfName[] = L"STYLE";

// Bits of the TrueType descriptor.
constexpr unsigned kBoldBit = 1u << 25;
constexpr unsigned kItalicBit = 1u << 24;
constexpr unsigned kCharsetShift = 8;
constexpr unsigned kPitchMask = 0x03;
constexpr unsigned kFamilyMask = 0xF0;

QVDbTextStyleTableRecordImpl* impl(const QVDbTextStyleTableRecord* record) {
  return QVDbTextStyleTableRecordImpl::getImpl(record);
}

wchar_t* newCopy(const QVDB::String& text) {
  auto* copy = new wchar_t[text.length() + 1];
  std::wmemcpy(copy, text.c_str(), text.length() + 1);
  return copy;
}

}  // namespace

QVDbTextStyleTableRecord::QVDbTextStyleTableRecord() : QVDbSymbolTableRecord(new QVDbTextStyleTableRecordImpl) {}

QVDbTextStyleTableRecord::~QVDbTextStyleTableRecord() = default;

QVRxObject* QVDbTextStyleTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTextStyleTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbTextStyleTableRecord::isA() const { return desc(); }

bool QVDbTextStyleTableRecord::isShapeFile() const { return impl(this)->isShape(); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  impl(this)->setShape(shapeFile);
  return QVDB::eOk;
}

bool QVDbTextStyleTableRecord::isVertical() const { return impl(this)->isVertical(); }

void QVDbTextStyleTableRecord::setIsVertical(bool vertical) { impl(this)->setVertical(vertical); }

double QVDbTextStyleTableRecord::textSize() const { return impl(this)->textSize(); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::setTextSize(double size) {
  impl(this)->setTextSize(size);
  return QVDB::eOk;
}

double QVDbTextStyleTableRecord::xScale() const { return impl(this)->xScale(); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::setXScale(double scale) {
  impl(this)->setXScale(scale);
  return QVDB::eOk;
}

double QVDbTextStyleTableRecord::obliquingAngle() const { return impl(this)->obliquingAngle(); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::setObliquingAngle(double angle) {
  impl(this)->setObliquingAngle(angle);
  return QVDB::eOk;
}

double QVDbTextStyleTableRecord::priorSize() const { return impl(this)->priorSize(); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::setPriorSize(double size) {
  // Also a NaN is no size.
  if (!(size > 0.0))
    return QVDB::eInvalidInput;
  impl(this)->setPriorSize(size);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecord::fileName(QVDB::String& name) const {
  name = impl(this)->fileName();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecord::fileName(wchar_t*& name) const {
  name = newCopy(impl(this)->fileName());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecord::setFileName(const wchar_t* name) {
  impl(this)->setFileName(QVDB::String(name ? name : L""));
  return QVDB::eOk;
}

QVDB::String QVDbTextStyleTableRecord::bigFontFileName() const { return impl(this)->bigFontFileName(); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::bigFontFileName(QVDB::String& name) const {
  name = impl(this)->bigFontFileName();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecord::bigFontFileName(wchar_t*& name) const {
  name = newCopy(impl(this)->bigFontFileName());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecord::font(QVDB::String& typeface, bool& bold, bool& italic, Charset& charset,
                                                 FontUtils::FontPitch& pitch,
                                                 FontUtils::FontFamily& family) const {
  const QVTtfDescriptor& descriptor = impl(this)->ttfDescriptor();
  typeface = descriptor.typeface;
  bold = (descriptor.flags & kBoldBit) != 0;
  italic = (descriptor.flags & kItalicBit) != 0;
  charset = static_cast<Charset>((descriptor.flags >> kCharsetShift) & 0xFF);
  pitch = static_cast<FontUtils::FontPitch>(descriptor.flags & kPitchMask);
  family = static_cast<FontUtils::FontFamily>(descriptor.flags & kFamilyMask);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextStyleTableRecord::setFont(const wchar_t* typeface, bool bold, bool italic, Charset charset,
                                                    FontUtils::FontPitch pitch, FontUtils::FontFamily family,
                                                    bool allowMissingFont) {
  if (!allowMissingFont)
    return QVDB::eNotImplementedYet;
  return impl(this)->setFont(QVDB::String(typeface ? typeface : L""), bold, italic, charset,
                             static_cast<int>(pitch) | static_cast<int>(family));
}

unsigned char QVDbTextStyleTableRecord::flagBits() const { QV_NOT_IMPLEMENTED("flagBits"); }

void QVDbTextStyleTableRecord::setFlagBits(unsigned char) { QV_NOT_IMPLEMENTED("setFlagBits"); }

QVDB::ErrorStatus QVDbTextStyleTableRecord::setBigFontFileName(const wchar_t*) {
  QV_NOT_IMPLEMENTED("setBigFontFileName");
}

QVRxClass* QVDbTextStyleTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbTextStyleTableRecord::pseudoConstructor() { return new QVDbTextStyleTableRecord; }

void QVDbTextStyleTableRecord::rxInit() {
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbTextStyleTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbTextStyleTableRecord::rxUninit() { uninitEntry(kDwgType); }

// --- the drawing style

void giFromDbTextStyle(const QVDbTextStyleTableRecord* style, QVGiTextStyle& target) {
  if (style == nullptr) {
    target.loadStyleRec(nullptr);
    return;
  }
  QVDbTextStyleTableRecordImpl* source = impl(style);
  source->preload();
  target = static_cast<const QVGiTextStyle&>(*source);
  target.setStyleName(style->getName());
}

void giFromDbTextStyle(QVDbObjectId styleId, QVGiTextStyle& target) {
  if (auto* style = dynamic_cast<QVDbTextStyleTableRecord*>(styleId.openObject(QVDB::kForRead, true)))
    giFromDbTextStyle(style, target);
}

QVGiTextStyle giTextStyleFromDb(const QVDbTextStyleTableRecord* style) {
  QVGiTextStyle result;
  giFromDbTextStyle(style, result);
  return result;
}

QVGiTextStyle giTextStyleFromDb(const QVDbObjectId& styleId) {
  if (auto* style = dynamic_cast<QVDbTextStyleTableRecord*>(styleId.openObject(QVDB::kForRead, true)))
    return giTextStyleFromDb(style);
  return QVGiTextStyle();
}
