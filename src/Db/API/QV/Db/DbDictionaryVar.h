// QVDbDictionaryVar: a named setting kept as an entry of a dictionary: a
// schema number and a value held as text, read and written as an integer
// too. The database keeps its dictionary-based variables this way.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbDictionaryVar : public QVDbObject {
 public:
  QVDbDictionaryVar();
  // Adopts `impl`.
  explicit QVDbDictionaryVar(QVDbObjectImpl* impl);
  ~QVDbDictionaryVar() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  // Files keep only the schema's low byte.
  short getSchema() const;
  void setSchema(short schema);
  QVDB::String value() const;
  void setValue(const QVDB::String& value);
  // The decimal text of the integer.
  void setValue(int value);
  // False for an empty value, `value` untouched. Otherwise true, with the
  // number that leading blanks, a sign and the digits spell (0 for none;
  // the limit of a long for one beyond it), cut to 32 bits.
  bool valueAs(int& value) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
