// QVCmColor: the engine's full colour value, a colour word (QVCmEntityColor's
// layout: the method in the top byte) with a colour name and a colour-book
// name. A plain value: copied, assigned and embedded freely.
//
// Its DWG form depends on the filer's version: below 24 the ACI index alone
// (names are lost), from 24 on the true-colour form with the whole word and
// the names of a true colour.
#pragma once

#include <QV/Base/CmColorBase.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

#include <memory>
#include <string>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbFiler;
class QVDbObject;

class QVCmColor : public QVCmColorBase {
 public:
  // The largest ACI index a colour takes (none).
  static constexpr unsigned short MaxColorIndex = 257;
  // The index that stands for a colour by layer.
  static constexpr unsigned short ByLayerIndex = 256;

  // By layer, both names empty.
  QVCmColor();
  // The entity colour's word unchanged, names empty.
  explicit QVCmColor(const QVCmEntityColor& color);
  QVCmColor(const QVCmColor& other);
  // The other's word through the validating setColor (so it throws where
  // setColor throws), then its names.
  explicit QVCmColor(const QVCmColorBase& other);
  QVCmColor& operator=(const QVCmColor& other);
  QVCmColor& operator=(const QVCmColorBase& other);
  ~QVCmColor() override;

  QVCmEntityColor::ColorMethod colorMethod() const override;
  // As the entity colour sets it (foreground stores ACI index 7).
  void setColorMethod(QVCmEntityColor::ColorMethod method) override;
  bool isByColor() const override;
  // Also an ACI word holding 256.
  bool isByLayer() const override;
  // Also an ACI word holding 0.
  bool isByBlock() const override;
  bool isByACI() const override;
  // Also an ACI word holding 7.
  bool isForeground() const override;
  // Also an ACI word holding 257.
  bool isNone() const;
  // The whole word.
  unsigned int color() const override;
  // Validated as QVCmEntityColor::setColor validates.
  void setColor(unsigned int color) override;
  // The word as a file holds it, unchecked, as a DXF read takes it.
  void setFiledColor(unsigned int color) { m_RGBM = color; }
  // Replace one byte of a colour by colour; any other method throws
  // logic_error "eNotApplicable" and keeps the word.
  void setRed(unsigned char red) override;
  void setGreen(unsigned char green) override;
  void setBlue(unsigned char blue) override;
  // By colour with the three bytes, whatever the method was.
  void setRGB(unsigned char red, unsigned char green, unsigned char blue) override;
  // By colour the byte, by ACI the palette entry of the index (0 for an
  // index beyond the palette), any other method 0.
  unsigned char red() const override;
  unsigned char green() const override;
  unsigned char blue() const override;
  // 256 by layer, 0 by block, 257 none, the stored index of the index
  // methods, the nearest ACI index of a true colour.
  unsigned short colorIndex() const override;
  // 0 by block, 256 by layer, 257 none; 258 and above throw logic_error
  // "Invalid input: setColorIndex".
  void setColorIndex(unsigned short index) override;
  // A null argument gives an empty name.
  QVDB::ErrorStatus setNames(const wchar_t* colorName, const wchar_t* bookName) override;
  QVDB::String colorName() const override;
  QVDB::String bookName() const override;
  // The colour name; without one "BYLAYER", "BYBLOCK", "None", the digits
  // of red, green and blue run together, the names of ACI 1 to 7 ("red" ..
  // "white") or the decimal index, and an empty text for a word of no
  // method.
  QVDB::String colorNameForDisplay() const override;
  // The whole word.
  unsigned int getRGBM() const override;
  // The ACI index a record stores beside a colour by colour (the index word
  // of the DWG form, DXF group 62), which files get back in its place of the
  // nearest index; 0 while none is held. Only a colour by colour holds one,
  // and every change of the word drops it.
  unsigned short ownColorIndex() const { return m_ownIndex; }
  void setOwnColorIndex(unsigned short index);
  // The index files carry: the own index when one is held, else colorIndex().
  unsigned short filedColorIndex() const;
  // Always false: the engine keeps no DGN colours.
  bool isByDgnIndex() const override;

  // Book name (or "UNNAMED" without one), "$" and colour name; `key` is left
  // as it was for a colour without a colour name.
  QVDB::ErrorStatus getDictionaryKey(QVDB::String& key) const;
  // The names of a dictionary key: the text before its first "$" is the book
  // ("UNNAMED" gives none), the rest the colour name; a key without "$"
  // changes nothing.
  QVDB::ErrorStatus setNamesFromDictionaryKey(const wchar_t* key);
  // The word validated as QVCmEntityColor::setColor validates it.
  QVCmEntityColor entityColor() const;

  // Equal words (color()) and names.
  bool operator==(const QVCmColor& other) const;
  bool operator!=(const QVCmColor& other) const;
  // The other made into a QVCmColor first (which may throw), then compared.
  bool operator==(const QVCmColorBase& other) const;
  bool operator!=(const QVCmColorBase& other) const;

  // The form of the filer's version.
  void dwgIn(QVDbDwgFiler* filer);
  void dwgOut(QVDbDwgFiler* filer) const;
  // The true-colour form whatever the version: BS 0 (the own index when one
  // is held), BL word, RC flags (1 a colour name follows, 2 a book name
  // follows), the names.
  void dwgInAsTrueColor(QVDbDwgFiler* filer);
  void dwgOutAsTrueColor(QVDbDwgFiler* filer) const;
  // The optional groups 62, 420 and 430 (each plus `codeOffset`); any other
  // group is pushed back. With `forceByColor` a 420 value becomes a by-colour
  // word; without it the value is the word as it stands.
  void dxfIn(QVDbDxfFiler* filer, int codeOffset, bool forceByColor);
  // 62 with the index (the own one when held); from AC1018 on for a colour
  // by colour also 420 and, with a colour name, 430.
  void dxfOut(QVDbDxfFiler* filer, int codeOffset) const;
  // Whether dwgOut and dxfOut of the version hold the colour whole: before
  // AC1018 they hold an index alone.
  bool keptByVersion(int version) const;
  // One child node `name` holding "value", "colorName" (named colours only),
  // "method" and "index"; the integer is not used.
  void xmlOut(IQVXmlDBFiler& filer, int groupCode, const std::wstring& name) const;

  // An index read from a file: below 258 (as unsigned 16 bits) it passes
  // unchanged; any other value (negative ones among them) has no colour and
  // becomes 256, by layer, with a warning on channel "core", so that the
  // object that holds it still loads.
  static void fixColorIndex(short& index, QVDbFiler* filer, QVDbObject* object);

 private:
  // The names, held only by a colour that has one, which few have: a
  // colour is part of every entity's save record and of each table cell's
  // format and grid lines.
  struct Names {
    QVDB::String color;
    QVDB::String book;
  };
  const QVDB::String& heldColorName() const;
  const QVDB::String& heldBookName() const;
  // Holds no names when both are empty.
  void holdNames(QVDB::String color, QVDB::String book);

  unsigned int m_RGBM;
  unsigned short m_ownIndex = 0;
  std::unique_ptr<Names> m_names;
};

// Replaces an index of 258 or more (as unsigned 16 bits) by 256, silently.
void fixColorIndex(short& index, QVDbFiler* filer, QVDbObject* object);
