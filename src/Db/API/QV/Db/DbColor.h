// QVDbColor: the database object of one named colour (DBCOLOR). Every colour
// that carries a colour name has one in the drawing's colour dictionary
// "ACAD_COLOR", under the colour's dictionary key; entities of that colour
// refer to it. A thin object around one QVCmColor, which it also carries into
// old DWG files as extended data and takes back from there.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbObject.h>

class QVDbColor : public QVDbObject {
 public:
  QVDbColor();
  // Adopts `impl`.
  explicit QVDbColor(QVDbObjectImpl* impl);
  ~QVDbColor() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The stored colour, word and names.
  void getColor(QVCmColor& color) const;
  void setColor(const QVCmColor& color);
  // The stored colour's validated word; throws where QVCmColor::entityColor
  // throws.
  QVCmEntityColor entityColor() const;

  // A new colour object made through the class description; null when the
  // class is not registered or what it makes is no colour object.
  static QVDbColor* createObject();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
