// The per-scale data of an annotative hatch: the pattern lines as used at
// the scale, the pattern scale and base direction, loops of its own and the
// evaluated pattern lines (a cache, never filed). The view kind adds a
// viewport, a target, an angle and a flag, carried and filed only.
#pragma once

#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GePoint2dArray.h>

class QVDbHatchScaleContextData : public QVDbAnnotScaleObjectContextData {
 public:
  QVDbHatchScaleContextData();
  explicit QVDbHatchScaleContextData(QVDbObjectImpl* impl);
  ~QVDbHatchScaleContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  const QVHatchPattern& hatchPattern() const;
  void setHatchPattern(const QVHatchPattern& pattern);
  // Asks for a new evaluation (true) or marks the lines evaluated (false).
  void setEvaluateHatch(bool evaluate);
  // Stores the evaluated lines, start and end points index for index.
  void setHatchLinesData(const QVGePoint2dArray& starts, const QVGePoint2dArray& ends);
  void getHatchLinesData(QVGePoint2dArray& starts, QVGePoint2dArray& ends) const;
  unsigned numLoops() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbHatchViewContextData : public QVDbHatchScaleContextData {
 public:
  QVDbHatchViewContextData();
  explicit QVDbHatchViewContextData(QVDbObjectImpl* impl);
  ~QVDbHatchViewContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
