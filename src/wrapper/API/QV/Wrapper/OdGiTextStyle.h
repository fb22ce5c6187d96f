// OdGiTextStyle: the graphics-interface text style under the SDK's name, a
// value holding one engine text style. Copies share that style: a change
// through one shows in all.
#pragma once

#include <QV/Gi/TtfDescriptor.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdString.h>

#include <memory>

class OdDbTextStyleTableRecord;
class QVGiTextStyle;

class OdGiTextStyle {
 public:
  // A new default engine style.
  OdGiTextStyle();
  // A style of its own with the values of the engine's style.
  explicit OdGiTextStyle(const QVGiTextStyle& engine);

  void setTextSize(double size);
  void setXScale(double scale);
  void setObliquingAngle(double angle);
  void setBackward(bool backward);
  void setUpsideDown(bool upsideDown);
  double textSize() const;
  double xScale() const;
  double obliquingAngle() const;
  bool isBackward() const;
  bool isUpsideDown() const;
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  QVTtfDescriptor ttfdescriptor() const;

  QVGiTextStyle* engineStyle() const { return m_style.get(); }

 private:
  // The last copy frees it.
  std::shared_ptr<QVGiTextStyle> m_style;
};

// Fills `style` from the record; a wrapper without an engine record leaves it
// as it is. A null record is refused.
void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style);
// The same for the record the id opens, erased ones included; nothing for an
// id that opens no text style.
void giFromDbTextStyle(OdDbObjectId id, OdGiTextStyle& style);
