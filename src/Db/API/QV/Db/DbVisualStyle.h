// QVDbVisualStyle: a named style of how a viewport shades and draws 3D
// content: face, edge and display styles and image effects, 58 typed
// properties each with an operation code. Styles are entries of the
// visual-style dictionary "ACAD_VISUALSTYLE"; a style's name is its key
// there. The data live in the implementation object.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>
#include <QV/Gi/GiVisualStyle.h>

class QVCmColor;
class QVGiVariant;

class QVDbVisualStyle : public QVDbObject {
 public:
  // Every property at its default.
  QVDbVisualStyle();
  // Adopts `impl`.
  explicit QVDbVisualStyle(QVDbObjectImpl* impl);
  ~QVDbVisualStyle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  void setDescription(const QVDB::String& description);
  QVDB::String description() const;
  void setType(QVGiVisualStyle::Type type);
  void setInternalUseOnly(bool internalUseOnly);
  // The key under which the owning dictionary holds the style;
  // eInvalidOwnerObject, `name` unchanged, without a live owner.
  QVDB::ErrorStatus name(QVDB::String& name) const;

  // Not implemented: the engine reaches properties through the
  // implementation's typed records.
  bool setTrait(QVGiVisualStyleProperties::Property property, const QVCmColor* value,
                QVGiVisualStyleOperations::Operation op);
  bool setTrait(QVGiVisualStyleProperties::Property property, const QVGiVariant* value,
                QVGiVisualStyleOperations::Operation op);
  bool setTrait(QVGiVisualStyleProperties::Property property, bool value, QVGiVisualStyleOperations::Operation op);
  bool setTrait(QVGiVisualStyleProperties::Property property, double value, QVGiVisualStyleOperations::Operation op);
  bool setTrait(QVGiVisualStyleProperties::Property property, double red, double green, double blue,
                QVGiVisualStyleOperations::Operation op);
  bool setTrait(QVGiVisualStyleProperties::Property property, int value, QVGiVisualStyleOperations::Operation op);
  bool setTraitFlag(QVGiVisualStyleProperties::Property property, unsigned int flag, bool on);
  bool traitFlag(QVGiVisualStyleProperties::Property property, unsigned int flag) const;
  QVGiVisualStyle::Type type() const;
  const QVGiVariant* trait(QVGiVisualStyleProperties::Property property,
                           QVGiVisualStyleOperations::Operation* op = nullptr) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// A property number the styles hold: below 58, taken as unsigned.
bool checkPropRange(QVGiVisualStyleProperties::Property property);
// The style's name is known and begins with "*".
bool checkForAnonStyle(const QVDbVisualStyle* style);
