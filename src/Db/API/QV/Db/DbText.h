// QVDbText: the single-line text (TEXT): one string drawn with a text style
// at a position in the plane of its normal, with a height and a rotation.
// Points are taken and given in world coordinates. So far the text holds
// what the linetype engine gives the texts of a pattern and draws it; its
// filing and alignment come with the class's registration.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbText : public QVDbEntity {
 public:
  QVDbText();
  // Adopts `impl`, which the attribute classes make of their own kind.
  explicit QVDbText(QVDbObjectImpl* impl);
  ~QVDbText() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  // The insertion point.
  virtual QVDB::ErrorStatus setPosition(const QVGePoint3d& position);

  QVGePoint3d position() const;
  QVGeVector3d normal() const;
  // Stored as given.
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double height() const;
  // logic_error "eInvalidInput", the height kept, for one not above 0.
  QVDB::ErrorStatus setHeight(double height);
  double rotation() const;
  // A rotation above 1e16 is stored as 0.
  QVDB::ErrorStatus setRotation(double rotation);
  // A copy of the string.
  QVDB::String textString() const;
  const wchar_t* textStringConst() const;
  QVDB::ErrorStatus setTextString(const wchar_t* text);
  QVDbObjectId textStyle() const;
  QVDB::ErrorStatus setTextStyle(QVDbObjectId style);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
