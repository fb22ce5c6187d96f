// The two annotative protocol extensions: the multileader's, which switches
// its annotation scaling, and the generic one of multi-line texts, which
// works through the object's context protocol extension. One object of each
// lives as long as the process.
#pragma once

#include <QV/Db/DbAnnotativeObjectPE.h>

class QVDbAnnotativeMLeaderPEImpl : public QVDbAnnotativeObjectPE {
 public:
  static QVDbAnnotativeMLeaderPEImpl& instance();

  bool annotative(QVDbObject* object) const override;
  // Off: the overall scale becomes that of CANNOSCALE first; on: the
  // current context's scale. eNoDatabase outside a database; else eOk,
  // whatever the switch answers.
  QVDB::ErrorStatus setAnnotative(QVDbObject* object, bool annotative) override;
};

class QVDbAnnotativeObjectPEImpl : public QVDbAnnotativeObjectPE {
 public:
  static QVDbAnnotativeObjectPEImpl& instance();

  // Not implemented.
  bool annotative(QVDbObject* object) const override;
  // eNotApplicable for a block reference, eNoDatabase outside a database,
  // eInvalidInput without a store of context data or a context protocol
  // extension.
  QVDB::ErrorStatus setAnnotative(QVDbObject* object, bool annotative) override;
};
