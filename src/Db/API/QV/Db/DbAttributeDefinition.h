// QVDbAttributeDefinition: the template (ATTDEF) of an attribute inside a
// block definition: tag, prompt, default value (the text string) and the
// flags an attribute copies when the block is inserted. Where it stands in
// a layout it draws its tag; inside a block only a constant one draws, its
// value.
#pragma once

#include <QV/Db/DbText.h>

class QVDbMText;
class QVGiDrawableTraits;

class QVDbAttributeDefinition : public QVDbText {
 public:
  QVDbAttributeDefinition();
  ~QVDbAttributeDefinition() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  // The entity's attributes, made invisible where the definition draws
  // nothing.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;

  unsigned short fieldLength() const;
  QVDB::ErrorStatus setFieldLength(unsigned short length);
  bool isConstant() const;
  bool isInvisible() const;
  bool isPreset() const;
  bool isVerifiable() const;
  bool lockPositionInBlock() const;
  QVDB::ErrorStatus setConstant(bool value);
  QVDB::ErrorStatus setInvisible(bool value);
  QVDB::ErrorStatus setPreset(bool value);
  QVDB::ErrorStatus setVerifiable(bool value);
  QVDB::ErrorStatus setLockPositionInBlock(bool value);

  const wchar_t* prompt() const;
  const wchar_t* promptConst() const;
  QVDB::ErrorStatus prompt(QVDB::String& prompt) const;
  QVDB::ErrorStatus setPrompt(const wchar_t* prompt);
  QVDB::ErrorStatus tag(QVDB::String& tag) const;
  const wchar_t* tagConst() const;
  QVDB::ErrorStatus setTag(const wchar_t* tag);

  bool isMTextAttributeDefinition() const;
  QVDbMText* getMTextAttributeDefinition() const;
  // The definition takes `text` as its own (a held one is deleted); the text
  // string stays as it is.
  QVDB::ErrorStatus setMTextAttributeDefinition(QVDbMText* text);
  // The definition takes a copy of `text`.
  QVDB::ErrorStatus setMTextAttributeDefinitionConst(const QVDbMText* text);
  QVDB::ErrorStatus convertIntoMTextAttributeDefinition(bool toMultiLine = true);
  QVDB::ErrorStatus updateMTextAttributeDefinition();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

class QVDbAttributeImpl;
class QVGiCommonDraw;

// Whether the definition's "TEXT" field asks for the field's value to be
// drawn in place of the tag: its "ACFD_FIELDTEXT_ATTDEF" data is missing, not
// an integer or 0. False without such a field.
bool useAttDefFieldValue(const QVDbAttributeDefinition* definition);
// True: draw the tag. `showValue` (out): draw the value. Neither: nothing.
bool drawTag(const QVDbAttributeDefinition* definition, const QVDbAttributeImpl* impl, QVDbDatabase* db,
             QVGiCommonDraw* draw, bool& showValue);
