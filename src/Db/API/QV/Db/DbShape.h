// QVDbShape: one symbol of a shape font (SHAPE), placed at an insertion
// point with a size, rotation, width factor, oblique angle, thickness and
// normal. The symbol is known by its number in the font of its text style
// or, from DXF, by its name; the engine reads no shape files, so whichever
// a file gives is kept and the other stays empty (number 0, no name). It
// has no drawing of its own beyond the graphics a file stored.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbShape : public QVDbEntity {
 public:
  QVDbShape();
  ~QVDbShape() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Writes the shape only when it has a name; one without writes nothing.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // Not implemented.
  bool isPlanar() const override;

  // The name's characters, or null when it has none; valid while the name
  // is unchanged.
  const wchar_t* name() const;
  QVDbObjectId styleId() const;
  short shapeNumber() const;
  double size() const;
  // Radians.
  double rotation() const;
  double widthFactor() const;
  double oblique() const;
  double thickness() const;
  QVGeVector3d normal() const;
  // The insertion point in world coordinates.
  QVGePoint3d position() const;

  // Not implemented: shapes change only by reading files.
  QVDB::ErrorStatus setName(const wchar_t* name);
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  QVDB::ErrorStatus setOblique(double angle);
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  QVDB::ErrorStatus setRotation(double angle);
  QVDB::ErrorStatus setShapeNumber(short number);
  QVDB::ErrorStatus setSize(double size);
  QVDB::ErrorStatus setStyleId(const QVDbObjectId& id);
  QVDB::ErrorStatus setThickness(double thickness);
  QVDB::ErrorStatus setWidthFactor(double factor);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
