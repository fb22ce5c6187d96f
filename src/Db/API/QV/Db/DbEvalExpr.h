// QVDbEvalExpr: a node of a dynamic block's evaluation graph, owned by the
// graph. QVDbEvalConnectable: a node that could connect named values to other
// nodes; the engine evaluates no graph, so every connection request answers
// eKeyNotFound. QVDbEvalVariant: the value type of those requests.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBuf.h>

class QVDbEvalVariant : public resbuf {
 public:
  // Type 5000 (none), value and link cleared; `source` is recorded, neither
  // copied nor owned.
  explicit QVDbEvalVariant(resbuf* source = nullptr);
  ~QVDbEvalVariant() = default;

  resbuf* source() const { return m_pSource; }

 private:
  resbuf* m_pSource;
};

class QVDbEvalExpr : public QVDbObject {
 public:
  QVDbEvalExpr();
  // Adopts `impl`.
  explicit QVDbEvalExpr(QVDbObjectImpl* impl);
  ~QVDbEvalExpr() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The node's id in its graph.
  unsigned long nodeId() const;

  static QVRxClass* desc();
  // Throws runtime_error: nodes are made as their concrete classes.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbEvalConnectable : public QVDbEvalExpr {
 public:
  QVDbEvalConnectable();
  explicit QVDbEvalConnectable(QVDbObjectImpl* impl);
  ~QVDbEvalConnectable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Each answers eKeyNotFound and changes nothing.
  virtual QVDB::ErrorStatus getConnectionNames(QVArray<QVDB::String>& names) const;
  virtual QVDB::ErrorStatus hasConnectionNamed(const QVDB::String& name) const;
  virtual QVDB::ErrorStatus getConnectionValue(const QVDB::String& name, QVDbEvalVariant& value) const;
  virtual QVDB::ErrorStatus setConnectionValue(const QVDB::String& name, const QVDbEvalVariant* value);
  virtual QVDB::ErrorStatus connectTo(const QVDB::String& name, unsigned long node, const QVDB::String& otherName);
  virtual QVDB::ErrorStatus disconnectFrom(const QVDB::String& name, unsigned long node,
                                           const QVDB::String& otherName);
  virtual QVDB::ErrorStatus connectionAllowed(const QVDB::String& name, unsigned long node,
                                              const QVDB::String& otherName) const;
  virtual QVDB::ErrorStatus getConnectedObjects(const QVDB::String& name, QVArray<unsigned long>& nodes) const;
  virtual QVDB::ErrorStatus getConnectedNames(const QVDB::String& name, unsigned long node,
                                              QVArray<QVDB::String>& names) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
