// QVDbAttribute: the tagged text (ATTRIB) a block reference owns, carrying
// the value of one attribute definition of the block for one insertion. A
// single-line text with a tag, a field length and flags; from R2018 on it may
// hold an embedded multi-line text with its formatted value, the single-line
// fields kept in step with it.
#pragma once

#include <QV/Db/DbText.h>

class QVDbAttributeDefinition;
class QVDbMText;
class QVGeMatrix3d;

class QVDbAttribute : public QVDbText {
 public:
  QVDbAttribute();
  // Adopts `impl`, which the attribute definition makes of its own kind.
  explicit QVDbAttribute(QVDbObjectImpl* impl);
  ~QVDbAttribute() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;

  unsigned short fieldLength() const;
  QVDB::ErrorStatus setFieldLength(unsigned short length);
  bool isInvisible() const;
  // Not implemented.
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  bool lockPositionInBlock() const;
  bool isReallyLocked() const;
  QVDB::ErrorStatus setInvisible(bool invisible);
  QVDB::ErrorStatus setLockPositionInBlock(bool locked);

  QVDB::ErrorStatus tag(QVDB::String& tag) const;
  const wchar_t* tagConst() const;
  QVDB::ErrorStatus setTag(const wchar_t* tag);

  bool isMTextAttribute() const;
  // Null for a single-line attribute; the attribute keeps owning it.
  QVDbMText* getMTextAttribute() const;
  // Not implemented.
  const QVDbMText* getMTextAttributeConst() const;
  // The attribute takes `text` as its own (a held one is deleted); the text
  // string becomes its contents. Null makes the attribute single-line.
  QVDB::ErrorStatus setMTextAttribute(QVDbMText* text);
  // Multi-line (true) or single-line again (false).
  QVDB::ErrorStatus convertIntoMTextAttribute(bool toMultiLine = true);
  QVDB::ErrorStatus updateMTextAttribute();

  // Placement from `definition` and the block reference's transform.
  QVDB::ErrorStatus setAttributeFromBlock(const QVDbAttributeDefinition* definition,
                                          const QVGeMatrix3d& blockTransform);
  QVDB::ErrorStatus setAttributeFromBlock(const QVGeMatrix3d& blockTransform);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
