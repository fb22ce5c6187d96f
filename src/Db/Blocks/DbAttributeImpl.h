// QVDbAttributeImpl: the data of an attribute (tag, field length, flags, the
// embedded multi-line text of a multi-line one), its placement, drawing and
// filing, and the keeping in step of the multi-line text with the
// single-line fields, with the converters between the single-line "%%"
// codes and the multi-line format codes. The attribute definition's
// implementation derives from it.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbText.h>
#include <QV/Ge/GePoint3d.h>

#include "Entities/DbTextImpl.h"

#include <cstdint>

class QVDbMText;
class QVDbMTextImpl;
class QVDbTextObjectContextData;

class QVDbAttributeImpl : public QVDbTextImpl {
 public:
  enum Flag : std::uint8_t {
    kInvisible = 1,
    kConstant = 2,
    kVerifiable = 4,
    kPreset = 8,
    kLockPosition = 16,
    kFiledFlags = 15,
  };

  QVDbAttributeImpl();
  ~QVDbAttributeImpl() override;

  static QVDbAttributeImpl* getImpl(const QVDbObject* object);

  // --- filing
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // --- drawing
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  // --- placement
  QVDB::ErrorStatus transformBy(const QVGeMatrix3d& transform, bool mirrorText, bool mirrorVertically,
                                bool noHalfTurnWhenVertical) override;

  // --- data
  const QVDB::String& tag() const { return m_tag; }
  void setTag(const wchar_t* tag) { m_tag = tag != nullptr ? tag : L""; }
  short fieldLength() const { return m_fieldLength; }
  void setFieldLength(short length) { m_fieldLength = length; }
  std::uint8_t flags() const { return m_flags; }
  bool hasFlag(Flag flag) const { return (m_flags & flag) != 0; }
  void setFlag(Flag flag, bool on);
  // The low four bits of `flags` as the filed flags; the lock bit is kept.
  void disassembleFlags(unsigned char flags);
  unsigned char assembleFlags() const { return m_flags & kFiledFlags; }
  std::uint8_t version() const { return m_version; }
  const QVDbObjectId& regAppId() const { return m_regAppId; }

  bool isMTextAttribute() const { return m_mtext != nullptr; }
  bool bIsMLineAttribute() const override { return m_mtext != nullptr; }
  QVDbMText* getMText() const { return m_mtext; }
  QVDbMTextImpl* mtextImpl() const;
  // Takes `text` as its own; a held other text is deleted.
  void adoptMText(QVDbMText* text);
  // Hands the held text to the caller, who then owns it.
  QVDbMText* releaseMText();
  // As adoptMText; the text string becomes the contents of a text given.
  void setMTextAttribute(QVDbMText* text);
  // 1 single-line, 2 multi-line; a definition answers 4 for a multi-line
  // one.
  virtual int getTypeAttribute() const { return m_mtext != nullptr ? 2 : 1; }

  // --- the multi-line text in step with the single-line fields
  void updateMTextAttribute(QVDbTextObjectContextData* context, QVDbObject* owner);
  void convertIntoMText(bool toMultiLine, QVDbTextObjectContextData* context, QVDbObject* owner);
  // Hands the per-scale data to the multi-line text; until objects keep
  // annotation context data there are none to hand.
  void propogateContextDataToMText() {}
  static bool applyWidthFactor(QVDB::String& contents, double widthFactor);
  static int calculateMTextAttachment(QVDB::TextHorzMode horizontal, QVDB::TextVertMode vertical);
  static QVDB::String convertToMText(const QVDB::String& text, bool keepFieldCodes);
  // The direction up of the text, in world coordinates.
  QVGeVector3d upDirection() const;

 protected:
  // The record after the text's part; the definition's follows it.
  QVDB::ErrorStatus dwgInAttribute(QVDbDwgFiler* filer);
  void dwgOutAttribute(QVDbDwgFiler* filer) const;
  void writeXmlAttribute(IQVXmlDBFiler& filer);
  // The embedded multi-line text of a DXF record, when the filer is at one.
  void dxfInEmbeddedMText(QVDbDxfFiler* filer);
  void dxfOutEmbeddedMText(QVDbDxfFiler* filer) const;

  QVDB::String m_tag;
  QVDbMText* m_mtext = nullptr;
  std::uint8_t m_version = 0;
  short m_fieldLength = 0;
  QVDbObjectId m_regAppId;
  QVGePoint3d m_recordedPosition;
  std::uint8_t m_flags = 0;
};

// Multi-line contents to single-line text with "%%" codes.
QVDB::String convertToText(QVDB::String contents, bool keepParagraphs, bool closeAtGroupEnd);
