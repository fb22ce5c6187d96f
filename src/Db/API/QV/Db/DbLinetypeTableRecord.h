// QVDbLinetypeTableRecord: a named line pattern. Dash indexes are not checked
// against the dash count by the accessors' contract; one past the dashes
// throws out_of_range "Out of range".
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Ge/GeVector2d.h>

class QVDbLinetypeTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbLinetypeTableRecord();
  ~QVDbLinetypeTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: reading goes through dxfIn.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  // The stored length while valid, else the sum of the absolute dash
  // lengths (which is then stored).
  double patternLength() const;
  // Valid only for a length above 1e-10 in magnitude.
  QVDB::ErrorStatus setPatternLength(double length);
  int numDashes() const;
  // New dashes are empty; the pattern length is computed again.
  QVDB::ErrorStatus setNumDashes(int count);
  double dashLengthAt(int index) const;
  QVDB::ErrorStatus setDashLengthAt(int index, double length);
  QVDbObjectId shapeStyleAt(int index) const;
  QVDB::ErrorStatus setShapeStyleAt(int index, QVDbObjectId style);
  // 0 unless the dash holds a shape.
  int shapeNumberAt(int index) const;
  // Makes the dash a shape dash.
  QVDB::ErrorStatus setShapeNumberAt(int index, int number);
  QVGeVector2d shapeOffsetAt(int index) const;
  QVDB::ErrorStatus setShapeOffsetAt(int index, const QVGeVector2d& offset);
  double shapeScaleAt(int index) const;
  QVDB::ErrorStatus setShapeScaleAt(int index, double scale);
  double shapeRotationAt(int index) const;
  QVDB::ErrorStatus setShapeRotationAt(int index, double rotation);
  bool shapeIsUcsOrientedAt(int index) const;
  QVDB::ErrorStatus setShapeIsUcsOrientedAt(int index, bool on);
  bool shapeIsUprightAt(int index) const;
  QVDB::ErrorStatus setShapeIsUprightAt(int index, bool on);
  QVDB::ErrorStatus textAt(int index, QVDB::String& text) const;
  // A text makes the dash a text dash; an empty one clears only the text
  // flag.
  QVDB::ErrorStatus setTextAt(int index, const QVDB::String& text);
  bool isScaledToFit() const;
  void setIsScaledToFit(bool on);
  QVDB::ErrorStatus comments(QVDB::String& text) const;
  QVDB::ErrorStatus setComments(const wchar_t* text);
  void setComments(const QVDB::String& text);
  // Not implemented.
  QVDB::ErrorStatus comments(const wchar_t*& text) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
