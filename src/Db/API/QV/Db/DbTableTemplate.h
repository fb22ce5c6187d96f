// QVDbTableTemplate ("AcDbTableTemplate", DXF "TABLETEMPLATE"): the table
// content that a table style owns as its template, under a class of its
// own. It adds nothing to the table content. Start-up does not register
// it, so a template of a file stays a proxy with its bytes.
#pragma once

#include <QV/Db/DbTableContent.h>

class QVDbTableTemplate : public QVDbTableContent {
 public:
  QVDbTableTemplate();
  // Adopts `impl`, made by the caller.
  explicit QVDbTableTemplate(QVDbObjectImpl* impl);
  ~QVDbTableTemplate() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Registered by name, application "ObjectDBX Classes".
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
