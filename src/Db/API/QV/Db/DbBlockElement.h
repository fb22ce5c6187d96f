// QVDbBlockElement: a named node of a dynamic block's evaluation graph with
// a version stamp. QVDbBlockParameter: an element that publishes properties
// of the block; every dynamic-block parameter derives from it. The engine
// keeps them so that dynamic blocks load and save without loss; it runs no
// action and moves no grip.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/SharedPtr.h>
#include <QV/Base/String.h>
#include <QV/Db/DbEvalExpr.h>
#include <QV/Db/ResBuf.h>

#include <cstdint>

class QVGeMatrix3d;

// One connection of a parameter property to another node of the graph.
struct QVDbConnectionPoint {
  std::uint64_t m_nodeId = 0;
  QVDB::String m_name;
  // Neither is filed.
  QVDB::String m_secondName;
  std::int32_t m_type = 5000;
};

// The description of one property a parameter publishes.
struct QVDbBlkParamPropertyDescriptor {
  QVDB::String m_name;
  // The name of the parameter's connection that holds the value.
  QVDB::String m_connection;
  // The value's group code; -9999 for none.
  std::int32_t m_type = -9999;
  std::int16_t m_short = 0;
  QVDB::String m_description;
  bool m_flag = false;
  std::int32_t m_long = 0;
  QVArray<QVSharedPtr<resbuf> > m_values;
};

class QVDbBlockElement : public QVDbEvalConnectable {
 public:
  explicit QVDbBlockElement(QVDbObjectImpl* impl);
  ~QVDbBlockElement() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Whether `data` is this element's instance data: two 1071 items holding
  // the hashes of the class name, two more items and a fifth. The flag is
  // not used.
  virtual bool loadInstanceData(const resbuf* data, bool instanceFlag);
  virtual void updateConnections();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbBlockParameter : public QVDbBlockElement {
 public:
  explicit QVDbBlockParameter(QVDbObjectImpl* impl);
  ~QVDbBlockParameter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Appends the descriptions of the parameter's properties.
  virtual void getPropertyDescription(QVArray<QVDbBlkParamPropertyDescriptor>& descriptors) const;
  // A new value the caller releases with relRb; null for none.
  virtual resbuf* getPropertyValue(const QVDB::String& name, const QVGeMatrix3d& transform) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
