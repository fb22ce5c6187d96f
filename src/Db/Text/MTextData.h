// The data of a multi-line text that its layout, fragments and filing share:
// the geometry and contents (QVMTextRendererData), the background fill
// (QVBackgroundData) and the columns (QVColumnsData).
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

class IQVXmlDBFiler;

class QVMTextRendererData {
 public:
  // The y of a first-line top point no layout has set.
  static constexpr double kUnsetTop = 2.2250738585072014e-308;

  // v as given when it is of unit length within the vector tolerance, the
  // X axis when it has next to no length, else v made unit.
  void setXDirWithCheck(const QVGeVector3d& v);
  void deepCopy(const QVMTextRendererData* source);
  bool isFirstLineTopSet() const { return FirstLineTop.y != kUnsetTop; }
  void clearFirstLineTop() { FirstLineTop.y = kUnsetTop; }

  // Defined width: 0 or less means no wrapping.
  double RefRectWidth = 0.0;
  double RefRectHeight = 0.0;
  // Text height.
  double Height = 0.0;
  double LineSpacingFactor = 1.0;
  // The laid-out size.
  double BoxHeight = 0.0;
  double BoxWidth = 0.0;
  double Descent = 0.0;
  double ContentsChecksum = 0.0;
  QVGePoint3d Location;
  // The top of the first line, set by the layout for top attachments.
  QVGePoint3d FirstLineTop{kUnsetTop, kUnsetTop, 0.0};
  QVGeVector3d XDir{1.0, 0.0, 0.0};
  QVGeVector3d TextNormal{0.0, 0.0, 1.0};
  QVDB::String Contents;
  // Carried through every layout; only the attachment move reads it.
  std::int32_t CountValue = 1;
  std::int16_t LineSpacingStyle = 1;
  std::uint8_t AttachPt = 1;
  std::uint8_t DrawDir = 1;
  std::uint8_t ContentsFromField = 0;
  std::uint8_t Vertical = 0;
};

class QVBackgroundData {
 public:
  enum Flags : std::uint8_t {
    kFillOn = 0x01,
    kUseDrawingBackground = 0x02,
    kTextFrame = 0x10,
  };

  QVBackgroundData();

  void WriteXmlDump(IQVXmlDBFiler& filer) const;

  std::uint8_t BackgroundFlags = 0;
  double BackgroundScaleFactor = 1.5;
  QVCmColor BackgroundColor;
  QVCmTransparency BackgroundTransparency{0u};
};

class QVColumnsData {
 public:
  QVColumnsData() = default;
  QVColumnsData(const QVColumnsData& other) = default;
  QVColumnsData(QVColumnsData&& other) = default;
  QVColumnsData& operator=(const QVColumnsData& other) = default;
  QVColumnsData& operator=(QVColumnsData&& other) = default;
  ~QVColumnsData() = default;

  void WriteXmlDump(IQVXmlDBFiler& filer) const;

  double Gutter = 0.0;
  double ColWidth = 0.0;
  double LastColumnRenderedHeight = 0.0;
  // Manual heights of dynamic columns without auto height.
  QVArray<double> ColHeight;
  QVArray<double> ColActWidth;
  QVArray<double> ColActHeight;
  // The texts older files keep for the second and later columns.
  QVArray<QVDbObjectId> ChildId;
  QVArray<QVDB::String> ChildContent;
  std::int32_t NumColumns = 0;
  std::int32_t ColumnType = 0;
  bool AutoHeight = false;
  bool FlowReversed = false;
};
