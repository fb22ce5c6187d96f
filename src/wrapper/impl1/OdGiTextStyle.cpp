/*
 * Wraps an engine text style and fills it from text style records. The wrapper's accessors work
 * straight on the style held in m_style. Both giFromDbTextStyle overloads end in fillFrom, which
 * lets the engine overwrite that same style, so values set earlier may be replaced. They differ on
 * bad input: a null record wrapper is an error, while an id that cannot be opened leaves the style
 * as it was.
 */
#include <QV/Wrapper/OdGiTextStyle.h>

#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>

#include "FacadeBoundary.h"

OdGiTextStyle::OdGiTextStyle() : m_style(std::make_shared<QVGiTextStyle>()) {}

// Copies the engine style, so later setters here do not alter the caller's object.
OdGiTextStyle::OdGiTextStyle(const QVGiTextStyle& engine) : m_style(std::make_shared<QVGiTextStyle>(engine)) {}

void OdGiTextStyle::setTextSize(double size) { m_style->setTextSize(size); }
void OdGiTextStyle::setXScale(double scale) { m_style->setXScale(scale); }
void OdGiTextStyle::setObliquingAngle(double angle) { m_style->setObliquingAngle(angle); }
void OdGiTextStyle::setBackward(bool backward) { m_style->setBackward(backward); }
void OdGiTextStyle::setUpsideDown(bool upsideDown) { m_style->setUpsideDown(upsideDown); }
double OdGiTextStyle::textSize() const { return m_style->textSize(); }
double OdGiTextStyle::xScale() const { return m_style->xScale(); }
double OdGiTextStyle::obliquingAngle() const { return m_style->obliquingAngle(); }
bool OdGiTextStyle::isBackward() const { return m_style->isBackward(); }
bool OdGiTextStyle::isUpsideDown() const { return m_style->isUpsideDown(); }

void OdGiTextStyle::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const {
  QVDB::String face;
  // charset and pitchAndFamily are already plain integers in this engine call, so no packing is
  // needed as in the record's font method.
  m_style->font(face, bold, italic, charset, pitchAndFamily);
  typeface = OdString(face);
}

QVTtfDescriptor OdGiTextStyle::ttfdescriptor() const { return m_style->ttfDescriptor(); }

namespace {

// The engine would make a default style of a missing record; the caller's
// style is kept instead.
void fillFrom(const QVDbTextStyleTableRecord* record, OdGiTextStyle& style) {
  if (record == nullptr)
    return;
  facade::engineCall([&] { giFromDbTextStyle(record, *style.engineStyle()); });
}

}  // namespace

void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style) {
  if (record == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  // An engine object of another type casts to null, and fillFrom then leaves the style unchanged.
  fillFrom(dynamic_cast<const QVDbTextStyleTableRecord*>(record->engineObject()), style);
}

void giFromDbTextStyle(OdDbObjectId id, OdGiTextStyle& style) {
  QVRxObject* object = nullptr;
  try {
    object = static_cast<QVDbObjectId>(id).openObject(QVDB::kForRead, true);
  } catch (const std::exception&) {
    return;
  }
  fillFrom(dynamic_cast<const QVDbTextStyleTableRecord*>(object), style);
}
