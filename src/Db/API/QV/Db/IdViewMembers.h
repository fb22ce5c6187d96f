// The members every documentation-view class declares alike: constructors
// (the default one makes the class's own implementation object, the other
// adopts one), the class answers, the viewport binding (not checked when
// set) and the registration by name.
#pragma once

#include <QV/Base/DbObjectId.h>

#define QV_ID_VIEW_MEMBERS(Class, Impl)                           \
 public:                                                          \
  Class();                                                        \
  explicit Class(Impl* impl);                                     \
  ~Class() override;                                              \
  QVRxObject* queryX(const QVRxClass* protocol) const override;   \
  QVRxClass* isA() const override;                                \
  QVDbObjectId vportId() const;                                   \
  void setVportId(QVDbObjectId id);                               \
  static QVRxClass* desc();                                       \
  static QVRxObject* pseudoConstructor();                         \
  static void rxInit();                                           \
  static void rxInit(void (*callback)());                         \
  static void rxUninit();
