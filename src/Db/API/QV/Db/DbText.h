// QVDbText: the single-line text (TEXT): one string drawn with a text style
// at a position in the plane of its normal, with height, rotation, width
// factor, obliquing angle, mirror flags and an alignment of a horizontal and
// a vertical mode. Points are taken and given in world coordinates and kept
// in the text's plane system with one elevation. The attribute definition
// and the attribute derive from it.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbField;
class QVDbObjectContext;
class QVGeMatrix3d;
class QVGePoint3dArray;
class QVGiCommonDraw;

namespace QVDB {

// The alignment modes of single-line texts and attributes.
enum TextHorzMode : int {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5,
};

enum TextVertMode : int {
  kTextBase = 0,
  kTextBottom = 1,
  kTextVertMid = 2,
  kTextTop = 3,
};

}  // namespace QVDB

class QVDbText : public QVDbEntity {
 public:
  QVDbText();
  // Adopts `impl`, which the attribute classes make of their own kind.
  explicit QVDbText(QVDbObjectImpl* impl);
  ~QVDbText() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Not implemented.
  bool isPlanar() const override;
  QVDB::ErrorStatus subGetClassID(void* classId) const override;
  QVDB::ErrorStatus removeField(const wchar_t* name) override;
  QVDB::ErrorStatus removeField(const wchar_t* name, QVDbObjectId& fieldId) override;
  QVDB::ErrorStatus setField(const wchar_t* name, QVDbField* field, QVDbObjectId& fieldId) override;
  QVDB::ErrorStatus removeField(QVDbObjectId fieldId) override;
  bool hitTest(const QVGePoint3d& point) const;

  // The insertion point.
  virtual QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  // Turns the alignment point and the modes into the position (and, for
  // aligned and fit texts, the rotation with the height or the width
  // factor), measuring the text in `db` (the text's own when null).
  // eNoDatabase, nothing changed, without any database; modes out of range
  // change nothing.
  virtual QVDB::ErrorStatus adjustAlignment(QVDbDatabase* db = nullptr);

  QVGePoint3d position() const;
  QVGePoint3d alignmentPoint() const;
  QVDB::ErrorStatus setAlignmentPoint(const QVGePoint3d& point);
  QVGeVector3d normal() const;
  // Stored as given.
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);
  double height() const;
  // logic_error "eInvalidInput", the height kept, for one not above 0.
  QVDB::ErrorStatus setHeight(double height);
  double rotation() const;
  // A rotation above 1e16 is stored as 0.
  QVDB::ErrorStatus setRotation(double rotation);
  double widthFactor() const;
  QVDB::ErrorStatus setWidthFactor(double factor);
  double oblique() const;
  // Whole turns are taken off and the angle brought into [-pi, pi);
  // eInvalidInput, the angle kept, for a slant beyond 85 degrees or an angle
  // that is not finite.
  QVDB::ErrorStatus setOblique(double angle);
  // A copy of the string.
  QVDB::String textString() const;
  const wchar_t* textStringConst() const;
  QVDB::ErrorStatus setTextString(const wchar_t* text);
  // Unset, the first style of the text's drawing.
  QVDbObjectId textStyle() const;
  // A text outside a database takes the style's database.
  QVDB::ErrorStatus setTextStyle(QVDbObjectId style);
  QVDB::TextHorzMode horizontalMode() const;
  QVDB::ErrorStatus setHorizontalMode(QVDB::TextHorzMode mode);
  QVDB::TextVertMode verticalMode() const;
  QVDB::ErrorStatus setVerticalMode(QVDB::TextVertMode mode);
  bool isMirroredInX() const;
  bool isMirroredInY() const;
  QVDB::ErrorStatus mirrorInX(bool mirrored);
  QVDB::ErrorStatus mirrorInY(bool mirrored);
  // Both modes 0, or the horizontal mode middle (whatever the vertical).
  bool isDefaultAlignment() const;
  // Four corners of an estimate of 0.8 of the height per character, from
  // the position up and along the rotation, in world coordinates. Width
  // factor, oblique, mirroring and alignment are not applied.
  QVDB::ErrorStatus getBoundingPoints(QVGePoint3dArray& points) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// The current annotation scale of the draw's database for `object`, from the
// "ACDB_ANNOTATIONSCALES" collection of its context manager; null when there
// is none or anything on the way fails.
QVDbObjectContext* qvdbGetCurrentContext(QVGiCommonDraw* draw, const QVDbObject* object);
// 177 for Hebrew characters (U+0590 to U+05FF), 178 for Arabic ones (U+0600
// to U+06FF), else 0.
int getReorderCharsetByChar(wchar_t c);
// Not implemented.
void processFieldDraw(QVGiCommonDraw* draw, const QVDbObject* object, const QVDB::String& fieldText);
