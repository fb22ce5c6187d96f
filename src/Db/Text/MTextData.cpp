/*
 * Holds the working parts of the text records: a direction brought to unit length, a copy that
 * ignores null and itself, and XML dumps of the background and the columns. Each dump hands its
 * fields to the caller's filer in a fixed order and leaves the record unchanged.
 */
#include "Text/MTextData.h"

#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeContext.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>

void QVMTextRendererData::setXDirWithCheck(const QVGeVector3d& v) {
  XDir = v;
  const double t = QVGeContext::gTol.equalVector();
  const double squared = v.lengthSqrd();
  // The squared length is tested first to spare the root. A vector that passes either test stays
  // exactly as given, without rounding from a needless division; (0, 5, 0) passes neither and
  // becomes (0, 1, 0).
  if (std::fabs(squared - 1.0) <= t * t)
    return;
  const double length = std::sqrt(squared);
  if (std::fabs(length - 1.0) <= t)
    return;
  if (length < t * t)
    XDir = QVGeVector3d(1.0, 0.0, 0.0);
  else
    XDir = v / length;
}

void QVMTextRendererData::deepCopy(const QVMTextRendererData* source) {
  if (source != nullptr && source != this)
    *this = *source;
}

QVBackgroundData::QVBackgroundData() { BackgroundColor.setColorMethod(QVCmEntityColor::kNone); }

void QVBackgroundData::WriteXmlDump(IQVXmlDBFiler& filer) const {
  std::uint8_t flags = BackgroundFlags;
  filer.WriteUInt8(flags, L"BackgroundFlags", -1, false);
  double factor = BackgroundScaleFactor;
  QVDB::WriteXmlDump(filer, factor, L"BackgroundScaleFactor", -1);
  BackgroundColor.xmlOut(filer, 0, L"BackgroundColor");
  BackgroundTransparency.xmlOut(filer, L"BackgroundTransparency");
}

void QVColumnsData::WriteXmlDump(IQVXmlDBFiler& filer) const {
  filer.WriteComment(L"QvColumnsData");
  // Only the low byte is written.
  std::uint8_t type = static_cast<std::uint8_t>(ColumnType & 0xFF);
  filer.WriteUInt8(type, L"ColumnType", -1, false);
  filer.WriteUInt32(static_cast<std::uint32_t>(NumColumns), L"NumColumns", -1, false);
  bool autoHeight = AutoHeight;
  filer.WriteBool(autoHeight, L"AutoHeight", -1, false);
  bool reversed = FlowReversed;
  filer.WriteBool(reversed, L"FlowReversed", -1, false);
  double value = Gutter;
  QVDB::WriteXmlDump(filer, value, L"Gutter", -1);
  value = ColWidth;
  QVDB::WriteXmlDump(filer, value, L"ColWidth", -1);
  // Each array element is written as its own item under the shared name, in array order; an empty
  // array writes nothing.
  for (double width : ColActWidth)
    QVDB::WriteXmlDump(filer, width, L"ColActWidth", -1);
  for (double height : ColHeight)
    QVDB::WriteXmlDump(filer, height, L"ColHeight", -1);
  for (double height : ColActHeight)
    QVDB::WriteXmlDump(filer, height, L"ColActHeight", -1);
  for (QVDbObjectId id : ChildId)
    QVDB::WriteXmlDump(filer, id, L"ChildId", -1);
  for (QVDB::String content : ChildContent)
    QVDB::WriteXmlDump(filer, content, L"ChildContent", -1);
  value = LastColumnRenderedHeight;
  QVDB::WriteXmlDump(filer, value, L"LastColumnRenderedHeight", -1);
}
