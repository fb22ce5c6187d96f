/*
 * Exposes an engine text style record through plain values. Getters for sizes, scale and angle
 * read the engine directly, while the setters and the font and file name calls go through
 * engineCall and return no status. The pitch and family of a font travel as one packed integer on
 * the wrapper side and as two enums on the engine side; font packs them and setFont splits them
 * with the same two masks.
 */
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>

#include <QV/Db/DbTextStyleTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTextStyleTableRecord, QVDbTextStyleTableRecord)

namespace {

QVDbTextStyleTableRecord* engineOf(const OdDbTextStyleTableRecord* record) {
  return facade::engineAs<QVDbTextStyleTableRecord>(record->engineObject());
}

// The pitch in the low two bits, the family in bits 4 to 7, as the record
// keeps them.
constexpr int kPitchBits = 0x03;
// The family enum values already sit in the high bits, so they are masked and never shifted.
constexpr int kFamilyBits = 0xF0;

}  // namespace

OdString OdDbTextStyleTableRecord::fileName() const {
  QVDB::String name;
  // The status is not passed on; if the engine writes nothing, the caller gets the string as it
  // was constructed.
  facade::engineCall([&] { return engineOf(this)->fileName(name); });
  return OdString(name);
}

void OdDbTextStyleTableRecord::setFileName(const OdString& name) {
  facade::engineCall([&] { return engineOf(this)->setFileName(name.c_str()); });
}

double OdDbTextStyleTableRecord::textSize() const { return engineOf(this)->textSize(); }
double OdDbTextStyleTableRecord::priorSize() const { return engineOf(this)->priorSize(); }
double OdDbTextStyleTableRecord::xScale() const { return engineOf(this)->xScale(); }
double OdDbTextStyleTableRecord::obliquingAngle() const { return engineOf(this)->obliquingAngle(); }
bool OdDbTextStyleTableRecord::isShapeFile() const { return engineOf(this)->isShapeFile(); }

void OdDbTextStyleTableRecord::setTextSize(double size) {
  facade::engineCall([&] { return engineOf(this)->setTextSize(size); });
}
void OdDbTextStyleTableRecord::setPriorSize(double size) {
  facade::engineCall([&] { return engineOf(this)->setPriorSize(size); });
}
void OdDbTextStyleTableRecord::setXScale(double scale) {
  facade::engineCall([&] { return engineOf(this)->setXScale(scale); });
}
void OdDbTextStyleTableRecord::setObliquingAngle(double angle) {
  facade::engineCall([&] { return engineOf(this)->setObliquingAngle(angle); });
}
void OdDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  facade::engineCall([&] { return engineOf(this)->setIsShapeFile(shapeFile); });
}

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const {
  QVDB::String face;
  // The locals start with defaults, so charset and pitchAndFamily have defined values even when
  // the engine leaves them alone. bold and italic have no such default, since the caller's
  // variables go to the engine directly.
  Charset set = kAnsiCharset;
  FontUtils::FontPitch pitch = FontUtils::kDefault;
  FontUtils::FontFamily family = FontUtils::kDoNotCare;
  facade::engineCall([&] { return engineOf(this)->font(face, bold, italic, set, pitch, family); });
  typeface = OdString(face);
  charset = set;
  // A pitch of 2 and a family of 0x20 pack into 0x22.
  pitchAndFamily = (pitch & kPitchBits) | (family & kFamilyBits);
}

// Applied, whether or not the font file can be found: a style made for a
// TrueType font keeps it.
void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily) {
  // Undoes the packing in font: 0x22 splits into pitch 2 and family 0x20. Bits 2 and 3 belong to
  // neither mask and are dropped, so 0x2E gives the same pair.
  const auto pitch = static_cast<FontUtils::FontPitch>(pitchAndFamily & kPitchBits);
  const auto family = static_cast<FontUtils::FontFamily>(pitchAndFamily & kFamilyBits);
  facade::engineCall([&] {
    return engineOf(this)->setFont(typeface.c_str(), bold, italic, static_cast<Charset>(charset), pitch, family, true);
  });
}
