// QVCmColor: the engine's full colour value, a colour word (QVCmEntityColor's
// layout: the method in the top byte) with a colour name and a colour-book
// name. A plain value: copied, assigned and embedded freely.
//
// Its DWG form depends on the filer's version: below 24 the ACI index alone
// (names are lost), from 24 on the true-colour form with the whole word and
// the names of a true colour.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

#include <string>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbFiler;
class QVDbObject;

class QVCmColor {
 public:
  // The largest ACI index a colour takes (none).
  static constexpr unsigned short MaxColorIndex = 257;

  // By layer, both names empty.
  QVCmColor();
  // The entity colour's word unchanged, names empty.
  explicit QVCmColor(const QVCmEntityColor& color);
  QVCmColor(const QVCmColor& other);
  QVCmColor& operator=(const QVCmColor& other);
  ~QVCmColor();

  QVCmEntityColor::ColorMethod colorMethod() const;
  // As the entity colour sets it (foreground stores ACI index 7).
  void setColorMethod(QVCmEntityColor::ColorMethod method);
  // By colour with the three bytes, whatever the method was.
  void setRGB(unsigned char red, unsigned char green, unsigned char blue);
  // The whole word.
  unsigned int color() const;
  // Validated as QVCmEntityColor::setColor validates.
  void setColor(unsigned int color);
  // 256 by layer, 0 by block, 257 none, the stored index of the index
  // methods, the nearest ACI index of a true colour.
  unsigned short colorIndex() const;
  // 0 by block, 256 by layer, 257 none; 258 and above throw logic_error
  // "Invalid input: setColorIndex".
  void setColorIndex(unsigned short index);
  // A null argument gives an empty name.
  QVDB::ErrorStatus setNames(const wchar_t* colorName, const wchar_t* bookName);
  QVDB::String colorName() const;
  QVDB::String bookName() const;
  // Book name (or "UNNAMED" without one), "$" and colour name; `key` is left
  // as it was for a colour without a colour name.
  QVDB::ErrorStatus getDictionaryKey(QVDB::String& key) const;
  // The names of a dictionary key: the text before its first "$" is the book
  // ("UNNAMED" gives none), the rest the colour name; a key without "$"
  // changes nothing.
  QVDB::ErrorStatus setNamesFromDictionaryKey(const wchar_t* key);
  bool isByBlock() const;
  // The word validated as QVCmEntityColor::setColor validates it.
  QVCmEntityColor entityColor() const;

  bool operator==(const QVCmColor& other) const;
  bool operator!=(const QVCmColor& other) const;

  // The form of the filer's version.
  void dwgIn(QVDbDwgFiler* filer);
  void dwgOut(QVDbDwgFiler* filer) const;
  // The true-colour form whatever the version: BS 0, BL word, RC flags
  // (1 a colour name follows, 2 a book name follows), the names.
  void dwgInAsTrueColor(QVDbDwgFiler* filer);
  void dwgOutAsTrueColor(QVDbDwgFiler* filer) const;
  // The optional groups 62, 420 and 430 (each plus `codeOffset`); any other
  // group is pushed back. With `forceByColor` a 420 value becomes a by-colour
  // word; without it the value is the word as it stands.
  void dxfIn(QVDbDxfFiler* filer, int codeOffset, bool forceByColor);
  // One child node `name` holding "value", "colorName" (named colours only),
  // "method" and "index"; the integer is not used.
  void xmlOut(IQVXmlDBFiler& filer, int groupCode, const std::wstring& name) const;

  // 62 with the index; from AC1018 on for a colour by colour also 420 and,
  // with a colour name, 430.
  void dxfOut(QVDbDxfFiler* filer, int codeOffset) const;

  // Indexes below 258 (as unsigned 16 bits) pass unchanged; any other is
  // reported as not implemented.
  static void fixColorIndex(short& index, QVDbFiler* filer, QVDbObject* object);

 private:
  unsigned int m_RGBM;
  QVDB::String m_colorName;
  QVDB::String m_bookName;
};
