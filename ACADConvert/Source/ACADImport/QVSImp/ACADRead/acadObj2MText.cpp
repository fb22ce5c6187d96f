// Multiline texts as one Tarven text placed by its attachment point, or as a
// macro of placed texts where a Tarven text cannot hold the layout.
#include "ACADRead/acadObj2.h"

#include "ACADRead/BaseEnums.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMTextIndent.h>

#include <tarven/TeFormater.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr int kNoAlign = 4;

std::vector<std::size_t> occurrences(const std::wstring& text, const wchar_t* code) {
  std::vector<std::size_t> at;
  for (std::size_t i = text.find(code); i != std::wstring::npos; i = text.find(code, i + 1))
    at.push_back(i);
  return at;
}

// Whether the stack after the alignment at i lies in the group the alignment
// starts in.
bool stackInGroup(const std::wstring& text, std::size_t i) {
  const std::size_t stack = text.find(L"\\S", i);
  if (stack == std::wstring::npos)
    return false;
  int level = 0;
  for (std::size_t k = i; k < stack; ++k) {
    if (text[k] == L'{') {
      ++level;
    } else if (text[k] == L'}') {
      if (level == 0)
        return false;
      --level;
    }
  }
  return true;
}

int alignOfLetter(wchar_t letter) {
  switch (letter) {
    case L'l':
      return tvapi::tvAlignLeft;
    case L'c':
      return tvapi::tvAlignCenter;
    case L'r':
      return tvapi::tvAlignRight;
    case L'j':
      return tvapi::tvAlignAllWidth;
    default:
      return kNoAlign;
  }
}

// The letter of the alignment a paragraph code starting at i sets, or 0:
// the code holds its settings parted by commas up to its ";" (after an "x"
// of the extended form), the alignment among them as "q" and its letter
// ("\\pxqc;", "\\pi1,qj;", "\\pxi-3,l4,qr;").
wchar_t alignLetterAt(const std::wstring& text, std::size_t i) {
  if (text.compare(i, 2, L"\\p") != 0)
    return 0;
  const std::size_t end = std::min(text.find(L';', i + 2), text.size());
  std::size_t at = i + 2;
  if (at < end && text[at] == L'x')
    ++at;
  while (at < end) {
    const std::size_t comma = std::min(text.find(L',', at), end);
    if (text[at] == L'q')
      return at + 1 < comma ? text[at + 1] : 0;
    at = comma + 1;
  }
  return 0;
}

// A side of the text's frame, where the drawing defines one (over 2.5):
// that side where the text fits it (`actual` and `defined` in the drawing's
// units); a text that runs past it keeps at least that side, so that its
// lines still stand by their alignment in it, and at least as much as its
// lines take (`laid`, in the host's), so that none is narrowed.
double frameSide(double laid, double actual, double defined, double definedInHost) {
  // A line aligned right or centred makes the text exactly as wide as the
  // frame, but for the rounding of the layout's arithmetic.
  if (actual <= defined * (1 + 1e-9))
    return definedInHost;
  return std::max(laid, std::fabs(definedInHost));
}

bool mirroredAsFilling(ACADIFC_Tuning* tuning) {
  return tuning && tuning->GetImportTypeObject(ot_mirrorText) == imp_asColorFilling;
}

TaText* hostText(const tvapi::IAPIObjectPtr& object) {
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  return descriptor ? dynamic_cast<TaText*>(descriptor->GetMdViewObj()) : nullptr;
}

void deleteLater(const tvapi::IAPIObjectPtr& object) {
  LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr{object});
}

}  // namespace

bool OdDbMText_Dumper::NeedsMacro(const std::wstring& contents) {
  if (contents.find(L"\\P") != std::wstring::npos || contents.find(L"\\N") != std::wstring::npos)
    return false;
  for (const wchar_t* code : {L"\\A1", L"\\A2"})
    for (std::size_t at : occurrences(contents, code))
      if (stackInGroup(contents, at))
        return true;
  return false;
}

std::vector<int> OdDbMText_Dumper::ParagraphAligns(const std::wstring& contents) {
  std::vector<int> aligns;
  const std::size_t firstBreak = contents.find(L"\\P");
  const std::wstring first = contents.substr(0, firstBreak);
  int align = kNoAlign;
  for (std::size_t i = first.find(L"\\p"); i != std::wstring::npos; i = first.find(L"\\p", i + 1))
    if (const wchar_t letter = alignLetterAt(first, i)) {
      align = alignOfLetter(letter);
      break;
    }
  aligns.push_back(align);
  for (std::size_t at = firstBreak; at != std::wstring::npos; at = contents.find(L"\\P", at + 2)) {
    if (const wchar_t letter = alignLetterAt(contents, at + 2))
      align = alignOfLetter(letter);
    aligns.push_back(align);
  }
  return aligns;
}

int OdDbMText_Dumper::GetAlign(const OdDbMText* pMText, bool mirrored) {
  if (!pMText)
    return tvapi::tvAlignLeft;
  switch (pMText->attachment()) {
    case OdDbMText::kTopLeft:
    case OdDbMText::kMiddleLeft:
    case OdDbMText::kBottomLeft:
      return mirrored ? tvapi::tvAlignRight : tvapi::tvAlignLeft;
    case OdDbMText::kTopCenter:
    case OdDbMText::kMiddleCenter:
    case OdDbMText::kBottomCenter:
      return tvapi::tvAlignCenter;
    case OdDbMText::kTopRight:
    case OdDbMText::kMiddleRight:
    case OdDbMText::kBottomRight:
      return mirrored ? tvapi::tvAlignLeft : tvapi::tvAlignRight;
    default:
      return tvapi::tvAlignLeft;
  }
}

void OdDbMText_Dumper::CalcOffset(const OdDbMText* pMText, double firstLineHeight, double gabLeft, double& deltaX,
                                  double& deltaY, bool mirrored) const {
  if (!pMText || !libtool)
    return;
  double h = pMText->actualHeight() * libtool->CurrentViewScale();
  libtool->ScaleWLT(h, false);
  const double leftColumn = mirrored ? gabLeft : -gabLeft;
  switch (pMText->attachment()) {
    case OdDbMText::kTopLeft:
      deltaX = leftColumn;
      deltaY = -firstLineHeight;
      break;
    case OdDbMText::kTopCenter:
      deltaY = -firstLineHeight;
      break;
    case OdDbMText::kTopRight:
      deltaX = -leftColumn;
      deltaY = -firstLineHeight;
      break;
    case OdDbMText::kMiddleLeft:
      deltaX = leftColumn;
      deltaY = h / 2 - firstLineHeight;
      break;
    case OdDbMText::kMiddleCenter:
      deltaY = h / 2 - firstLineHeight;
      break;
    case OdDbMText::kMiddleRight:
      deltaX = -leftColumn;
      deltaY = h / 2 - firstLineHeight;
      break;
    case OdDbMText::kBottomLeft:
      deltaX = leftColumn;
      deltaY = h - firstLineHeight;
      break;
    case OdDbMText::kBottomCenter:
      deltaY = h - firstLineHeight;
      break;
    case OdDbMText::kBottomRight:
      deltaX = -leftColumn;
      deltaY = h - firstLineHeight;
      break;
    default:
      break;
  }
}

void OdDbMText_Dumper::SetTextLocation(const tvapi::IDrawingTextPtr& ptrText, const OdDbMText& pMText,
                                       double firstLineHeight, bool mirrored, double angle) {
  if (!ptrText || !libtool)
    return;
  const double scale = libtool->CurrentViewScale();
  TaText* host = hostText(tvapi::IAPIObjectPtr{ptrText});
  if (host && tuning) {
    double h = tuning->GetHeightKoef() * pMText.textHeight() * scale;
    libtool->ScaleWLT(h, false);
    host->SetLineStep(h * 5.0 / 3.0 * pMText.lineSpacingFactor());
  }
  GkCartPoint3D location = libtool->ConvertPoint3D(pMText.location(), true);
  location.x *= scale;
  location.y *= scale;
  GkRect gab;
  if (host)
    host->GetLocalGabarit(gab);
  double deltaX = 0, deltaY = 0;
  CalcOffset(&pMText, firstLineHeight, gab.IsEmpty() ? 0.0 : gab.left, deltaX, deltaY, mirrored);
  SLWrapperLT::SetTextAlignPos(tvapi::ITextPtr{ptrText}, tvapi::tvAllocationEnum(GetAlign(&pMText, mirrored)));

  // A line the layout wrapped stands as the paragraph it is of.
  const std::vector<int> aligns = ParagraphAligns(pMText.contents().c_str());
  if (tvapi::ITextPtr text{ptrText}) {
    const std::vector<bool>* starts = storeEnt ? &storeEnt->ParagraphStarts() : nullptr;
    const bool told = starts && starts->size() == text->GetLinesCount();
    std::size_t paragraph = 0;
    for (std::size_t l = 0; l < text->GetLinesCount(); ++l) {
      if (l > 0 && (!told || (*starts)[l]))
        ++paragraph;
      if (paragraph < aligns.size() && aligns[paragraph] < kNoAlign)
        if (tvapi::ITextLinePtr line = text->GetLine(l))
          line->SetAlign(aligns[paragraph]);
    }
  }

  const double c = std::cos(angle), s = std::sin(angle);
  const double x = (location.x + deltaX * c - deltaY * s) / scale;
  const double y = (location.y + deltaX * s + deltaY * c) / scale;
  ptrText->SetX(x);
  ptrText->SetY(y);
  ptrText->SetAngle(angle * kRadToDeg);
  if (host)
    host->Reformat();
}

void OdDbMText_Dumper::GetIndent(const OdDbMTextIndent& indent, double& firstLineInd, double& paragraphInd) const {
  firstLineInd = indent.firstLineIndent;
  paragraphInd = indent.paragraphIndent;
  if (libtool) {
    libtool->ScaleWLT(firstLineInd, true);
    libtool->ScaleWLT(paragraphInd, true);
  }
}

void OdDbMText_Dumper::SetParagraphsIndent(const tvapi::IDrawingTextPtr& ptrText, const OdDbMText& pMText) {
  TaText* host = ptrText && libtool ? hostText(tvapi::IAPIObjectPtr{ptrText}) : nullptr;
  tvapi::ITextPtr text{ptrText};
  if (!host || !text)
    return;
  OdArray<OdDbMTextIndent> indents;
  pMText.getParagraphsIndent(indents);
  if (indents.empty())
    return;
  // The host does not wrap: every line begins a paragraph.
  const std::size_t lines = text->GetLinesCount();
  if (lines == std::size_t(indents.size()))
    for (std::size_t l = 0; l < lines; ++l) {
      double firstLine = 0, paragraph = 0;
      GetIndent(indents[l], firstLine, paragraph);
      host->SetLineIndent(l, paragraph, firstLine);
    }
  host->Reformat();
}

tvapi::IAPIObjectPtr OdDbMText_Dumper::MakeMTexMacro(const OdDbMText& mtext, ACADIFC_StorePrimitive* store) {
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(true);
  if (!macro)
    return tvapi::IAPIObjectPtr();
  if (store)
    store->MakeMakroTextsFromMTEXT(macro, mtext, 1, tuning, m_rgbColor);
  if (acadReading)
    acadReading->SetLayerForObject(tvapi::IAPIObjectPtr{macro}, mtext.layer());
  if (tvapi::IDrawingObjectPtr drawn{macro})
    drawn->Update();
  return tvapi::IAPIObjectPtr{macro};
}

tvapi::IAPIObjectPtr OdDbMText_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* mtext = dynamic_cast<OdDbMText*>(&ent);
  if (!mtext)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  if (!PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) || !storeEnt) {
    EndSetToModel(made, ent, true);
    return made;
  }
  record(ent, transform, false);
  if (NeedsMacro(mtext->contents().c_str())) {
    made = MakeMTexMacro(*mtext, storeEnt);
    EndSetToModel(made, ent, true);
    return made;
  }
  tvapi::IDrawingTextPtr text = LibFunc::Text();
  double firstLineHeight = 0;
  // A null text (-1) is no more a success than an empty one (0).
  const int lines =
      text ? storeEnt->MakeTarvenTextFromMTEXT(tvapi::ITextPtr{text}, *mtext, 1, int32_t(m_rgbColor), firstLineHeight,
                                               true)
           : 0;
  if (lines <= 0) {
    if (text)
      deleteLater(tvapi::IAPIObjectPtr{text});
    EndSetToModel(made, ent, true);
    return made;
  }
  made = tvapi::IAPIObjectPtr{text};
  const bool asFilling = mirroredAsFilling(tuning);
  double angle = 0;
  const bool mirrored = libtool->GetTextMirroredStateAndAngle(OdDbMTextPtr(mtext), true, angle);
  SLWrapperLT::SetMTextAlign(tvapi::ITextPtr{text}, tvapi::tvAlignEnum(GetAlign(mtext, false)));
  text->Update();
  SetTextLocation(text, *mtext, firstLineHeight, mirrored, angle);
  SetParagraphsIndent(text, *mtext);
  TaText* host = hostText(made);
  if (mirrored && host) {
    host->SetMirrored(true);
    text->Update();
  }
  // The text's frame: the drawing's where it defines one, else as the
  // lines lie.
  if (host) {
    GkRect laid;
    host->GetLocalGabarit(laid);
    double width = laid.Width(), height = laid.Height();
    if (mtext->width() > 2.5) {
      double defined = mtext->width();
      libtool->ScaleWLT(defined, true);
      width = frameSide(width, mtext->actualWidth(), mtext->width(), defined);
    }
    if (mtext->height() > 2.5) {
      double defined = mtext->height();
      libtool->ScaleWLT(defined, false);
      height = frameSide(height, mtext->actualHeight(), mtext->height(), defined);
    }
    if (width > 0 && height > 0) {
      // Kept with its sides in order, as the host's frames are.
      text->SetWidth(std::fabs(width));
      text->SetFrameHeight(std::fabs(height));
      host->Reformat();
    }
  }
  if (asFilling && (mirrored || libtool->IsNeedTextTransform())) {
    tvapi::IAPIObjectPtr outlines = libtool->ConvertTransformText(text, GkCartPoint(text->GetX(), text->GetY()),
                                                                  false, false, int32_t(m_rgbColor));
    if (outlines) {
      deleteLater(made);
      made = outlines;
    }
  }
  EndSetToModel(made, ent, true);
  return made;
}
