// QVGiTextStyle: the text style that text drawing works with. The text style
// record of the drawing derives its implementation from it, so the order of
// the members is part of the interface.
#pragma once

#include <QV/Base/CodePageId.h>
#include <QV/Base/String.h>
#include <QV/Gi/TtfDescriptor.h>

class QVFont;
class QVRxObject;

class QVGiTextStyle {
 public:
  enum Flags : unsigned short {
    kShape = 0x001,
    kUpsideDown = 0x002,
    kVertical = 0x004,
    kUnderlined = 0x008,
    kOverlined = 0x010,
    kShxFont = 0x020,
    kPreLoaded = 0x040,
    kBackward = 0x080,
    kShapeLoaded = 0x100,
    kStriked = 0x200,
  };

  QVGiTextStyle();
  QVGiTextStyle(const QVGiTextStyle& other);
  QVGiTextStyle& operator=(const QVGiTextStyle& other);
  virtual ~QVGiTextStyle();

  void set(const QVDB::String& fontName, const QVDB::String& bigFontName, double textSize, double xScale,
           double obliquingAngle, double trackingPercent, bool isBackward, bool isUpsideDown, bool isVertical,
           bool isOverlined, bool isUnderlined);

  // Clears the descriptor flags, marks an SHX font not yet loaded; the typeface stays.
  void setFileName(const QVDB::String& fileName);
  void setBigFontFileName(const QVDB::String& fileName);
  void setTextSize(double size) { m_textSize = size; }
  void setEmHeight(double height) { m_emHeight = height; }
  void setIntercharSpacing(double spacing) { m_intercharSpacing = spacing; }
  // Values of 0 and below give 1.0.
  void setXScale(double scale);
  // As a file holds it, without that rule.
  void setStoredXScale(double scale) { m_xScale = scale; }
  // Angles between 85 and 275 degrees give 0.
  void setObliquingAngle(double angle);
  // Clamped to 0.75 .. 4.0.
  void setTrackingPercent(double percent);
  void setBackward(bool on) { setFlag(kBackward, on); }
  void setUpsideDown(bool on) { setFlag(kUpsideDown, on); }
  void setVertical(bool on) { setFlag(kVertical, on); }
  void setOverlined(bool on) { setFlag(kOverlined, on); }
  void setUnderlined(bool on) { setFlag(kUnderlined, on); }
  void setStriked(bool on) { setFlag(kStriked, on); }
  void setShapeLoaded(bool on) { setFlag(kShapeLoaded, on); }
  void setShape(bool on) { setFlag(kShape, on); }
  // The loading state may change on a constant style.
  void setShxFont(bool on) const { setFlag(kShxFont, on); }
  void setPreLoaded(bool on) const { setFlag(kPreLoaded, on); }
  // Marks the style preloaded; the fonts are found by the font engine.
  void loadStyleRec(QVRxObject* database) const;

  void setFont(QVFont* font) { m_font = font; }
  void setBigFont(QVFont* font) { m_bigFont = font; }
  // Not implemented: the text style record fills the descriptor itself.
  void setFont(const QVDB::String& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  // The typeface, or the font file name without one.
  void font(QVDB::String& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

  void setCodePage(QVDB::code_page_id codePage) { m_codePage = codePage; }
  void setStyleName(const QVDB::String& name) { m_styleName = name; }

  QVTtfDescriptor& ttfDescriptor() { return m_descriptor; }
  const QVTtfDescriptor& ttfDescriptor() const { return m_descriptor; }
  const QVDB::String& fileName() const { return m_descriptor.fileName; }
  const QVDB::String& typeface() const { return m_descriptor.typeface; }
  const QVDB::String& bigFontFileName() const { return m_bigFontFileName; }
  QVFont* getFont() const { return m_font; }
  QVFont* getBigFont() const { return m_bigFont; }
  double textSize() const { return m_textSize; }
  double emHeight() const { return m_emHeight; }
  double xScale() const { return m_xScale; }
  double obliquingAngle() const { return m_obliquingAngle; }
  double trackingPercent() const { return m_trackingPercent; }
  double getIntercharSpacing() const { return m_intercharSpacing; }
  unsigned short flags() const { return m_flags; }
  QVDB::code_page_id codePage() const { return m_codePage; }
  const QVDB::String& styleName() const { return m_styleName; }
  bool isShape() const { return hasFlag(kShape); }
  bool isUpsideDown() const { return hasFlag(kUpsideDown); }
  bool isVertical() const { return hasFlag(kVertical); }
  bool isUnderlined() const { return hasFlag(kUnderlined); }
  bool isOverlined() const { return hasFlag(kOverlined); }
  bool isShxFont() const { return hasFlag(kShxFont); }
  bool isPreLoaded() const { return hasFlag(kPreLoaded); }
  bool isBackward() const { return hasFlag(kBackward); }
  bool isShapeLoaded() const { return hasFlag(kShapeLoaded); }
  bool isStriked() const { return hasFlag(kStriked); }

  // Every member but the em height; fonts by address.
  bool operator==(const QVGiTextStyle& other) const;
  bool operator!=(const QVGiTextStyle& other) const { return !(*this == other); }

 private:
  bool hasFlag(unsigned short bit) const { return (m_flags & bit) != 0; }
  void setFlag(unsigned short bit, bool on) const {
    m_flags = static_cast<unsigned short>(on ? (m_flags | bit) : (m_flags & ~bit));
  }

  QVTtfDescriptor m_descriptor;
  QVFont* m_font = nullptr;
  QVFont* m_bigFont = nullptr;
  QVDB::String m_extraName1;
  QVDB::String m_extraName2;
  QVDB::String m_bigFontFileName;
  double m_textSize = 0.2;
  double m_emHeight = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_trackingPercent = 1.0;
  mutable unsigned short m_flags = 0;
  QVDB::code_page_id m_codePage = static_cast<QVDB::code_page_id>(0);
  QVDB::String m_styleName;
  double m_intercharSpacing = 0.0;
};
