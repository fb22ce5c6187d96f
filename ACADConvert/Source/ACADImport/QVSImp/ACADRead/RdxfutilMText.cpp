// The text output store's multiline texts: the fragments of an MTEXT into
// the lines and items of one Tarven text, or into one Tarven text each
// inside a macro.
#include "ACADRead/Rdxfutil.h"

#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/acadObj1.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbMTextFragment.h>
#include <tarven/TeFormater.h>

#include <gmk/Math.h>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Marks a coordinate that has no value yet. The code tests x against it with >= and <, so it has
// to stay far above the coordinates of a drawing; mirrorMacroTexts also starts its minimum and
// maximum from it.
constexpr double kNotSet = 1e300;

// The copy is in no database: nobody else frees its engine text.
struct CopyFreer {
  // Held by reference, so the guard has to be declared after the smart pointer it watches: locals
  // are destroyed in reverse order, and the engine text is deleted while the pointer still names
  // it.
  OdDbMTextPtr& copy;
  ~CopyFreer() {
    if (copy)
      delete copy->engineObject();
  }
};

bool blank(const std::wstring& text) {
  return text.empty() || text.find_first_not_of(L' ') == std::wstring::npos;
}

}  // namespace

// What the fragment callback of one Tarven text carries.
struct TxtData {
  tvapi::ITextPtr m_ptrTxt;
  RU_StorePrimitive* store = nullptr;
  // Refers to a local of MakeTarvenTextFromMTEXT, which hands the collected line over only if
  // AddItem has set it; a text of blanks and "%%" marks leaves it false.
  bool& m_bValidText;
  OdDbObjectId layerId;
  // Starts at 1 because the first line is opened by no break: "A" with endsLine followed by "B"
  // gives 2.
  int stringCount = 1;
  double firstLineHeight = 0;
};

namespace tmpMTextParceHelper {

// Present when indices are told by their vertical offset.
struct FirstFrData {
  // Stays true until ordinary text has fixed the reference point of its line, so the location
  // first stored from the MTEXT is replaced by that of the first ordinary fragment.
  bool m_wasItNewLine = true;
  QVGePoint2d m_location;
  double m_angle = 0;
  double m_txtHeight = 0;
};

// Carries the layout from one AddMacroText call to the next, since a fragment's place depends on
// where the text before it ended. m_txtProp points at a local of MakeMakroTextsFromMTEXT, so this
// must not outlive that call.
struct FrDataForMacro {
  tvapi::IMacroObjectPtr m_macro;
  TextProp* m_txtProp = nullptr;
  RU_StorePrimitive* store = nullptr;
  OdDbObjectId layerId;
  const OdDbMText* m_mText = nullptr;
  ACADIFC_Tuning* m_tuning = nullptr;
  // Where the next text starts when it simply follows on; kNotSet in x tells AddMacroText that no
  // text has been placed yet.
  GkCartPoint m_newPosTmp{kNotSet, kNotSet};
  bool m_mirrored = false;
  double m_angle = 0;
  // Where the first text began, and where the last one began and ended:
  // a new line starts again at the first, a stack's lower part under its
  // upper part.
  GkCartPoint m_lineStart{kNotSet, kNotSet};
  GkCartPoint m_prevStart{kNotSet, kNotSet};
  GkCartPoint m_prevEnd{kNotSet, kNotSet};
  // Taken from the fragment placed last, because a break shows only in where the next fragment
  // starts.
  bool m_prevEndsLine = false;
  // A mirrored text's texts, laid out as if it were not mirrored: they are
  // mirrored together once all are made.
  std::vector<tvapi::IDrawingTextPtr> m_laid;
};

}  // namespace tmpMTextParceHelper

namespace {

// The host's view object of a drawing text.
TaText* hostTextOf(const tvapi::IDrawingTextPtr& text) {
  // A null text, a missing descriptor or a view object of another type all give null, so callers
  // test the result before using it.
  LtDescriptor* descriptor = text ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(text)) : nullptr;
  return descriptor ? dynamic_cast<TaText*>(descriptor->GetMdViewObj()) : nullptr;
}

}  // namespace

// The callbacks get their state through a void pointer. Being nested in the store, they may call
// its members whatever their access.
struct RU_StorePrimitive::FragmentAccess {
  static int CreateAndAddTxtItem(OdDbMTextFragment* fragment, void* parameter) {
    // The cast is unchecked: MakeTarvenTextFromMTEXT has to pass exactly this pair type. The
    // second pointer may be null, which turns the recognition of indices by offset off in AddItem.
    auto* pair = static_cast<std::pair<TxtData*, tmpMTextParceHelper::FirstFrData*>*>(parameter);
    if (fragment && pair && pair->first && pair->first->store) {
      // Works on a copy, so the engine's fragment keeps its text. DecodeDCP is the counterpart of
      // the CodeDCP that codedCopy applied to the whole contents before they were split.
      OdDbMTextFragment decoded = *fragment;
      std::wstring text(decoded.fragmentText.c_str());
      DecodeDCP(text);
      decoded.fragmentText = OdString(text.c_str());
      pair->first->store->AddItem(decoded, *pair->first, pair->second);
    }
    return 1;
  }
  static int CreateAndAddTxtItemForMacro(OdDbMTextFragment* fragment, void* parameter) {
    auto* data = static_cast<tmpMTextParceHelper::FrDataForMacro*>(parameter);
    if (fragment && data && data->store) {
      OdDbMTextFragment decoded = *fragment;
      std::wstring text(decoded.fragmentText.c_str());
      DecodeDCP(text);
      decoded.fragmentText = OdString(text.c_str());
      data->store->AddMacroText(decoded, *data);
    }
    return 1;
  }
};

// Chooses the starting properties by fontChange: 2 takes the base style with the fragment's own
// font, 1 the base style as it is, 0 the properties of the fragment before. Another value leaves
// the defaults, to which only colour and underline are added.
TextItemProp RU_StorePrimitive::fragmentProperties(const OdDbMTextFragment& fragment, const OdDbObjectId& layerId) {
  TextItemProp prop;
  prop.m_ksu = 0;
  const double viewScale = libtool ? libtool->CurrentViewScale() : 1.0;
  // Without libtool the height keeps its plain product with a view scale of 1; with it the result
  // is also passed through ScaleWLT.
  auto ownHeight = [&](TextItemProp& p) {
    p.m_height = fragment.charHeight * koefTextHeightDxfForRead * viewScale;
    if (libtool)
      libtool->ScaleWLT(p.m_height, false);
  };
  std::wstring file(fragment.fontFileName.c_str());
  nsFileNaming::MakeFileNameOnly(file);
  const std::wstring typeface(fragment.typefaceName.c_str());
  // In this mode neither font, height nor colour is read from the fragment: the base style stands,
  // with a height of 0, and only the underline is still taken over.
  if (m_bTarvenTextCast) {
    prop = m_textItemPar;
    prop.m_height = 0;
  } else if (fragment.fontChange == 2) {
    prop = m_textItemPar;
    prop.m_flags.m_italic = fragment.isItalic || fragment.slantAngle > Math::lengthEpsilon;
    prop.m_flags.m_bold = fragment.isBold;
    prop.m_ksu = fragment.widthScale * narrowDxfForRead;
    ownHeight(prop);
    // The typeface name is preferred and the font file's name serves when it is empty. The result
    // is cut to 254 characters.
    std::wstring font = typeface.empty() ? std::wstring(fragment.fontFileName.c_str()) : typeface;
    nsFileNaming::MakeFileNameOnly(font);
    prop.m_fontName = font.substr(0, 254);
  } else if (fragment.fontChange == 1) {
    prop = m_textItemPar;
  } else if (fragment.fontChange == 0) {
    // Inheriting from the previous fragment is why AddItem and AddTextFragment must store
    // m_textItemParPrev after building an item.
    prop = m_textItemParPrev;
    prop.m_flags.m_italic = fragment.isItalic || fragment.slantAngle > Math::lengthEpsilon;
    prop.m_ksu = fragment.widthScale * narrowDxfForRead;
    ownHeight(prop);
    // The inherited font changes only if the fragment names no typeface and its file name,
    // stripped of the folder, differs from the font in use.
    if (typeface.empty() && !file.empty() && file != prop.m_fontName)
      prop.m_fontName = file.substr(0, 254);
  }
  if (!m_bTarvenTextCast) {
    uint32_t rgb = 0, byLayer = 0, byBlock = 0;
    GetColors<QVCmEntityColor>(fragment.textColor, layerId, rgb, byLayer, byBlock);
    prop.m_color = rgb;
  }
  // An underline on a stack's upper part is the sign of a fraction, which AddItem turns into a
  // numerator, so it is not also set as an underline.
  prop.m_flags.m_underLine = fragment.isUnderlined && !fragment.stackUpper;
  return prop;
}

// Turns one fragment into items of m_line. Line breaks and open stacks are kept in members between
// calls, so fragments have to arrive in reading order.
void RU_StorePrimitive::AddItem(const OdDbMTextFragment& fragment, TxtData& data,
                                tmpMTextParceHelper::FirstFrData* first) {
  const std::wstring text(fragment.fragmentText.c_str());
  const bool isBlank = blank(text);
  const bool visible = text != L"%%";
  const bool stacked = fragment.stackUpper || fragment.stackLower;
  // Blank and stacked fragments skip the offset test below, so they carry the current state on and
  // a space inside an index does not close it.
  bool indexByOffset = m_stackByDY;
  // A lone "%%" makes no item, yet a line break it ends with must still reach the next fragment.
  if (!visible && !isBlank) {
    if (fragment.endsLine)
      m_newLine = true;
  } else {
    if (!isBlank && !text.empty())
      data.m_bValidText = true;
    TextItemProp current = fragmentProperties(fragment, data.layerId);
    // The first fragment that gets here gives the whole text its position. The flag is cleared
    // only once that text could be used as a drawing text.
    if (m_firstItem) {
      if (tvapi::IDrawingTextPtr drawing{data.m_ptrTxt}) {
        m_firstItem = false;
        if (libtool) {
          const GkCartPoint3D at = libtool->ConvertPoint3D(fragment.insertionPoint, true);
          drawing->SetX(at.x);
          drawing->SetY(at.y);
        }
      }
    }
    // The break noted at the end of the previous fragment takes effect here. A stack still open is
    // closed by an empty item of its own first, so that it ends on the old line.
    if (m_newLine) {
      ++data.stringCount;
      if (upperDev && fraction) {
        closingItem(current, tvapi::tvTItFractionEnd);
      } else if (upperDev) {
        closingItem(current, tvapi::tvTItDeviationEnd);
      } else if (fraction) {
        closingItem(current, tvapi::tvTItFractionEnd);
      }
      // Cleared at once, or the test for unstacked text further down would close the same stack a
      // second time.
      upperDev = fraction = false;
      current.m_flags.m_newLine = true;
      current.m_flags.m_beginsParagraph = fragment.startsParagraph;
      m_newLine = false;
    } else if (data.stringCount == 1 && current.m_height > data.firstLineHeight) {
      // Keeps the tallest height of line one: heights 5 and then 7 give 7. Once stringCount has
      // passed 1 the value is final.
      data.firstLineHeight = current.m_height;
    }
    // Must follow the use of m_newLine above: endsLine concerns the fragment after this one.
    m_newLine = fragment.endsLine;

    if (first && !isBlank && !stacked) {
      indexByOffset = false;
      // A fragment that opens a paragraph or follows a line break has no neighbour on its line to
      // be raised or lowered against, so it is not tested.
      if (!fragment.startsParagraph && !first->m_wasItNewLine && text.rfind(L"%%", 0) != 0) {
        // Turns the offset back by the text's angle, as m_angle holds its negative, so that height
        // is measured across the line. With location (0, 0), angle 0 and an insertion point at y =
        // 3, rotatedY is 3 and dy is -3: a raised text has a negative dy.
        const double c = std::cos(first->m_angle), s = std::sin(first->m_angle);
        const double dx = fragment.insertionPoint.x - first->m_location.x;
        const double dy0 = fragment.insertionPoint.y - first->m_location.y;
        const double rotatedY = first->m_location.y + dx * s + dy0 * c;
        const double d = fragment.charHeight;
        const double dy = first->m_location.y - rotatedY;
        // An index must also be smaller than the text it belongs to. Beside text of height 10 the
        // limit is just under 7, so characters of height 6 raised by 3 pass both tests: -3 is
        // below -0.3, and 6 is below the limit.
        const double limit = 0.7 * first->m_txtHeight - Math::lengthEpsilon;
        if (dy < -0.05 * d && d < limit) {
          indexByOffset = true;
          if (!m_stackByDY)
            current.m_type = tvapi::tvTItUpperDeviation;
        } else if (dy > 0.05 * d) {
          if (!m_stackByDY && d < limit) {
            indexByOffset = true;
            current.m_type = tvapi::tvTItLowerDeviation;
          } else if (m_stackByDY) {
            // With an index already open, a lowered fragment prolongs it only while its characters
            // stay small; normal size ends it.
            indexByOffset = d < limit;
          }
        }
      }
    }
    if (fragment.stackUpper && fragment.isUnderlined) {
      fraction = true;
      current.m_type = tvapi::tvTItNumerator;
    } else if (fragment.stackUpper) {
      upperDev = true;
      current.m_type = tvapi::tvTItUpperDeviation;
    } else if (fragment.stackLower) {
      // A fraction's lower part alone opens its fraction.
      if (fraction || fragment.stackFraction) {
        fraction = true;
        current.m_type = tvapi::tvTItDenominator;
      } else {
        upperDev = true;
        current.m_type = tvapi::tvTItLowerDeviation;
      }
    }
    // The first fragment back at the normal offset carries the end mark itself, so no separate
    // item is added as on a line break.
    if (m_stackByDY && !indexByOffset)
      current.m_type = tvapi::tvTItDeviationEnd;
    if (!stacked) {
      if (upperDev) {
        current.m_type = tvapi::tvTItDeviationEnd;
        upperDev = false;
      }
      if (fraction) {
        current.m_type = tvapi::tvTItFractionEnd;
        fraction = false;
      }
    }
    // Stored after the comparison with the old value above, and before the update of first below,
    // which needs the new one.
    m_stackByDY = indexByOffset;
    // The next fragment may inherit font, height and colour, but not the item type or the line
    // break, which belong to this item alone.
    m_textItemParPrev = current;
    m_textItemParPrev.m_type = tvapi::tvTItString;
    m_textItemParPrev.m_flags.m_newLine = false;
    // Empty text still makes an item when it starts a paragraph or ends a line, otherwise an empty
    // line would vanish.
    if (!text.empty() || fragment.startsParagraph || fragment.endsLine) {
      std::vector<TextItemProp> pieces;
      splitAndAppend(current, text, true, pieces);
      // Only the first piece starts the new line: the others follow on it.
      for (std::size_t i = 1; i < pieces.size(); ++i)
        pieces[i].m_flags.m_newLine = false;
      for (TextItemProp& piece : pieces)
        m_line.m_txtItems.push_back(std::move(piece));
    }
  }
  if (first) {
    // Text that is stacked, blank or an index must not become the reference for later offsets; it
    // can only report that a new line has begun.
    if (stacked || text.empty() || isBlank || m_stackByDY) {
      if (!first->m_wasItNewLine)
        first->m_wasItNewLine = fragment.endsLine || fragment.startsParagraph;
    } else {
      first->m_txtHeight = fragment.charHeight;
      // The reference point moves only at a line's start, so later fragments are compared with the
      // line's first ordinary text, while the reference height follows the latest one.
      if (first->m_wasItNewLine || fragment.startsParagraph)
        first->m_location = QVGePoint2d(fragment.insertionPoint.x, fragment.insertionPoint.y);
      first->m_wasItNewLine = fragment.endsLine;
    }
  }
}

// Copies the neighbouring item's properties so that the mark agrees with it in font and height,
// but empties the text and drops the line break.
void RU_StorePrimitive::closingItem(const TextItemProp& current, tvapi::tvTextItemEnum type) {
  TextItemProp closing = current;
  closing.m_type = type;
  closing.m_srcStr.clear();
  closing.m_flags.m_newLine = false;
  m_line.m_txtItems.push_back(std::move(closing));
}

// Resets the per-text state and builds the base style, so it has to run before the fragments are
// exploded. styleNumber becomes -1 when there is no ifc to register the style with.
void RU_StorePrimitive::beginMText(const OdDbMText& mText, int systemTxtStyleNumb, uint32_t color, int& styleNumber) {
  m_newLine = false;
  m_firstItem = true;
  OdGiTextStyle style;
  giFromDbTextStyle(mText.textStyle(), style);
  const double viewScale = libtool ? libtool->CurrentViewScale() : 1.0;
  const double height = mText.textHeight() * viewScale;
  m_textItemPar = TextItemProp();
  m_textItemPar.m_ksu = 0;
  InitTTextStyle(systemTxtStyleNumb, m_textItemPar, height, style, color);
  styleNumber = ifc ? ifc->GetNumTextStyle(TextStyle(m_textItemPar.m_fontName, color, height, systemTxtStyleNumb, false))
                    : -1;
  m_textItemPar.m_style = styleNumber;
  // Gives the first fragment something to inherit, as its fontChange may already be 0.
  m_textItemParPrev = m_textItemPar;
  m_textItemParPrev.m_type = tvapi::tvTItString;
  m_textItemParPrev.m_flags.m_newLine = false;
}

// The source MTEXT is const and stays unchanged: the coded contents go into a clone, which the
// caller has to free, here through CopyFreer. A failed clone or cast gives null.
OdDbMTextPtr RU_StorePrimitive::codedCopy(const OdDbMText& mText) {
  OdDbMTextPtr copy = OdDbMText::cast(mText.clone());
  if (!copy)
    return copy;
  std::wstring contents(copy->contents().c_str());
  CodeDCP(contents);
  copy->setContents(OdString(contents.c_str()));
  return copy;
}

// Returns -1 without a target text, 0 when no visible text was found, and otherwise the number of
// lines. The items are first gathered in m_line and handed over in one go, so nothing is added to
// the target on a 0.
int RU_StorePrimitive::MakeTarvenTextFromMTEXT(const tvapi::ITextPtr& ptrText, const OdDbMText& mText,
                                               int systemTxtStyleNumb, int32_t color, double& firstLineHeight,
                                               bool mTxt) {
  if (!ptrText)
    return -1;
  m_ptrText = ptrText;
  m_line.m_txtItems.clear();
  const double viewScale = libtool ? libtool->CurrentViewScale() : 1.0;
  if (tvapi::IDrawingTextPtr drawing{ptrText}) {
    drawing->SetVFormat(mText.getColumnType() == OdDbMText::kNoColumns);
    drawing->SetHFormat(tvapi::tvHFormatStrNarrowing);
    double angle = mText.rotation();
    if (libtool)
      libtool->TransformRadAngleWLT(angle);
    drawing->SetAngle(angle * Math::RADDEG);
    double height = mText.actualHeight() * viewScale;
    double width = mText.actualWidth() * viewScale;
    if (libtool) {
      libtool->ScaleWLT(height, false);
      libtool->ScaleWLT(width, true);
    }
    drawing->SetHeight(height);
    drawing->SetWidth(width);
  }
  int styleNumber = -1;
  beginMText(mText, systemTxtStyleNumb, uint32_t(color), styleNumber);
  ptrText->SetTextStyle(styleNumber);
  OdDbMTextPtr copy = codedCopy(mText);
  const CopyFreer freer{copy};
  bool valid = false;
  TxtData data{ptrText, this, valid, mText.layerId()};
  std::optional<tmpMTextParceHelper::FirstFrData> first;
  if (copy) {
    // Only the angle is used here; the mirrored state that the call returns is ignored.
    double angle = 0;
    if (libtool) {
      libtool->GetTextMirroredStateAndAngle(copy, true, angle);
    }
    if (mTxt) {
      // Created only for mTxt; otherwise the callback receives null and only the fragment's own
      // stack flags make indices.
      first.emplace();
      const QVGePoint3d location = copy->location();
      first->m_location = QVGePoint2d(location.x, location.y);
      first->m_angle = -angle;
      first->m_txtHeight = copy->textHeight();
    }
    std::pair<TxtData*, tmpMTextParceHelper::FirstFrData*> parameter(&data, first ? &*first : nullptr);
    copy->explodeFragments(&FragmentAccess::CreateAndAddTxtItem, &parameter);
  }
  firstLineHeight = data.firstLineHeight;
  if (!valid)
    return 0;
  // The items go on the text's last line: a text made empty gets its first.
  if (ptrText->GetLinesCount() == 0)
    ptrText->AddLine(tvapi::tvTLNormalText);
  // The lines there are begin the text.
  m_paragraphStarts.assign(ptrText->GetLinesCount(), true);
  // Comes after the line count is taken, so m_paragraphStarts describes the lines present before
  // this text's items are added.
  if (libtool)
    libtool->AddTextlines(m_line, ptrText, &m_paragraphStarts);
  return data.stringCount;
}

// Fills one text with one fragment and says whether there was anything to show. The items go into
// m_line, which AddMacroText clears beforehand and passes on afterwards.
bool RU_StorePrimitive::AddTextFragment(const OdDbMTextFragment& fragment, const tvapi::ITextPtr& text,
                                        const OdDbObjectId& layerId) {
  const std::wstring chars(fragment.fragmentText.c_str());
  if (blank(chars) || chars == L"%%")
    return false;
  TextItemProp current = fragmentProperties(fragment, layerId);
  m_firstItem = false;
  if (tvapi::IDrawingTextPtr drawing{text}; drawing && libtool) {
    const GkCartPoint3D at = libtool->ConvertPoint3D(fragment.insertionPoint, true);
    drawing->SetX(at.x);
    drawing->SetY(at.y);
  }
  // Each fragment is a text of its own here, so its first piece opens a line whatever the MTEXT's
  // line breaks are.
  current.m_flags.m_newLine = true;
  m_textItemParPrev = current;
  m_textItemParPrev.m_type = tvapi::tvTItString;
  m_textItemParPrev.m_flags.m_newLine = false;
  std::vector<TextItemProp> pieces;
  splitAndAppend(current, chars, true, pieces);
  for (std::size_t i = 1; i < pieces.size(); ++i)
    pieces[i].m_flags.m_newLine = false;
  for (TextItemProp& piece : pieces)
    m_line.m_txtItems.push_back(std::move(piece));
  return true;
}

void RU_StorePrimitive::AddMacroText(const OdDbMTextFragment& fragment, tmpMTextParceHelper::FrDataForMacro& data) {
  m_line.m_txtItems.clear();
  if (!data.m_macro || !data.m_txtProp)
    return;
  // The macro's own texts where it offers them, else a text of the view
  // taken into the macro.
  tvapi::IDrawingTextPtr made;
  const bool ownTexts = bool(tvapi::IDrawingContainerPtr{data.m_macro});
  if (tvapi::IDrawingContainerPtr container{data.m_macro}) {
    if (tvapi::IDrawingTextsPtr texts = container->GetDrawingTexts())
      made = texts->Add();
  } else {
    made = LibFunc::Text();
  }
  if (!made)
    return;
  const TextProp& frame = *data.m_txtProp;
  made->SetAngle(frame.m_angle);
  made->SetVFormat(frame.m_vFormat);
  made->SetHeight(frame.m_height);
  made->SetWidth(frame.m_width);
  const tvapi::ITextPtr asText{made};
  if (asText)
    asText->SetTextStyle(frame.m_style);
  if (!ownTexts)
    data.m_macro->AddObjects({tvapi::ITarvenAPIObjectPtr{made}});
  if (!AddTextFragment(fragment, asText, data.layerId))
    return;
  // Every item of the fragment: other fonts and the pieces of a long text too.
  if (libtool)
    libtool->AddTextlines(m_line, asText);
  // Set after the lines are in, replacing the frame's narrowing: the extents read below should
  // show the length the text really takes.
  made->SetHFormat(tvapi::tvHFormatNot);
  const GkVector along(std::cos(data.m_angle), std::sin(data.m_angle));
  // A mirrored text is exploded as if it were not: its texts follow one
  // another alike and are mirrored together at the end.
  GkCartPoint position(made->GetX(), made->GetY());
  // The first text stays where its fragment put it and becomes the start to which later lines
  // return.
  if (data.m_newPosTmp.x >= kNotSet) {
    data.m_newPosTmp = position;
    data.m_lineStart = position;
  } else {
    // Along the text's direction it starts where the last one ended (a
    // new line where the first began, a stack's lower part under its
    // upper part); across it keeps its own distance.
    const GkCartPoint start = data.m_prevEndsLine || fragment.startsParagraph ? data.m_lineStart
                              : fragment.stackLower                          ? data.m_prevStart
                                                                             : data.m_newPosTmp;
    // Removes the part of the offset that runs along the text and keeps the part across it. With
    // along (1, 0), start (30, 0) and position (50, -10), shift is 20 and the text moves to (30,
    // -10).
    const GkVector offset(position.x - start.x, position.y - start.y);
    const double shift = offset.x * along.x + offset.y * along.y;
    position = GkCartPoint(position.x - shift * along.x, position.y - shift * along.y);
    made->SetX(position.x);
    made->SetY(position.y);
  }
  made->Update();
  // Placed once more by what it takes up, which the host lays out: the
  // next text starts at its end.
  if (TaText* host = hostTextOf(made)) {
    GkRect laid;
    host->GetLocalGabarit(laid);
    if (!laid.IsEmpty()) {
      const GkCartPoint start(made->GetX(), made->GetY());
      // The extent's right edge is taken as the length along the text: from (30, 0) at angle 0
      // with right = 12, the end is (42, 0).
      GkCartPoint end(start.x + laid.right * along.x, start.y + laid.right * along.y);
      // A stack's lower part ends where the longer of its two parts does.
      if (fragment.stackLower && data.m_prevEnd.x < kNotSet) {
        // Both lengths count from the lower part's start. If the lower part ends at 12 and the
        // upper at 20, the next text starts at 20 and does not run into the upper one.
        const double lower = (end.x - start.x) * along.x + (end.y - start.y) * along.y;
        const double upper = (data.m_prevEnd.x - start.x) * along.x + (data.m_prevEnd.y - start.y) * along.y;
        if (upper > lower)
          end = GkCartPoint(start.x + upper * along.x, start.y + upper * along.y);
      }
      data.m_prevStart = start;
      data.m_prevEnd = end;
      data.m_newPosTmp = end;
    }
    host->Reformat();
  }
  data.m_prevEndsLine = fragment.endsLine;
  // Mirroring needs the extent of the whole text, so mirrored texts wait in m_laid and are not
  // transformed one by one.
  if (data.m_mirrored)
    data.m_laid.push_back(made);
  else if (libtool && libtool->IsNeedTextTransform())
    transformIntoMacro(made, GkCartPoint(made->GetX(), made->GetY()), false, data);
}

// True means that the colouring has replaced the text, which is then queued for deletion and must
// not be changed further. On false the text is still in use and the caller finishes it.
bool RU_StorePrimitive::transformIntoMacro(const tvapi::IDrawingTextPtr& text, const GkCartPoint& at, bool mirrored,
                                           tmpMTextParceHelper::FrDataForMacro& data) {
  if (!libtool || !data.m_tuning || data.m_tuning->GetImportTypeObject(ot_mirrorText) != imp_asColorFilling)
    return false;
  tvapi::IAPIObjectPtr colouring = libtool->ConvertTransformText(text, at, mirrored, false, int32_t(m_textItemPar.m_color));
  if (!colouring)
    return false;
  // The colouring takes the text's place in the macro.
  if (data.m_macro)
    data.m_macro->AddObjects({tvapi::ITarvenAPIObjectPtr{colouring}});
  LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr{text});
  return true;
}

void RU_StorePrimitive::mirrorMacroTexts(const OdDbMText& mText, tmpMTextParceHelper::FrDataForMacro& data) {
  if (data.m_laid.empty() || !libtool)
    return;
  // The point the texts keep: the attachment point at the text's location.
  const GkCartPoint3D location = libtool->ConvertPoint3D(mText.location(), true);
  const GkCartPoint anchor(location.x, location.y);
  const GkVector along(std::cos(data.m_angle), std::sin(data.m_angle));
  // Signed distance from the anchor along the text; the part across it drops out, so lines at
  // different heights can be compared.
  const auto alongOf = [&](const GkCartPoint& p) { return (p.x - anchor.x) * along.x + (p.y - anchor.y) * along.y; };
  // Laid out by the host's extents, the texts are as long as the host
  // makes them: moved along so that their column of the attachment (left,
  // centre or right) is at the location.
  double first = kNotSet, last = -kNotSet;
  // A separate pass, because the shift depends on the extent of all the texts. One without an
  // extent counts with its start alone.
  for (const tvapi::IDrawingTextPtr& text : data.m_laid) {
    const double start = alongOf(GkCartPoint(text->GetX(), text->GetY()));
    GkRect laid;
    if (TaText* host = hostTextOf(text))
      host->GetLocalGabarit(laid);
    first = std::min(first, start);
    last = std::max(last, start + (laid.IsEmpty() ? 0.0 : laid.right));
  }
  // Attachments count row by row from 1, so the remainder gives the column: 5 becomes (5 - 1) % 3
  // = 1, the centre. With first = 10 and last = 40 the shift is -10, -25 or -40 for left, centre
  // and right.
  const int column = (int(mText.attachment()) - 1) % 3;
  const double shift = column == 0 ? -first : column == 1 ? -(first + last) / 2 : -last;
  for (const tvapi::IDrawingTextPtr& text : data.m_laid) {
    GkCartPoint p(text->GetX() + shift * along.x, text->GetY() + shift * along.y);
    // Mirrored about the line through the location across the lines.
    const double s = alongOf(p);
    // Subtracting the distance twice reflects the point: a start at -15 lands at +15, and its
    // place across the line is unchanged.
    p = GkCartPoint(p.x - 2 * s * along.x, p.y - 2 * s * along.y);
    text->SetX(p.x);
    text->SetY(p.y);
    text->Update();
    if (transformIntoMacro(text, p, true, data))
      continue;
    if (TaText* host = hostTextOf(text)) {
      host->SetMirrored(true);
      text->Update();
    }
  }
  data.m_laid.clear();
}

// Runs in a fixed order: frame, base style, coded copy, explosion into one text per fragment, then
// mirroring of what was put aside.
void RU_StorePrimitive::MakeMakroTextsFromMTEXT(const tvapi::IMacroObjectPtr& ptrMacro, const OdDbMText& mText,
                                                int systemTxtStyleNumb, ACADIFC_Tuning* tuning, uint32_t color) {
  m_line.m_txtItems.clear();
  TextProp frame;
  frame.m_vFormat = mText.getColumnType() == OdDbMText::kNoColumns;
  frame.m_hFormat = tvapi::tvHFormatStrNarrowing;
  double angle = mText.rotation();
  if (libtool)
    libtool->TransformRadAngleWLT(angle);
  frame.m_angle = angle * Math::RADDEG;
  const double viewScale = libtool ? libtool->CurrentViewScale() : 1.0;
  frame.m_height = mText.actualHeight() * viewScale;
  frame.m_width = mText.actualWidth() * viewScale;
  if (libtool) {
    libtool->ScaleWLT(frame.m_height, false);
    libtool->ScaleWLT(frame.m_width, true);
  }
  int styleNumber = -1;
  beginMText(mText, systemTxtStyleNumb, color, styleNumber);
  frame.m_style = styleNumber;
  m_textItemPar.m_flags.m_newLine = true;
  OdDbMTextPtr copy = codedCopy(mText);
  if (!copy)
    return;
  const CopyFreer freer{copy};
  tmpMTextParceHelper::FrDataForMacro data;
  data.m_macro = ptrMacro;
  data.m_txtProp = &frame;
  data.store = this;
  data.layerId = mText.layerId();
  data.m_mText = copy.get();
  data.m_tuning = tuning;
  if (libtool)
    data.m_mirrored = libtool->GetTextMirroredStateAndAngle(copy, true, data.m_angle);
  // The flag can be true only if libtool exists, so libtool is used here without another test.
  if (data.m_mirrored) {
    // Laid out as the same text not mirrored, in the plane of the drawing
    // along the direction it is shown with; mirrored at the end.
    double drawingAngle = 0;
    libtool->GetTextMirroredStateAndAngle(copy, false, drawingAngle);
    copy->setNormal(QVGeVector3d(0, 0, 1));
    copy->setDirection(QVGeVector3d(std::cos(drawingAngle), std::sin(drawingAngle), 0));
    // data already points at this frame, so the new angle reaches the texts that AddMacroText
    // makes.
    frame.m_angle = data.m_angle * Math::RADDEG;
  }
  copy->explodeFragments(&FragmentAccess::CreateAndAddTxtItemForMacro, &data);
  // Takes the original MTEXT for location and attachment, since the copy's normal and direction
  // may have been changed for the layout.
  mirrorMacroTexts(mText, data);
}
