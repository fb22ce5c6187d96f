// QVDbSection: a section plane ("AcDbSection", DXF name "SECTIONOBJECT"),
// an entity that marks where a model is cut. The engine keeps it so that
// drawings holding sections load, save and dump without loss; it draws only
// the graphics saved with it, and its editing and query operations are not
// implemented: the readers alone set its state.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbEntityImpl;
class QVGePlane;
class QVGePoint3d;
class QVGePoint3dArray;
class QVGeVector3d;

class QVDbSection : public QVDbEntity {
 public:
  // State 1 (a plane), no vertices, heights 5, indicator colour 9 at
  // transparency 70, no settings.
  QVDbSection();
  explicit QVDbSection(QVDbEntityImpl* impl);
  ~QVDbSection() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  QVDB::ErrorStatus addVertex(int index, const QVGePoint3d& point);
  double bottomPlane() const;
  QVDB::ErrorStatus createJog(const QVGePoint3d& point);
  double elevation() const;
  void enableLiveSection(bool enable);
  QVDB::ErrorStatus getSettings(QVDbObjectId& id) const;
  QVDB::ErrorStatus getVertex(int index, QVGePoint3d& point) const;
  void getVertices(QVGePoint3dArray& points) const;
  bool hasJogs() const;
  int indicatorTransparency() const;
  bool isLiveSectionEnabled() const;
  bool isSlice() const;
  QVGeVector3d normal() const;
  int numVertices() const;
  QVDB::ErrorStatus plane(QVGeVector3d& uAxis, QVGeVector3d& vAxis) const;
  QVDB::ErrorStatus removeVertex(int index);
  double sectionPlaneOffset() const;
  QVDB::ErrorStatus setBottomPlane(double height);
  QVDB::ErrorStatus setElevation(double elevation);
  void setIndicatorTransparency(int transparency);
  QVDB::ErrorStatus setIsSlice(bool slice);
  QVDB::ErrorStatus setName(const wchar_t* name);
  QVDB::ErrorStatus setSectionPlaneOffset(double offset);
  QVDB::ErrorStatus setThicknessDepth(double depth);
  QVDB::ErrorStatus setTopPlane(double height);
  QVDB::ErrorStatus setVertex(int index, const QVGePoint3d& point);
  QVDB::ErrorStatus setVerticalDirection(const QVGeVector3d& direction);
  QVDB::ErrorStatus setVertices(const QVGePoint3dArray& points);
  QVDB::ErrorStatus setViewingDirection(const QVGeVector3d& direction);
  double thicknessDepth() const;
  double topPlane() const;
  QVGeVector3d verticalDirection() const;
  QVGeVector3d viewingDirection() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
