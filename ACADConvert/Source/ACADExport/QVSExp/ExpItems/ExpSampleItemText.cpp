/*
 * Writes the first line of a drawing text as one multiline text entity. Write reads the text in
 * its own coordinates, carries its point through the view and owner matrices, and feeds the line's
 * items through a factory into an ExpTextContent that builds the format string.
 * CalculateTextPosition then shifts the point to the entity's attachment point, and WriteText
 * creates and appends the entity with a shared text style. The choice between SHX and TrueType
 * comes from one setting, read both for the content and for that style, and the two must agree.
 */
#include "ExpSampleItemText.h"

#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibCECoreFunc.h"

#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>

#include <cmath>
#include <memory>

namespace {

const wchar_t kTextStyleName[] = L"TTEXTSTYLE";
// The mask round a text stays clear of the characters.
constexpr double kBackgroundScale = 1.1;
// The size stored in the style record; WriteText gives every entity a height of its own.
constexpr double kTextStyleSize = 5;

// Passed to the item wrappers when there is no symbol container, so that they have maps to search
// in either case.
const ExpSymbolsMapHolder::map_t kNoSymbols;
const ExpSymbolsMapHolder::map_ttf_t kNoSymbolsTTF;

}  // namespace

ExpSampleItemText::ExpSampleItemText(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                     ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                     ISettingsContainer* pSettingsContainer, bool bInner,
                                     ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                         objType, colorForce) {}

ExpSampleItemText::~ExpSampleItemText() = default;

bool ExpSampleItemText::OwnerTextMtrIsIdentity() const {
  // A copy, because the method is const and unknown flags have to be worked out again on the
  // matrix. No flag set counts as identity.
  GkMatrix matrix = m_ownerTextMtr;
  const uint8_t flags =
      (matrix.Flags() & GkMatrixFlags::kFlagsUnknown) != 0 ? matrix.ResetFlag() : matrix.Flags();
  return flags == 0;
}

bool ExpSampleItemText::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::ITextPtr text{m_obj};
  tvapi::IDrawingTextPtr drawingText{m_obj};
  if (!m_obj || !text || !drawingText)
    return false;
  MdAbstractView* view = GetObjectViewBase(tvapi::ITarvenAPIObjectPtr(m_obj));
  // The text's own coordinates for the time it is read; its kind is given back.
  const TVAPIPtrCSWarper coordinates(m_obj, tvapi::tvAllParam);

  // A text that reaches no view is taken as lying on the sheet.
  GkMatrix viewMatrix;
  // For an inner text the view matrix stays as constructed, so neither the point nor the angle
  // below takes anything from the view.
  if (!m_bInner && view)
    view->GeomToSheet(viewMatrix);
  const double textAngle = drawingText->GetAngle();
  GkCartPoint point(drawingText->GetX(), drawingText->GetY());
  viewMatrix.Transform(point);
  // The order matters: first from the view to the sheet, then through the owner's matrix.
  // Exchanged, a turn and a shift would give another point.
  m_ownerTextMtr.Transform(point);

  tvapi::ITextLinePtr line = text->GetLine(0);
  if (!line)
    return false;
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  if (!settings)
    return false;
  const ExpDXFDWGSettingsBase& params = settings->GetSettingsDXFDWG();
  // GetTextStyle tests the same setting to pick its font. Changing one without the other would set
  // SHX codes in a TrueType style or the reverse.
  const bool shx = !params.GetNotTrueTypeToTxt();

  // A line style of 0 means none of its own, and the text's style is used.
  int style = line->GetTextStyle();
  if (style == 0)
    style = text->GetTextStyle();
  const ExpTextProperties properties(style, m_dXScale, params.GetColorByLayer(), shx,
                                     params.GetNarrowAutoCorrection());
  // Without a database the code page is undefined, and the content then searches the characters
  // unconverted.
  ExpTextContent content(properties, pDb ? pDb->getDWGCODEPAGE() : CP_UNDEFINED);
  // One factory serves the whole line: it remembers which fractions and deviations are open from
  // item to item.
  ExpTextItemFactory factory;
  // Keeps the last item with a font, even one for which no wrapper is made; its height places the
  // text vertically.
  tvapi::ITextItemPtr lastItem;
  for (std::size_t n = 0; n < line->GetItemCount(); ++n) {
    const tvapi::ITextItemPtr item = line->GetItem(n);
    if (!item || !tvapi::ITextFontPtr(item))
      continue;
    lastItem = item;
    const ExpSymbolsMapHolder::map_t& symbols = m_pSymbolContainer ? m_pSymbolContainer->GetSymbolMap() : kNoSymbols;
    const ExpSymbolsMapHolder::map_ttf_t& symbolsTTF =
        m_pSymbolContainer ? m_pSymbolContainer->GetSymbolMapTTF() : kNoSymbolsTTF;
    // The factory returns a bare pointer that the caller owns. Null stands for a kind that is not
    // written.
    std::unique_ptr<ExpTextItem> wrapper(factory.CreateTextItem(item, properties, symbols, symbolsTTF, shx));
    if (wrapper)
      content += *wrapper;
  }
  // Has to follow the last item: it closes a stack the line left open.
  content.EndLine(factory);

  // The view's own turn, read from the first matrix row, is added in degrees to the text's angle:
  // a view turned by 30° and a text at 15° give 45°.
  double angle = std::atan2(viewMatrix.Get(0, 1), viewMatrix.Get(0, 0)) * Math::RADDEG + textAngle;
  const std::pair<double, double> location = CalculateTextPosition(drawingText, lastItem, point.x, point.y, angle);
  // With an owner matrix the entity is written unturned. CalculateTextPosition leaves the angle
  // aside in the same case, so offset and rotation agree.
  if (!OwnerTextMtrIsIdentity())
    angle = 0;
  return WriteText(location, angle, properties.m_crColor, content, pDb, pOuterBlock);
}

std::pair<double, double> ExpSampleItemText::CalculateTextPosition(const tvapi::IDrawingTextPtr& ptrDrText,
                                                                   const tvapi::ITextItemPtr& lastItem, double x,
                                                                   double y, double angle) const {
  // A right text ends at its point and a centred one is halved by it; the
  // entity is attached at its left, so it starts a length or half of one
  // before the point.
  double dx = 0;
  const int allocation = ptrDrText ? ptrDrText->GetAllocation() : tvapi::tvAlLeft;
  if (allocation == tvapi::tvAlRight)
    dx = -LibCECoreFunc::GetTextLengthFromReference(ptrDrText);
  else if (allocation == tvapi::tvAlCentre)
    dx = -LibCECoreFunc::GetTextLengthFromReference(ptrDrText) / 2;
  double dy = 0;
  // Lifts the attachment point from the text's point by the height of the last item. Without such
  // an item there is no lift, and a middle attachment takes half of it.
  if (const tvapi::ITextFontPtr font{lastItem})
    dy = font->GetHeight();
  if (m_textAttachment == OdDbMText::kMiddleLeft)
    dy /= 2;
  if (!OwnerTextMtrIsIdentity())
    return {x + dx, y + dy};
  const double c = std::cos(angle * Math::DEGRAD), s = std::sin(angle * Math::DEGRAD);
  // The offset is turned with the text. A right text of length 40 and height 5 at (100, 50), angle
  // 90°, has dx = -40 and dy = 5 and is attached at (95, 10): it starts 40 below its point and
  // rises to it.
  return {x + dx * c - dy * s, y + dx * s + dy * c};
}

bool ExpSampleItemText::WriteText(const std::pair<double, double>& location, double angle, int32_t crColor,
                                  const ExpTextContent& content, OdDbDatabasePtr& pDb,
                                  OdDbBlockTableRecordPtr& pOuterBlock) const {
  if (!pOuterBlock)
    return false;
  // The layer first: an entity never appended would stay behind in the engine.
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType)
                                               : OdDbObjectId();
  // With no layer container the id is invalid too, and nothing is written.
  if (!layer.isValid())
    return false;
  OdDbMTextPtr entity = OdDbMText::createObject();
  if (!entity)
    return false;
  entity->setLayer(layer, true, false);
  OdDbEntityPtr asEntity(entity.get());
  JustSetEntityColor(asEntity, crColor, true);

  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  const bool background = settings && settings->GetSettingsDXFDWG().BackgroundFillOn();
  entity->setBackgroundFill(background);
  entity->setUseBackgroundColor(background);
  if (background)
    entity->setBackgroundScaleFactor(kBackgroundScale);

  // A null id comes back when there is no database or no style table.
  entity->setTextStyle(GetTextStyle(pDb));
  entity->setLocation(QVGePoint3d(location.first, location.second, 0));
  entity->setAttachment(m_textAttachment);
  entity->setRotation(angle * Math::DEGRAD);
  // The properties have followed the items, so this is the height in force at the end of the line.
  // The content opens with a height code of its own and does not depend on it.
  entity->setTextHeight(content.m_textProperties.m_dHeight);
  // "\A1;" centres the line's text vertically against its stacks, and the braces enclose the whole
  // content.
  if (content.m_bStackExist) {
    OdString wrapped(L"\\A1;{");
    wrapped += content.m_strContent;
    wrapped += L'}';
    entity->setContents(wrapped);
  } else {
    entity->setContents(content.m_strContent);
  }
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}

// Opens the table for writing because a record may be added. A style already there under the name
// is returned as it is, so the settings shape it just once, when the first text of the drawing
// creates it.
OdDbObjectId ExpSampleItemText::GetTextStyle(OdDbDatabasePtr& pDb) const {
  if (!pDb)
    return OdDbObjectId();
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(pDb->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
  if (!table)
    return OdDbObjectId();
  const OdString name(kTextStyleName);
  if (table->has(name))
    return table->getAt(name);
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  if (!record)
    return OdDbObjectId();
  record->setName(name);
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  // Without settings the record is added with neither a font nor an X scale set here.
  if (settings) {
    const ExpDXFDWGSettingsBase& params = settings->GetSettingsDXFDWG();
    if (params.GetNotTrueTypeToTxt())
      record->setFont(OdString(L"Gost Type AU"), false, false, 1, 0);
    else
      record->setFileName(OdString(L"GOST_AU.SHX"));
    record->setXScale(params.GetNarrowDraft());
  }
  record->setTextSize(kTextStyleSize);
  return table->add(record.get());
}
