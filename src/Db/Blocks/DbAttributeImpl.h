// QVDbAttributeImpl: the data of an attribute (tag, field length, flags, the
// embedded multi-line text of a multi-line one), its placement, drawing and
// filing, and the keeping in step of the multi-line text with the
// single-line fields, with the converters between the single-line "%%"
// codes and the multi-line format codes. The attribute definition's
// implementation derives from it.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>
#include <QV/Db/DbText.h>
#include <QV/Ge/GePoint3d.h>

#include "Entities/DbTextImpl.h"

#include <cstdint>
#include <vector>

class QVDbDictionary;
class QVDbMText;
class QVDbXrecord;
struct QVDbMTextFragment;
struct resbuf;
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

  // --- conversions for older file versions (DbAttributeImplConversion.cpp)
  // Before R2018 a multi-line attribute becomes single-line attributes, one
  // per line, whose first keeps the real tag and the other ids in the
  // xrecord "ACAD_MLATT"; before R2007 the lock flag travels as the
  // extended data "AcDbAttr".
  void convertOnSave(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Rebuilds what the save took apart, for this engine's files and others'.
  void convertOnLoad(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // One enumeration of the fragments of the multi-line text: the lines it
  // gives and, for a save, the line attributes made for them.
  struct MTextEnumParams {
    MTextEnumParams(const QVDB::String& tag, QVDbObject* owner, bool makeLineObjects);
    // Copies of the owner take the next lines.
    void appendAttribute(QVDbObject* object);
    void appendFragment(QVDB::String& line, const QVDbMTextFragment* fragment, bool startsNewLine);
    // A line attribute asked for is made only once a line has text, so that
    // no empty one trails the others.
    void materializePending();

    QVArray<QVDbObject*> lineObjects;
    QVArray<QVDB::String> lines;
    QVDB::String tag;
    std::uint8_t previousFlags = 0;
    bool newLinePending = true;
    bool continuing = false;
    bool makeLineObjects = false;
    bool firstFragment = true;
    bool fontNamed = false;
    QVDbObject* owner = nullptr;
    QVGePoint3d firstLocation;
    unsigned pendingCopies = 0;
    // The version keeps the lock flag as extended data only.
    bool lockAsData = false;
  };
  // The lock flag as the extended data "AcDbAttr" of `object`.
  static void writeLockData(QVDbObject* object);
  // The callback of the fragment enumeration; always 1 (go on).
  static int MTextEnum(QVDbMTextFragment* fragment, void* params);
  // The multi-line field kept under "MATT_ATTR_FIELDS" gives each line
  // object a field of its own for its line.
  static void deconvertFields(QVDbObject* owner, MTextEnumParams& params);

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
  void setVersion(std::uint8_t version) { m_version = version; }
  const QVDbObjectId& regAppId() const { return m_regAppId; }
  void setRegAppId(const QVDbObjectId& id) { m_regAppId = id; }

  bool isMTextAttribute() const { return m_mtext != nullptr; }
  bool bIsMLineAttribute() const override { return m_mtext != nullptr; }
  // An attribute's dump keeps the round-trip data it was read with.
  void tmpUpdateRoundtrip() override {}
  // With true the entity's step; with false nothing.
  using QVDbEntityImpl::restoreAnnotativeLayer;
  void restoreAnnotativeLayer(bool addContext) override;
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
  // The scale of the default annotation-scale record; 1 without one.
  double defaultScale();
  // A newer DWG file's multi-line text read at the attribute's height shows
  // the current scale's record when that is not the default: its height
  // times the scale, its location the attribute's placement.
  void scaleMTextToCurrentScale(QVDbObject* owner);
  void convertIntoMText(bool toMultiLine, QVDbTextObjectContextData* context, QVDbObject* owner);
  // The multi-line text's records of "ACDB_ANNOTATIONSCALES" become the
  // multi-line data of the attribute's records, which stay theirs.
  void propogateContextDataToMText();
  static bool applyWidthFactor(QVDB::String& contents, double widthFactor);
  static int calculateMTextAttachment(QVDB::TextHorzMode horizontal, QVDB::TextVertMode vertical);
  static QVDB::String convertToMText(const QVDB::String& text, bool keepFieldCodes);
  // The direction up of the text, in world coordinates.
  QVGeVector3d upDirection() const;

 protected:
  // The multi-line text of the line record and its line attributes, which
  // go; the load conversion's part for older files.
  void rebuildFromLines(QVDbObject* owner, QVDbDictionary* dictionary, QVDbXrecord* record,
                        QVDB::SaveFileType type);
  // The lines the fragments of the multi-line text give.
  std::vector<QVDB::String> linesOfText(QVDbObject* owner);
  // Whether the text's lines are the lines read, blanks at their ends aside.
  static bool sameLines(std::vector<QVDB::String> text, std::vector<QVDB::String> read);
  // The attribute's own text, place and modes from the section of them the
  // save kept; without it, as the multi-line text places it.
  void takeSingleLine(const resbuf* section);
  // The line fields joined into one for the multi-line text, or the kept
  // multi-line field back under "TEXT"; before the line objects go.
  void joinLineFields(QVDbObject* owner, const QVArray<QVDbObjectId>& lineIds, const QVDB::String& textRead);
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

// The annotative extended data "AcadAnnotative" of the object with the flag.
void qvdbSetAnnoXData(QVDbObject* object, bool flag);

// Multi-line contents to single-line text with "%%" codes.
QVDB::String convertToText(QVDB::String contents, bool keepParagraphs, bool closeAtGroupEnd);
