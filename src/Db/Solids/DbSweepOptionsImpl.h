// QVDbSweepOptionsImpl: the fields of the sweep options with their DWG, DXF
// and XML filing, and the matrix forms the surfaces share: 16 doubles row by
// row in DWG, 16 groups of one code in DXF.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbSweepOptions.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

class QVDbSweepOptionsImpl {
 public:
  static QVDbSweepOptionsImpl* getImpl(QVDbSweepOptions& options) { return options.getImpl(); }
  static const QVDbSweepOptionsImpl* getImpl(const QVDbSweepOptions& options) { return options.getImpl(); }

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The groups up to the end of the subclass, in any order; unknown ones are
  // skipped.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // A child "QvDbSweepOptions".
  void WriteXmlDump(IQVXmlDBFiler& filer) const;

  static void WriteMatrix(QVDbDwgFiler* filer, const QVGeMatrix3d& matrix);
  static QVDB::ErrorStatus WriteMatrix(QVDbDxfFiler* filer, int code, const QVGeMatrix3d& matrix);
  // Groups of `code`, four to a row: eOk after 16, eBadDxfSequence at a group
  // of another code (consumed, unless it ends the object's subclass) with
  // the values read so far kept.
  static QVDB::ErrorStatus ReadMatrix(QVDbDxfFiler* filer, int code, QVGeMatrix3d& matrix);

  double draftAngle = 0.0;
  double startDraftDist = 0.0;
  double endDraftDist = 0.0;
  double twistAngle = 0.0;
  double scaleFactor = 1.0;
  double alignAngle = 0.0;
  bool alignStartFlag = true;
  bool bankFlag = false;
  QVDbSweepOptions::AlignOption align = static_cast<QVDbSweepOptions::AlignOption>(0);
  QVDbSweepOptions::MiterOption miterOption = static_cast<QVDbSweepOptions::MiterOption>(1);
  bool alignStart = true;
  QVGePoint3d basePoint;
  bool bank = false;
  bool checkIntersections = true;
  QVGeVector3d twistRefVec;
  QVGeMatrix3d sweepEntityTransform;
  QVGeMatrix3d pathEntityTransform;
  bool basePointSet = false;
  bool sweepTransformComputed = false;
  bool pathTransformComputed = false;
  bool solid = false;
};
