// QVDbSectionViewStyle ("AcDbSectionViewStyle", DXF name
// "ACDBSECTIONVIEWSTYLE"): how the section views of a model-documentation
// drawing look. The engine holds, defaults and files the values; it draws
// no section view from them. A drawing keeps these styles in the
// dictionary "ACAD_SECTIONVIEWSTYLE".
#pragma once

#include <QV/Db/DbModelDocViewStyle.h>

class QVDbSectionViewStyle : public QVDbModelDocViewStyle {
 public:
  // Names of the bits of the flags word; which bit carries which is the
  // engine's choice, the files only keep the word.
  enum BitFlags : int {
    kShowAllBendIndentifiers = 1,
    kUseContinuousLabeling = 2,
    kShowDirectionArrows = 4,
    kShowEndAndBendLines = 8,
    kShowCuttingPlaneLines = 16,
    kShowViewLabel = 32,
    kShowHatching = 64,
  };

  // The imperial values, null ids, no label template and no hatch angles.
  QVDbSectionViewStyle();
  explicit QVDbSectionViewStyle(QVDbObjectImpl* impl);
  ~QVDbSectionViewStyle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // A style already in a database keeps its place and name: its own id.
  // Otherwise it is filed in "ACAD_SECTIONVIEWSTYLE", made when missing.
  // invalid_argument for an empty name.
  QVDbObjectId postViewStyleToDb(QVDbDatabase* db, const QVDB::String& name) override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
