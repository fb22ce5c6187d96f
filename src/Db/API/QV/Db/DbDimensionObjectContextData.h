// The placement of an annotative dimension for one annotation scale: where
// its text sits, whether the text is at its default place, the text
// rotation, the block that shows the dimension at that scale and, per kind,
// the points that move with the scale. Filed in DWG, DXF and XML.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

// A forward declaration is enough because the header only passes a pointer to the record; code
// that dereferences the pointer has to include the record's own header.
class QVDbBlockTableRecord;

// Holds what every kind shares. The kinds below add only their own points, so code that needs just
// the text placement or the block can work through this type for any of them.
class QVDbDimensionObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  QVDbDimensionObjectContextData();
  explicit QVDbDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Reading changes the object and writing is const. The two form a pair: a field added to one has
  // to be added to the other, or it is lost when a drawing is written and read back.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  virtual QVDbObjectId blockIndex() const;
  virtual bool defTextLocation() const;
  // Two coordinates only, unlike the 3D world point of QVDbDimension::textPosition, so the two
  // values can't be exchanged without a conversion that supplies the third coordinate.
  virtual QVGePoint2d textLocation() const;
  // Null: no block outside the database is ever stored.
  virtual QVDbBlockTableRecord* getNDBRDimBlock() const;
  // A non-null id drops the block held outside the database.
  virtual void setBlockIndex(QVDbObjectId id);
  // Neither arrow flag has a getter in this class, so a caller can't read back through it what was
  // set.
  virtual void setArrowFirstIsFlipped(bool flipped);
  virtual void setArrowSecondIsFlipped(bool flipped);
  virtual void setTextLocation(const QVGePoint2d& location);
  virtual void setDefTextLocation(bool atDefault);
  // The rotation pair is not virtual, unlike the accessors above: a derived class that declares
  // the same name hides it, and calls through a base pointer still arrive here.
  double textRotation() const;
  void setTextRotation(double rotation);

  // Static, so the class named in the call decides the answer; isA is virtual and answers for the
  // object's actual kind, even through a base pointer.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// A single point varies with the scale for this kind.
class QVDbAlignedDimensionObjectContextData : public QVDbDimensionObjectContextData {
 public:
  QVDbAlignedDimensionObjectContextData();
  explicit QVDbAlignedDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbAlignedDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // An override replaces the base version, so the common text placement has to be handled from
  // within it too, not just the point added here. The same holds for each kind below.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Returned by value: editing the result leaves the object as it was until the point is passed to
  // setDimLinePoint.
  QVGePoint3d dimLinePoint() const;
  void setDimLinePoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// One class for angular data, although the dimensions themselves come as separate two-line and
// three-point types.
class QVDbAngularDimensionObjectContextData : public QVDbDimensionObjectContextData {
 public:
  QVDbAngularDimensionObjectContextData();
  explicit QVDbAngularDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbAngularDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  QVGePoint3d arcPoint() const;
  void setArcPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// Derives from the common base and not from the radial class: its chordPoint is a separate member,
// and a pointer to radial data can't refer to it.
class QVDbDiametricDimensionObjectContextData : public QVDbDimensionObjectContextData {
 public:
  QVDbDiametricDimensionObjectContextData();
  explicit QVDbDiametricDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbDiametricDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  QVGePoint3d chordPoint() const;
  QVGePoint3d farChordPoint() const;
  // Each setter takes one end, so moving the whole diameter needs both calls. With ends at x = 0
  // and x = 10 shifted by 5, the first call alone leaves 5 and 10, half the length.
  void setChordPoint(const QVGePoint3d& point);
  void setFarChordPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbOrdinateDimensionObjectContextData : public QVDbDimensionObjectContextData {
 public:
  QVDbOrdinateDimensionObjectContextData();
  explicit QVDbOrdinateDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbOrdinateDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  QVGePoint3d origin() const;
  QVGePoint3d leaderEndPoint() const;
  void setOrigin(const QVGePoint3d& point);
  void setLeaderEndPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// Also the base of the large radial kind, so code that accepts this type can receive either; isA
// tells them apart.
class QVDbRadialDimensionObjectContextData : public QVDbDimensionObjectContextData {
 public:
  QVDbRadialDimensionObjectContextData();
  explicit QVDbRadialDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbRadialDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  QVGePoint3d chordPoint() const;
  void setChordPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// Inherits the chord point and its accessors and adds two points, which makes three that vary with
// the scale.
class QVDbRadialDimensionLargeObjectContextData : public QVDbRadialDimensionObjectContextData {
 public:
  QVDbRadialDimensionLargeObjectContextData();
  explicit QVDbRadialDimensionLargeObjectContextData(QVDbObjectImpl* impl);
  ~QVDbRadialDimensionLargeObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // This point and the jog point have setters but no getters in this class.
  void setOverrideCenter(const QVGePoint3d& point);
  void setJogPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
