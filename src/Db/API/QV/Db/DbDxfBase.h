// QVDbDxfBase and its four kinds: the placeholders of DXF records whose
// class shows only further down in the record (DIMENSION, INSERT, POLYLINE
// and VERTEX). A placeholder reads far enough to decide the class, creates
// the real entity, hands its own id over to it and lets it read the whole
// record again. They are used only while a DXF file loads.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbDxfBase : public QVDbEntity {
 public:
  QVDbDxfBase();
  ~QVDbDxfBase() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The whole exchange: the deciding groups, the real entity bound to the
  // placeholder's id, the record read again by it. eBadDxfSequence when no
  // entity could be made.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  // The owner and the entity part; always eOk.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The entity of the class decided; false when none can be made.
  virtual bool createObject(QVRxObject*& object) = 0;

  // The entity made, null before.
  QVDbEntity* realEntity() const { return m_pRealEntity; }
  short decidingValue() const { return m_value; }

  static QVRxClass* desc();
  // Throws runtime_error: the base stands for no record.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

 protected:
  short m_value = 0;
  // The last group 70 of the parts passed over, for records without the
  // marker of their kind.
  short m_last70 = 0;
  bool m_has70 = false;

 private:
  QVDbEntity* m_pRealEntity = nullptr;
};

// DIMENSION: the dimension type of group 70.
class QVDbDxfDimension : public QVDbDxfBase {
 public:
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  bool createObject(QVRxObject*& object) override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// INSERT: a block reference or a multiple insert, by the subclass marker.
class QVDbDxfInsert : public QVDbDxfBase {
 public:
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  bool createObject(QVRxObject*& object) override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// POLYLINE: 2D or 3D polyline, polygon or polyface mesh.
class QVDbDxfPolyline : public QVDbDxfBase {
 public:
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  bool createObject(QVRxObject*& object) override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// VERTEX: one of the five vertex kinds.
class QVDbDxfVertex : public QVDbDxfBase {
 public:
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  bool createObject(QVRxObject*& object) override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
