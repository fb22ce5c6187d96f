/*
 * Keeps a text style and brings scale, slant and tracking into range as they are set, so readers
 * get usable values without checking again. Changing a font name marks the style as not loaded,
 * and loadStyleRec sets that mark again. Values out of range are replaced silently, so a getter
 * may return something other than what was passed in.
 */
#include <QV/Gi/GiTextStyle.h>

#include <QV/Base/Hooks.h>

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Steeper slants than 85 degrees either way are not drawable.
constexpr double kMaxOblique = 1.4835298641951802;
// Two pi minus 85 degrees, which is 275 degrees: a backward slant is stored as a large positive
// angle.
constexpr double kMinBackOblique = 4.799655442984406;
constexpr double kMinTracking = 0.75;
constexpr double kMaxTracking = 4.0;

}  // namespace

QVGiTextStyle::QVGiTextStyle() = default;
QVGiTextStyle::QVGiTextStyle(const QVGiTextStyle& other) = default;
QVGiTextStyle& QVGiTextStyle::operator=(const QVGiTextStyle& other) = default;
QVGiTextStyle::~QVGiTextStyle() = default;

// Each value goes through its setter, so the same limits apply here as in single calls.
void QVGiTextStyle::set(const QVDB::String& fontName, const QVDB::String& bigFontName, double textSize,
                        double xScale, double obliquingAngle, double trackingPercent, bool isBackward,
                        bool isUpsideDown, bool isVertical, bool isOverlined, bool isUnderlined) {
  setFileName(fontName);
  setBigFontFileName(bigFontName);
  setTextSize(textSize);
  setXScale(xScale);
  setObliquingAngle(obliquingAngle);
  setTrackingPercent(trackingPercent);
  setUpsideDown(isUpsideDown);
  setVertical(isVertical);
  setUnderlined(isUnderlined);
  setOverlined(isOverlined);
  setBackward(isBackward);
}

void QVGiTextStyle::setFileName(const QVDB::String& fileName) {
  m_descriptor.fileName = fileName;
  // Drops the flags that described the previous font, so they don't carry over to the new file.
  m_descriptor.flags = 0;
  setFlag(kShxFont, true);
  setFlag(kPreLoaded, false);
}

void QVGiTextStyle::setBigFontFileName(const QVDB::String& fileName) {
  m_bigFontFileName = fileName;
  setFlag(kShxFont, true);
  setFlag(kPreLoaded, false);
}

// Zero, negative and NaN scales become 1.0, since the test asks for a scale above zero.
void QVGiTextStyle::setXScale(double scale) { m_xScale = scale > 0.0 ? scale : 1.0; }

void QVGiTextStyle::setObliquingAngle(double angle) {
  // fmod keeps the sign of its input, so a negative remainder needs one more turn. An angle of
  // -0.1 becomes about 6.183.
  double reduced = std::fmod(angle, kTwoPi);
  if (reduced < 0.0)
    reduced += kTwoPi;
  // Allows slants near 0 from either side and turns the rest into upright text: 1.0 and 6.183 are
  // kept, while 2.0 becomes 0.0.
  m_obliquingAngle = (reduced <= kMaxOblique || reduced >= kMinBackOblique) ? reduced : 0.0;
}

// Clamps instead of resetting: 0.5 becomes 0.75 and 5.0 becomes 4.0. The value is a factor, so 100
// also ends up as 4.0.
void QVGiTextStyle::setTrackingPercent(double percent) {
  if (percent < kMinTracking)
    percent = kMinTracking;
  else if (percent > kMaxTracking)
    percent = kMaxTracking;
  m_trackingPercent = percent;
}

void QVGiTextStyle::loadStyleRec(QVRxObject*) const {
  if (!isPreLoaded())
    setPreLoaded(true);
}

void QVGiTextStyle::setFont(const QVDB::String&, bool, bool, int, int) { QV_NOT_IMPLEMENTED("setFont"); }

void QVGiTextStyle::font(QVDB::String& typeface, bool& bold, bool& italic, int& charset,
                         int& pitchAndFamily) const {
  // The file name stands in just when the descriptor has no typeface.
  typeface = m_descriptor.typeface.isEmpty() ? m_descriptor.fileName : m_descriptor.typeface;
  bold = m_descriptor.isBold();
  italic = m_descriptor.isItalic();
  charset = m_descriptor.charset();
  pitchAndFamily = m_descriptor.pitchAndFamily();
}

// Doubles are compared exactly, with no tolerance, but after the setters' adjustments: slants set
// as 2.0 and 0.0 are both stored as 0.0 and match. The flags take part too, so styles with the
// same fonts and sizes can still differ.
bool QVGiTextStyle::operator==(const QVGiTextStyle& other) const {
  return m_descriptor == other.m_descriptor && m_font == other.m_font && m_bigFont == other.m_bigFont &&
         m_extraName1 == other.m_extraName1 && m_extraName2 == other.m_extraName2 &&
         m_bigFontFileName == other.m_bigFontFileName && m_textSize == other.m_textSize &&
         m_xScale == other.m_xScale && m_obliquingAngle == other.m_obliquingAngle &&
         m_trackingPercent == other.m_trackingPercent && m_flags == other.m_flags &&
         m_codePage == other.m_codePage && m_styleName == other.m_styleName &&
         m_intercharSpacing == other.m_intercharSpacing;
}
