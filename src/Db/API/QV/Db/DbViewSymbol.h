// QVDbViewSymbol: the abstract base of the symbols that mark a drawing
// view's details and sections. It keeps nothing of its own; the registry
// makes no objects of it, and its accessors are not implemented.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbEntity.h>

class QVDbViewSymbol : public QVDbEntity {
 public:
  // Adopts the implementation object a subclass makes.
  explicit QVDbViewSymbol(QVDbObjectImpl* impl);
  ~QVDbViewSymbol() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  double scale() const;
  QVDbObjectId symbolStyleId() const;
  QVDB::ErrorStatus setScale(double scale);
  QVDB::ErrorStatus setIdentifier(const QVDB::String& identifier);
  QVDB::ErrorStatus setSymbolStyleId(const QVDbObjectId& style);
  QVDB::ErrorStatus getIdentifier(wchar_t*& identifier) const;
  QVDB::ErrorStatus getIdentifier(QVDB::String& identifier) const;

  static QVRxClass* desc();
  // runtime_error "QVDbViewSymbol::pseudoConstructor should be never
  // called!".
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
