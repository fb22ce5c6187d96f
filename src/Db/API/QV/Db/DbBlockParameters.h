// The point parameters of dynamic blocks: the abstract one-point and
// two-point parameters, the linear parameter (a two-point parameter with a
// value set) and the lookup parameter (a one-point parameter). They hold
// their points, node ids and connections and file them; none is evaluated.
#pragma once

#include <QV/Db/DbBlockElement.h>

class QVDbBlock1PtParameter : public QVDbBlockParameter {
 public:
  explicit QVDbBlock1PtParameter(QVDbObjectImpl* impl);
  ~QVDbBlock1PtParameter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbBlock2PtParameter : public QVDbBlockParameter {
 public:
  explicit QVDbBlock2PtParameter(QVDbObjectImpl* impl);
  ~QVDbBlock2PtParameter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbBlockLinearParameter : public QVDbBlock2PtParameter {
 public:
  QVDbBlockLinearParameter();
  explicit QVDbBlockLinearParameter(QVDbObjectImpl* impl);
  ~QVDbBlockLinearParameter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbBlockLookUpParameter : public QVDbBlock1PtParameter {
 public:
  QVDbBlockLookUpParameter();
  explicit QVDbBlockLookUpParameter(QVDbObjectImpl* impl);
  ~QVDbBlockLookUpParameter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
