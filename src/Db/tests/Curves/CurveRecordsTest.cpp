// Damaged curve records: a record cut short anywhere before its end, or
// with its bytes spoilt, ends its read in an error; no read leaves the
// record's bytes.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbRay.h>

#include "support/DrawnShapes.h"
#include "support/EntityRecords.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace {

using qvtest::EntityDrawing;

// A name for the failure trace and a function that makes a new, filled entity. The tests need a
// new one for each read, so that nothing left by an earlier read can influence the next.
struct Kind {
  const char* name;
  std::function<QVDbEntity*()> make;
};

QVDbEntity* someLine() { return new QVDbLine(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6)); }

// The normal (0, 0.6, 0.8) has length 1 and lies off the z axis, so the record has to carry a
// normal other than the default one.
QVDbEntity* someCircle() {
  auto* circle = new QVDbCircle;
  circle->setCenter(QVGePoint3d(1, 2, 3));
  circle->setRadius(2.0);
  circle->setNormal(QVGeVector3d(0, 0.6, 0.8));
  return circle;
}

QVDbEntity* someArc() {
  auto* arc = new QVDbArc;
  arc->setRadius(2.0);
  arc->setStartAngle(1.0);
  arc->setEndAngle(2.0);
  return arc;
}

QVDbEntity* someEllipse() {
  auto* ellipse = new QVDbEllipse;
  ellipse->set(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 1), QVGeVector3d(3, 0, 0), 0.5, 0.5, 2.0);
  return ellipse;
}

// The first vertex passes all the optional values, the second none and the third just one, so the
// record holds more than bare points.
QVDbEntity* somePolyline() {
  auto* polyline = new QVDbPolyline;
  polyline->addVertexAt(0, QVGePoint2d(0, 0), 0.5, 1.0, 2.0, 3);
  polyline->addVertexAt(1, QVGePoint2d(1, 1));
  polyline->addVertexAt(2, QVGePoint2d(2, 0), -0.25);
  polyline->setClosed(true);
  polyline->setNormal(QVGeVector3d(0, 0.6, 0.8));
  return polyline;
}

QVDbEntity* someRay() {
  auto* ray = new QVDbRay;
  ray->setBasePoint(QVGePoint3d(1, 2, 3));
  ray->setUnitDir(QVGeVector3d(0, 0.6, 0.8));
  return ray;
}

const Kind kKinds[] = {{"line", someLine},         {"circle", someCircle}, {"arc", someArc},
                       {"ellipse", someEllipse},   {"lightweight polyline", somePolyline},
                       {"ray", someRay}};

// Whether the read fails: a thrown error or a status other than eOk.
bool readFails(EntityDrawing& drawing, const qvtest::Record& record, QVDbEntity* target) {
  // Success takes both an eOk status and the whole flag. The flag starts as false, so a read that
  // stops early without an error status still counts as failed. Anything thrown that is not a
  // std::exception passes through and fails the test.
  try {
    bool whole = false;
    return qvtest::readEntityRecord(drawing, record, *target, &whole) != QVDB::eOk || !whole;
  } catch (const std::exception&) {
    return true;
  }
}

TEST(CurveRecords, ARecordCutShortEndsInAnError) {
  for (const Kind& kind : kKinds) {
    for (int version : {21, 23, 25, 27, 31, 33}) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(version));
      EntityDrawing drawing;
      QVDbEntity* source = kind.make();
      QVDbObjectId id;
      ASSERT_EQ(drawing.db.addAcDbObject(id, source, drawing.modelSpace), QVDB::eOk);
      const qvtest::Record whole = qvtest::entityRecord(drawing, *source, version);
      // The sentinel's four bytes and what follows them may go, the fields
      // may not.
      for (unsigned size = 0; size + 4 < whole.data.size(); ++size) {
        // Each cut starts from the full record again. A record of 40 bytes is tried with 0 to 35
        // bytes; adding 4 to the size, instead of taking 4 from the length, keeps the unsigned
        // bound from wrapping for a very short record.
        qvtest::Record cut = whole;
        cut.data.resize(size);
        // The start of the handles is counted in bits. After a cut to 10 bytes it may be 80 at
        // most, or it would point past the data that is left.
        if (cut.handleStart > 8ull * size)
          cut.handleStart = 8ull * size;
        QVDbEntity* target = kind.make();
        EXPECT_TRUE(readFails(drawing, cut, target)) << size << " of " << whole.data.size() << " bytes";
      }
    }
  }
}

TEST(CurveRecords, WhatSpoiltBytesLeaveDrawsAndSavesAgain) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    EntityDrawing drawing;
    QVDbEntity* source = kind.make();
    QVDbObjectId id;
    ASSERT_EQ(drawing.db.addAcDbObject(id, source, drawing.modelSpace), QVDB::eOk);
    const qvtest::Record whole = qvtest::entityRecord(drawing, *source, 33);
    qvtest::ShapeVectorizer vectorizer(&drawing.db);
    for (unsigned at = 0; at < whole.data.size(); ++at) {
      for (unsigned char value : {0x00, 0xFF, 0x7F, 0x80, 0x55}) {
        // One byte is changed at a time, always in a copy of the full record, so damage does not
        // add up. The new value may equal the old one; that read is then of an undamaged record.
        qvtest::Record spoilt = whole;
        spoilt.data[at] = value;
        QVDbEntity* target = kind.make();
        // A refused record is a good result here. The test is about the records that are still
        // accepted in spite of the changed byte.
        if (readFails(drawing, spoilt, target))
          continue;
        // An entity read is whole: it draws and writes itself again.
        EXPECT_TRUE(vectorizer.draw(target)) << at << " " << int(value);
        EXPECT_NO_THROW(qvtest::entityRecord(drawing, *target, 33)) << at << " " << int(value);
      }
    }
  }
}

}  // namespace
