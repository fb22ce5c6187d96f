/*
 * Turns each trait set on it into one line of text appended to m_lines, in call order, so a
 * drawing's trait calls can be compared as strings. Repeated settings add further lines and
 * replace nothing. Object ids go through handleText.
 */
#include "support/RecordingTraits.h"

#include <cstdio>
#include <sstream>

namespace qvtest {

// Hexadecimal without padding, so handle 26 gives 1A.
std::string handleText(const QVDbObjectId& id) {
  if (id.isNull())
    return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

void RecordingTraits::setTrueColor(const QVCmEntityColor& color) {
  char text[32];
  // Padded to eight digits, so leading zeros stay visible.
  std::snprintf(text, sizeof text, "trueColor %08X", color.getRGBM());
  m_lines.push_back(text);
}

void RecordingTraits::setLayer(QVDbObjectId layer) { m_lines.push_back("layer " + handleText(layer)); }

void RecordingTraits::setLineType(QVDbObjectId linetype) { m_lines.push_back("lineType " + handleText(linetype)); }

void RecordingTraits::setLineWeight(QVDB::LineWeight weight) {
  m_lines.push_back("lineWeight " + std::to_string(static_cast<int>(weight)));
}

void RecordingTraits::setLineTypeScale(double scale) {
  std::ostringstream line;
  // The stream's default format keeps six significant digits: 0.123456789 is recorded as 0.123457,
  // so closer differences do not show.
  line << "lineTypeScale " << scale;
  m_lines.push_back(line.str());
}

void RecordingTraits::setThickness(double thickness) {
  std::ostringstream line;
  line << "thickness " << thickness;
  m_lines.push_back(line.str());
}

void RecordingTraits::setTransparency(const QVCmTransparency& transparency) {
  char text[32];
  std::snprintf(text, sizeof text, "transparency %X", transparency.value());
  m_lines.push_back(text);
}

void RecordingTraits::setPlotStyleName(QVDB::PlotStyleNameType type, const QVDbObjectId& id) {
  m_lines.push_back("plotStyleName " + std::to_string(static_cast<int>(type)) + " " + handleText(id));
}

}  // namespace qvtest
