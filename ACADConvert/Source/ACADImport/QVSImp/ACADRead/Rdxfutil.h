// Text-machinery helpers the import driver shares with the entity
// converters: the open-document test and the import's error report.
#pragma once

#include <string>

// True when Tarven has a document of exactly that file name open.
bool IsOpen(const std::wstring& name);
// The error box of the import: the text of the resource, then the file name
// when there is one, then the number (through resource 732) when it is 0 or
// more.
void RU_ErrorDXF(unsigned resourceId, const std::wstring& fileName, int number);

#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IUnknow.h"

#include <QV/Gi/TtfDescriptor.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdGiTextStyle.h>
#include <QV/Wrapper/OdString.h>

#include <gmk/GkPoint3D.h>

#include <tvapi/tvapi.h>

#include <cstdint>
#include <map>
#include <vector>

class ACADIFC_GetData;
class ACADIFC_Tuning;
struct OdDbMTextFragment;
struct TxtData;
namespace tmpMTextParceHelper {
struct FirstFrData;
struct FrDataForMacro;
}  // namespace tmpMTextParceHelper

// The text output store of the entity converters, interface 6: every
// drawing text becomes Tarven text through it.
class ACADIFC_StorePrimitive : public ACADIFC_Unknow {
 public:
  // Fills the text from one line of drawing text; `fontFileName` gives the
  // style's font file and receives the font used. True when it got items.
  virtual bool StoreSimpleText(const tvapi::ITextPtr& ptrText, int32_t systemTxtStyleNumb, uint32_t color,
                               const GkCartPoint3D& pos, double angle, const OdGiTextStyle& style,
                               const OdString& text, OdString& fontFileName, tvapi::tvAlignEnum align) = 0;
  virtual void ReplaceSpecSymbols(OdString& text) = 0;
  // The number of lines; 0 without visible text, -1 for a null text.
  virtual int MakeTarvenTextFromMTEXT(const tvapi::ITextPtr& ptrText, const OdDbMText& mText, int systemTxtStyleNumb,
                                      int32_t color, double& firstLineHeight, bool mTxt) = 0;
  // For each line of the text the last MakeTarvenTextFromMTEXT filled,
  // whether it begins a paragraph of the MTEXT (else the layout wrapped it).
  virtual const std::vector<bool>& ParagraphStarts() const = 0;
  virtual void MakeMakroTextsFromMTEXT(const tvapi::IMacroObjectPtr& ptrMacro, const OdDbMText& mText,
                                       int systemTxtStyleNumb, ACADIFC_Tuning* tuning, uint32_t color) = 0;
  virtual void Init(ACADIFC_Tuning* tuning) = 0;
  virtual bool InitTTextStyle(int systemTxtStyleNumb, TextItemProp& item, double textHeight,
                              const OdGiTextStyle& style, uint32_t color) = 0;

 protected:
  ~ACADIFC_StorePrimitive() = default;
};

namespace nsFileNaming {
// ".shx" after a non-empty name that holds no ".shx" in any letter case.
void AddSHXExtension(std::wstring& name);
// The part after the last backslash, else after the last slash.
void MakeFileNameOnly(std::wstring& name);
}  // namespace nsFileNaming

class RU_StorePrimitive : public ACADIFC_StorePrimitive {
 public:
  // SHX font name to TrueType substitute; an empty one records that there
  // is none.
  using FontMap = std::map<OdString, std::wstring>;

  // The owner (the reader, may be null) decides the store's life when given.
  explicit RU_StorePrimitive(ACADIFC_Unknow* owner);
  virtual ~RU_StorePrimitive();
  RU_StorePrimitive(const RU_StorePrimitive&) = delete;
  RU_StorePrimitive& operator=(const RU_StorePrimitive&) = delete;

  bool QueryInterface(int numInterface, void** ifc) override;
  unsigned ExtAddRef() override;
  unsigned ExtRelease() override;

  bool StoreSimpleText(const tvapi::ITextPtr& ptrText, int32_t systemTxtStyleNumb, uint32_t color,
                       const GkCartPoint3D& pos, double angle, const OdGiTextStyle& style, const OdString& text,
                       OdString& fontFileName, tvapi::tvAlignEnum align) override;
  void ReplaceSpecSymbols(OdString& text) override;
  void ReplaceSpecSymbols(std::wstring& text);
  int MakeTarvenTextFromMTEXT(const tvapi::ITextPtr& ptrText, const OdDbMText& mText, int systemTxtStyleNumb,
                              int32_t color, double& firstLineHeight, bool mTxt) override;
  const std::vector<bool>& ParagraphStarts() const override { return m_paragraphStarts; }
  void MakeMakroTextsFromMTEXT(const tvapi::IMacroObjectPtr& ptrMacro, const OdDbMText& mText,
                               int systemTxtStyleNumb, ACADIFC_Tuning* tuning, uint32_t color) override;
  void Init(ACADIFC_Tuning* tuning) override;
  bool InitTTextStyle(int systemTxtStyleNumb, TextItemProp& item, double textHeight, const OdGiTextStyle& style,
                      uint32_t color) override;

  // Fonts: the typeface when there is one, else the SHX file.
  static void GetFont(const QVTtfDescriptor& descriptor, std::wstring& font, bool& bTTF);
  static bool GetFont(const std::wstring& typeface, const std::wstring& fileName, std::wstring& font, bool addExt);
  static bool SHXtoTTFCast(const std::wstring& shxName, std::wstring& substitute);
  static bool FindSubstituteForSHX(const OdString& shxName, std::wstring& substitute);
  static void FindSubstitute(const std::wstring& font, std::wstring& substitute);

  static bool IsDegeneratedText(const wchar_t* text);
  static bool HasOnlySpaces(const wchar_t* text);
  static bool IsVisibleText(const wchar_t* text);
  // Pieces that fit one Tarven text item; a special-symbol code or a doubled
  // control character is never cut.
  static bool Slice(const std::wstring& text, std::vector<std::wstring>& pieces);
  static bool Slice(const OdString& text, std::vector<std::wstring>& pieces);
  static void DecodeDCP(std::wstring& text);
  static void CodeDCP(std::wstring& text);

  // The settings Init read.
  bool IsTarvenTextCast() const { return m_bTarvenTextCast; }
  bool IsConvertToWindows() const { return isConvertToWindows; }
  double NarrowFactor() const { return narrowDxfForRead; }
  double HeightFactor() const { return koefTextHeightDxfForRead; }
  bool MirroredTextAsFilling() const { return m_mirrtextAsFilling; }
  static std::size_t CachedFontCount() { return m_fontMap.size(); }

 private:
  int countReference = 0;
  ACADIFC_Unknow* unknow = nullptr;
  ACADIFC_GetData* ifc = nullptr;
  SLWrapperLT* libtool = nullptr;
  bool m_bTarvenTextCast = false;
  bool isConvertToWindows = false;
  double narrowDxfForRead = 1.0;
  double koefTextHeightDxfForRead = 1.0;
  TextItemProp m_textItemPar;
  TextItemProp m_textItemParPrev;
  tvapi::ITextPtr m_ptrText;
  TextlineProp m_line;
  bool fraction = false;
  bool upperDev = false;
  bool m_stackByDY = false;
  bool m_mirrtextAsFilling = true;
  bool m_newLine = false;
  bool m_firstItem = false;
  std::vector<bool> m_paragraphStarts;
  static FontMap m_fontMap;

  struct FragmentAccess;
  friend struct FragmentAccess;

  // One MTEXT fragment into items of m_line.
  void AddItem(const OdDbMTextFragment& fragment, TxtData& data, tmpMTextParceHelper::FirstFrData* first);
  // One fragment into one text of a macro.
  void AddMacroText(const OdDbMTextFragment& fragment, tmpMTextParceHelper::FrDataForMacro& data);
  bool AddTextFragment(const OdDbMTextFragment& fragment, const tvapi::ITextPtr& text, const OdDbObjectId& layerId);
  // A macro's text as a colouring of its outlines in its place in the
  // macro, when mirrored texts are imported so; false when it stays a text.
  bool transformIntoMacro(const tvapi::IDrawingTextPtr& text, const GkCartPoint& at, bool mirrored,
                          tmpMTextParceHelper::FrDataForMacro& data);
  // The texts of a mirrored MTEXT, laid out as not mirrored, kept at its
  // attachment point and mirrored about its location.
  void mirrorMacroTexts(const OdDbMText& mText, tmpMTextParceHelper::FrDataForMacro& data);
  TextItemProp fragmentProperties(const OdDbMTextFragment& fragment, const OdDbObjectId& layerId);
  void closingItem(const TextItemProp& current, tvapi::tvTextItemEnum type);
  void beginMText(const OdDbMText& mText, int systemTxtStyleNumb, uint32_t color, int& styleNumber);
  // A copy whose diameter sequences survive the fragment split.
  static OdDbMTextPtr codedCopy(const OdDbMText& mText);
  // The pieces of one item's text, each an item of m_line or of `out`.
  void appendPieces(const std::wstring& text, const TextItemProp& params, std::vector<TextItemProp>& out);
  void splitAndAppend(const TextItemProp& props, const std::wstring& text, bool extendedSearch,
                      std::vector<TextItemProp>& out);
};
