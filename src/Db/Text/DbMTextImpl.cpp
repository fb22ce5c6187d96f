/*
 * Keeps the properties of a multi-line text and carries them through copying, annotation scales
 * and transformations. The values live in the object's renderer, column and background records,
 * and a text with annotation scales has a context for each scale besides. Many setters write to
 * the current scale's context and change the object's own record only when that scale is the
 * default one or there is none; the matching getters ask a non-default scale first. Setters that
 * affect the layout call invalidate, and readers of the laid-out box have a stale layout made
 * again.
 */
#include "Text/DbMTextImpl.h"

#include <QV/Base/CharConverter.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Leaders/DbTextObjectContextDataImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/MTextContext.h"
#include "Text/MTextParser.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Sizes up to this count as none.
constexpr double kNoSize = 1e-10;
constexpr double kMinLineSpacing = 0.25;
constexpr double kMaxLineSpacing = 4.0;
constexpr double kMinBackgroundScale = 1.0;
constexpr double kMaxBackgroundScale = 5.0;
// The border offsets a background also takes, besides 1 to 5.
constexpr double kBackgroundScales[] = {-1.1, -1.25, -2.2, -2.5};
constexpr unsigned char kFillGrey = 200;
constexpr unsigned short kNoColorIndex = 257;
constexpr wchar_t kTextField[] = L"TEXT";
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kParagraph = L'\n';
constexpr wchar_t kSoftBreak = L' ';
constexpr wchar_t kFractionSign = L'/';

bool isCenter(int a) { return a == 2 || a == 5 || a == 8; }
bool isRight(int a) { return a == 3 || a == 6 || a == 9; }
bool isMiddle(int a) { return a >= 4 && a <= 6; }
bool isBottom(int a) { return a >= 7 && a <= 9; }

// The attachment's column: 0 left, 1 centre, 2 right.
int columnOf(int a) { return isCenter(a) ? 1 : isRight(a) ? 2 : 0; }
// The attachment's row: 0 top (and out of range), 1 middle, 2 bottom.
int rowOf(int a) { return isMiddle(a) ? 1 : isBottom(a) ? 2 : 0; }
// The inverse of rowOf and columnOf for valid attachments: row 1 and column 2 give 1 * 3 + 2 + 1 =
// 6, the middle right.
int attachmentAt(int row, int column) { return row * 3 + column + 1; }

// Measures the direction from the X axis of the plane that belongs to the normal. A direction
// along the normal has no angle there and gives 0.
double angleInPlane(const QVGeVector3d& v, const QVGeVector3d& normal) {
  QVGeVector3d inPlane = v;
  inPlane.transformBy(QVGeMatrix3d::worldToPlane(normal));
  if (inPlane.x == 0.0 && inPlane.y == 0.0)
    return 0.0;
  double a = std::atan2(inPlane.y, inPlane.x);
  // Angles below zero are moved up by a full turn, so (0, -1) gives three quarters of a turn. A
  // tiny negative angle from rounding is left alone, or it would read as almost a full turn.
  if (a < -kNoSize)
    a += kTwoPi;
  return a;
}

// The stack's parts as plain text.
QVDB::String stackText(const StackedText& stack) {
  QVDB::String text = stack.top;
  // The sign stands only between two parts: 1 over 2 reads 1/2, while a lone part stands by
  // itself. A tolerance keeps its own separator, and the other kinds read as a slash.
  if (!stack.top.isEmpty() && !stack.bottom.isEmpty())
    text += stack.separator == StackedText::kTolerance ? static_cast<wchar_t>(stack.separator) : kFractionSign;
  text += stack.bottom;
  return text;
}

}  // namespace

QVDbMTextImpl::QVDbMTextImpl() {
  // Goes straight to the base class, so the layout is not invalidated while the object is still
  // being built.
  QVDbEntityImpl::setColorIndex(kNoColorIndex, false);
  createContextDataManager();
}

QVDbMTextImpl::~QVDbMTextImpl() = default;

QVDbMTextImpl* QVDbMTextImpl::getImpl(const QVDbMText* text) {
  // Gives null when the implementation behind the object is of another kind, so callers have to
  // check the result.
  return dynamic_cast<QVDbMTextImpl*>(QVDbObjectImpl::getImpl(text));
}

// ============================================================ object operations

void QVDbMTextImpl::deepCopy(const QVDbObjectImpl* source) {
  // A source of another kind hands over its database and nothing else.
  const auto* other = dynamic_cast<const QVDbMTextImpl*>(source);
  if (other != nullptr) {
    QVDbEntityImpl::deepCopy(source);
    copyTextStyle(*other);
    QVDb2dEntityImpl::deepCopy(other);
    m_renderer.deepCopy(&other->m_renderer);
    m_remakeFrags = other->m_remakeFrags;
    m_background = other->m_background;
    m_columns = other->m_columns;
    // The layout is copied along with its stale flag, so the copy need not lay out a current text
    // again. Copying onto itself leaves the lines as they are.
    if (other != this)
      m_lines = other->m_lines;
    m_styleValue = other->m_styleValue;
    m_spareText = other->m_spareText;
    m_regAppId = other->m_regAppId;
    m_version = other->m_version;
    m_default = other->m_default;
    m_skipContextTransform = other->m_skipContextTransform;
    m_plainText = other->m_plainText;
  }
  if (source != nullptr)
    setDatabase(source->database());
}

bool QVDbMTextImpl::subWorldDraw(QVGiWorldDraw* draw) {
  constexpr int kExtentsPass = 7;
  // Gives false only for an annotative text with a draw object whose regeneration type is below
  // the limit: type 6 gives false, type 7 gives true. Without a draw object the result is true.
  return !(isAnnotativeForRendering() && draw != nullptr && static_cast<int>(draw->regenType()) < kExtentsPass);
}

QVDB::ErrorStatus QVDbMTextImpl::setColor(const QVCmColor& color, bool doSubents) {
  // Laid-out runs carry a colour taken from the entity when they were made, so a new colour makes
  // the layout stale.
  invalidate();
  return QVDbEntityImpl::setColor(color, doSubents);
}

QVDB::ErrorStatus QVDbMTextImpl::setColorIndex(unsigned short index, bool doSubents) {
  invalidate();
  return QVDbEntityImpl::setColorIndex(index, doSubents);
}

// ============================================================ annotation scales

MTextContext* QVDbMTextImpl::currentContext() const {
  return QVDbMTextObjectContextDataImpl::viewOf(getCurrentContextDataImpl(publicObject()));
}

MTextContext* QVDbMTextImpl::defaultContext() const {
  QVDbContextDataSubManager* scales = annotationScales();
  if (scales == nullptr)
    return nullptr;
  // The scale marked as default is preferred; if none is marked, the first one the iterator meets
  // takes its place.
  if (QVDbObjectContextData* byDefault = scales->getDefaultContextData())
    return QVDbMTextObjectContextDataImpl::viewOf(byDefault);
  return QVDbMTextObjectContextDataImpl::viewOf(QVDbObjectContextDataIterator(scales).contextData());
}

std::vector<MTextContext*> QVDbMTextImpl::scaleContexts() const {
  std::vector<MTextContext*> views;
  // Scales whose data has no text view are skipped, so the list can be shorter than the number of
  // scales.
  for (QVDbObjectContextDataIterator it(annotationScales()); !it.done(); it.next())
    if (MTextContext* view = QVDbMTextObjectContextDataImpl::viewOf(it.contextData()))
      views.push_back(view);
  return views;
}

QVDbContextDataSubManager* QVDbMTextImpl::annotationScales() const {
  auto* manager = const_cast<QVDbMTextImpl*>(this)->contextDataManager();
  return manager != nullptr ? manager->getSubManager(kAnnotationScales) : nullptr;
}

void QVDbMTextImpl::copyFromContextData(QVDbObject*, QVDbObjectContextData* data, QVDbObjectContextData* previous) {
  copyFromContext(QVDbMTextObjectContextDataImpl::viewOf(data), QVDbMTextObjectContextDataImpl::viewOf(previous));
}

MTextContext* QVDbMTextImpl::nonDefaultContext() const {
  MTextContext* context = currentContext();
  // The default scale counts as none here, because its values are also kept in the object's own
  // fields, which the getters read in that case.
  return context != nullptr && !context->isDefault() ? context : nullptr;
}

MTextContext* QVDbMTextImpl::heightContext() const {
  MTextContext* context = currentContext();
  // Unlike nonDefaultContext, this falls back to the default scale, so the height functions find a
  // context even when no scale is current.
  return context != nullptr ? context : defaultContext();
}

void QVDbMTextImpl::copyFromContext(const MTextContext* context, const MTextContext* previous) {
  double s1 = 1.0;
  double s0 = 1.0;
  // A missing context counts as scale 1. If a context cannot tell its scale, the height is left as
  // it is.
  const bool scaled = (context == nullptr || context->getScale(s1)) && (previous == nullptr || previous->getScale(s0));
  if (scaled) {
    // A scale of practically zero is taken as 1, as the height is divided by it below.
    if (std::fabs(s1) <= kNoSize)
      s1 = 1.0;
    if (std::fabs(s0) <= kNoSize)
      s0 = 1.0;
    // Keeps the product of scale and height the same: going from scale 0.5 with height 4 to scale
    // 0.25 gives 0.5 * 4 / 0.25 = 8.
    m_renderer.Height = s0 * m_renderer.Height / s1;
  }
  // With one side missing only the height is converted; placement, box and columns are taken over
  // only between two known scales.
  if (context == nullptr || previous == nullptr)
    return;
  m_renderer.AttachPt = static_cast<std::uint8_t>(context->attachment());
  m_renderer.XDir = context->direction();
  setTextNormal(context->normal());
  m_renderer.Location = context->location();
  m_renderer.BoxWidth = context->actualWidth();
  m_renderer.BoxHeight = context->actualHeight();
  m_columns.ColumnType = context->columnType();
  m_renderer.RefRectHeight = context->definedHeight();
  m_renderer.RefRectWidth = context->definedWidth();
  if (m_columns.ColumnType != QVDbMText::kNoColumns) {
    m_columns.NumColumns = context->columnCount();
    m_columns.ColWidth = context->columnWidth();
    m_columns.Gutter = context->columnGutter();
    m_columns.AutoHeight = context->columnAutoHeight();
    m_columns.FlowReversed = context->columnFlowReversed();
    // The old heights belong to the scale being left. Manual dynamic columns get one entry for
    // each column, and those the new scale has no height for stay 0.
    m_columns.ColHeight.clear();
    if (!m_columns.AutoHeight && m_columns.ColumnType == QVDbMText::kDynamicColumns) {
      const int count = m_columns.NumColumns > 0 ? m_columns.NumColumns : 0;
      m_columns.ColHeight.resize(static_cast<unsigned>(count), 0.0);
      for (int i = 0; i < count && i < context->columnHeightCount(); ++i)
        m_columns.ColHeight[static_cast<unsigned>(i)] = context->columnHeight(i);
    }
  }
  invalidate();
}

// ============================================================ contents

int QVDbMTextImpl::setContents(const QVDB::String& text) {
  clearCache();
  m_renderer.Contents = text;
  // The escapes are decoded before the field codes are looked for, so fields are built from the
  // final characters.
  correctUnicodeWithCIF();
  invalidate();
  if (QVDbObject* owner = publicObject()) {
    QVDbObjectImpl* base = QVDbObjectImpl::getImpl(owner);
    if (!owner->isDBRO())
      base->removeMemoryFieldEntry();
    // The field of the former contents is removed before new ones are made, otherwise a plain text
    // would keep a field that no longer belongs to it.
    const QVDbObjectId field = owner->getField(QVDB::String(kTextField));
    if (!field.isNull())
      owner->removeField(field);
    // In a drawing the field codes become the text's fields.
    if (QVDbField* made = qvdbFieldCreator(m_renderer.Contents, database())) {
      QVDbObjectId id;
      owner->setField(kTextField, made, id);
    }
  }
  // The length is that of the stored contents, which can differ from the argument's once escapes
  // have been decoded.
  return static_cast<int>(m_renderer.Contents.length());
}

void QVDbMTextImpl::correctUnicodeWithCIF() {
  const QVDB::String decoded = QVCharConverter::convertCIFcoding(m_renderer.Contents);
  // Characters beyond the basic plane come as two escapes of UTF-16
  // halves; a lone half is kept as it is.
  QVDB::String joined;
  for (unsigned long i = 0; i < decoded.length(); ++i) {
    const auto high = static_cast<unsigned>(decoded[i]);
    // The last character has no successor and is paired with 0, which is never a lower half, so a
    // lone upper half at the end is kept.
    const auto low = i + 1 < decoded.length() ? static_cast<unsigned>(decoded[i + 1]) : 0u;
    if (high >= 0xD800 && high < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
      // Each half carries ten bits of the character above 0x10000. The halves D83D and DE00 give
      // 0x10000 + 0xF400 + 0x200 = 0x1F600.
      joined += static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
      // The lower half has been used, so the loop must step over it or it would be added a second
      // time.
      ++i;
    } else {
      joined += decoded[i];
    }
  }
  m_renderer.Contents = joined;
}

QVDB::String QVDbMTextImpl::text() {
  // Parsed without wrapping: the blanks between words stay with them.
  MTextParser parser(m_renderer.Contents);
  MTextParser::Stack stack;
  TextProps base;
  base.noWrap = true;
  stack.push(base);
  parser.parse(stack);
  QVDB::String plain;
  bool first = true;
  for (const QVArray<TextProps>& line : parser.lines) {
    // A line that starts a paragraph is set off by a line feed, a merely wrapped one by a blank. A
    // line without runs has no first run to ask and adds nothing.
    if (!first && !line.isEmpty())
      plain += line[0].paragraphStart ? kParagraph : kSoftBreak;
    first = false;
    for (const TextProps& run : line) {
      if (!run.isStacked) {
        plain += run.text;
        continue;
      }
      // A fraction after a number reads as a mixed number.
      if (!plain.isEmpty() && plain[plain.length() - 1] != kSoftBreak && plain[plain.length() - 1] != kParagraph)
        plain += kSoftBreak;
      // With the blank added above, a 2 followed by the stack 1 over 2 reads "2 1/2" instead of
      // "21/2".
      plain += stackText(run.stacked);
    }
  }
  m_plainText = plain;
  return m_plainText;
}

QVDB::ErrorStatus QVDbMTextImpl::setTextStyle(const QVDbObjectId& style) {
  setTextStyleId(style);
  // A text that is in no database yet joins that of its style; one that already has a database
  // keeps it.
  if (database() == nullptr && !style.isNull())
    setDatabase(style.database());
  invalidate();
  return QVDB::eOk;
}

double QVDbMTextImpl::textHeight() const {
  if (isAnnotative()) {
    // The stored height is that of the default scale, so another scale needs it converted. With a
    // default scale of 1, a stored height of 2.5 and a current scale of 0.5 the result is 1 * 2.5
    // / 0.5 = 5.
    const MTextContext* context = heightContext();
    double scale = 0.0;
    if (context != nullptr && !context->isDefault() && context->getScale(scale) && std::fabs(scale) > kNoSize) {
      double defaultScale = 1.0;
      const MTextContext* byDefault = defaultContext();
      if (byDefault != nullptr && !byDefault->getScale(defaultScale))
        defaultScale = 1.0;
      return defaultScale * m_renderer.Height / scale;
    }
  }
  return m_renderer.Height;
}

QVDB::ErrorStatus QVDbMTextImpl::setTextHeight(double height) {
  // Written as a negated comparison so that a value that is not a number is refused as well.
  if (!(height > 0.0))
    return QVDB::eInvalidInput;
  m_renderer.Height = height;
  if (isAnnotative()) {
    const MTextContext* context = heightContext();
    double scale = 0.0;
    if (context != nullptr && !context->isDefault() && context->getScale(scale) && std::fabs(scale) > kNoSize) {
      double defaultScale = 1.0;
      const MTextContext* byDefault = defaultContext();
      if (byDefault != nullptr && !byDefault->getScale(defaultScale))
        defaultScale = 1.0;
      // Undoes the conversion of textHeight, so the height set is the one read back: 5 at scale
      // 0.5 is stored as 5 * 0.5 / 1 = 2.5.
      m_renderer.Height = height * scale / defaultScale;
    }
  }
  invalidate();
  return QVDB::eOk;
}

double QVDbMTextImpl::height() const {
  if (const MTextContext* context = nonDefaultContext())
    return context->definedHeight();
  return m_renderer.RefRectHeight;
}

QVDB::ErrorStatus QVDbMTextImpl::setHeight(double height) {
  // Zero stands for no defined height, and negative or vanishing values are turned into it.
  const double h = height <= kNoSize ? 0.0 : height;
  MTextContext* context = currentContext();
  if (context != nullptr)
    context->setDefinedHeight(h);
  if (context == nullptr || context->isDefault())
    m_renderer.RefRectHeight = h;
  return QVDB::eOk;
}

double QVDbMTextImpl::width() const {
  if (const MTextContext* context = nonDefaultContext()) {
    if (context->columnType() == QVDbMText::kNoColumns)
      return context->definedWidth();
    const int n = context->columnCount();
    // There is one gutter fewer than there are columns: three columns of width 10 with gutters of
    // 2 take 2 * 2 + 3 * 10 = 34.
    return context->columnGutter() * (n - 1) + context->columnWidth() * n;
  }
  if (m_columns.ColumnType == QVDbMText::kNoColumns)
    return m_renderer.RefRectWidth;
  const int n = m_columns.NumColumns;
  return n * m_columns.ColWidth + (n - 1) * m_columns.Gutter;
}

QVDB::ErrorStatus QVDbMTextImpl::setWidth(double width) {
  // Zero stands for no defined width, and negative values end up as zero too.
  const double w = width <= kNoSize ? 0.0 : width;
  if (MTextContext* context = currentContext()) {
    // While columns are in use the total width follows from them, so the given width is not
    // stored. The object's own record and the scale's context are checked separately, as each has
    // its own column type.
    if (context->isDefault() && m_columns.ColumnType == QVDbMText::kNoColumns)
      m_renderer.RefRectWidth = w;
    if (context->columnType() == QVDbMText::kNoColumns)
      context->setDefinedWidth(w);
  } else if (m_columns.ColumnType == QVDbMText::kNoColumns) {
    m_renderer.RefRectWidth = w;
  }
  invalidate();
  return QVDB::eOk;
}

double QVDbMTextImpl::boxWidth() {
  // A current layout with a real width answers at once. Otherwise actualWidth decides, which also
  // takes account of a scale other than the default.
  if (m_renderer.BoxWidth > 0.0 && !m_remakeFrags)
    return m_renderer.BoxWidth;
  return actualWidth();
}

double QVDbMTextImpl::boxHeight() {
  if (m_renderer.BoxHeight > 0.0 && !m_remakeFrags)
    return m_renderer.BoxHeight;
  return actualHeight(nullptr);
}

QVDB::ErrorStatus QVDbMTextImpl::setBoxWidth(double width) {
  m_renderer.BoxWidth = width;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setBoxHeight(double height) {
  m_renderer.BoxHeight = height;
  return QVDB::eOk;
}

double QVDbMTextImpl::descent() {
  // The layout is made again on every call, stale or not, so this costs more than reading the box.
  makeFragments(nullptr);
  return m_renderer.Descent;
}

QVDB::ErrorStatus QVDbMTextImpl::setLineSpacingFactor(double factor) {
  // The range check is negated so that a value that is not a number fails it too.
  if (!(factor >= kMinLineSpacing && factor <= kMaxLineSpacing))
    return QVDB::eInvalidInput;
  m_renderer.LineSpacingFactor = factor;
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setLineSpacingStyle(int style) {
  if (style != QVDB::kAtLeast && style != QVDB::kExactly)
    return QVDB::eInvalidInput;
  m_renderer.LineSpacingStyle = static_cast<std::int16_t>(style);
  return QVDB::eOk;
}

// ============================================================ placement

QVGePoint3d QVDbMTextImpl::location() const {
  // The top of the first line is the layout's: a stale layout is made again.
  if (m_remakeFrags)
    const_cast<QVDbMTextImpl*>(this)->makeFragments(nullptr);
  // When the layout has set the top of the first line, that point is returned in place of the
  // insertion point.
  return m_renderer.isFirstLineTopSet() ? m_renderer.FirstLineTop : m_renderer.Location;
}

QVDB::ErrorStatus QVDbMTextImpl::setLocation(const QVGePoint3d& location) {
  MTextContext* context = currentContext();
  if (context != nullptr)
    context->setLocation(location);
  // The default scale is kept in two places, its context and the object's own fields, and both
  // must agree. Another scale's value goes to its context alone, so the default placement
  // survives.
  if (context == nullptr || context->isDefault())
    m_renderer.Location = location;
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setDirection(const QVGeVector3d& direction) {
  // The direction is stored with unit length, so its size carries no meaning later.
  const QVGeVector3d unit = direction.normal(QVGeContext::gTol);
  MTextContext* context = currentContext();
  if (context != nullptr)
    context->setDirection(unit);
  if (context == nullptr || context->isDefault())
    m_renderer.XDir = unit;
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setTextNormal(const QVGeVector3d& normal) {
  // The text keeps one normal: the one it is filed with is the one it is
  // drawn in.
  setNormal(normal);
  m_renderer.TextNormal = normal;
  invalidate();
  return QVDB::eOk;
}

double QVDbMTextImpl::rotation() const {
  const MTextContext* context = nonDefaultContext();
  // Both the scale's direction and the object's own are measured in the plane of the object's
  // normal.
  return angleInPlane(context != nullptr ? context->direction() : m_renderer.XDir, m_normal);
}

double QVDbMTextImpl::rotation(const QVGeVector3d& v) const { return angleInPlane(v, m_normal); }

QVDB::ErrorStatus QVDbMTextImpl::setRotation(double angle) {
  // The angle is laid out in the plane's own coordinates and then taken to the world, the reverse
  // of what rotation() does.
  QVGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
  direction.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
  MTextContext* context = currentContext();
  if (context != nullptr)
    context->setDirection(direction);
  if (context == nullptr || context->isDefault())
    m_renderer.XDir = direction;
  invalidate();
  return QVDB::eOk;
}

int QVDbMTextImpl::attachment() const {
  if (const MTextContext* context = nonDefaultContext())
    return context->attachment();
  return m_renderer.AttachPt;
}

QVDB::ErrorStatus QVDbMTextImpl::setAttachment(int attachment) {
  if (attachment < QVDbMText::kTopLeft || attachment > QVDbMText::kBottomRight)
    return QVDB::eInvalidInput;
  MTextContext* context = currentContext();
  if (context != nullptr)
    context->setAttachment(attachment);
  if (context == nullptr || context->isDefault())
    m_renderer.AttachPt = static_cast<std::uint8_t>(attachment);
  invalidate();
  return QVDB::eOk;
}

bool QVDbMTextImpl::isAttachmentCenter() const { return isCenter(attachment()); }

bool QVDbMTextImpl::isAttachmentRight() const { return isRight(attachment()); }

// Moves the insertion point to another attachment while the text stays where it is. The location
// shifts by the distance between the two points on the frame, turned with the text.
QVDB::ErrorStatus QVDbMTextImpl::setAttachmentMovingLocation(int target) {
  if (target < QVDbMText::kTopLeft || target > QVDbMText::kBottomRight)
    return QVDB::eInvalidInput;
  MTextContext* context = nonDefaultContext();
  // Two views of the scale are needed: values are read from a context only if it is not the
  // default, but a default scale's context must still be written.
  MTextContext* written = currentContext();
  const int current = context != nullptr ? context->attachment() : m_renderer.AttachPt;
  const QVGePoint3d base = context != nullptr ? context->location() : m_renderer.Location;
  if (current == target)
    return QVDB::eOk;
  // Called for its effect, not its result: a stale layout is made again, so the box sizes used
  // below are current.
  if (context == nullptr)
    actualWidth();
  if (textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead) == nullptr)
    return QVDB::eRecordNotInTable;

  // Laid out horizontally whatever the flow, so the frame is the
  // horizontal one; its height is the laid-out one, which the layout
  // places the lines by.
  const double refWidth = m_renderer.RefRectWidth;
  double w = 0.0;
  double h = 0.0;
  if (context == nullptr) {
    // The defined width is the frame's width unless it is missing or CountValue is 2 or more; then
    // the laid-out box is used.
    const bool noWidth = std::fabs(refWidth) <= kNoSize;
    w = noWidth || m_renderer.CountValue >= 2 ? m_renderer.BoxWidth : refWidth;
    h = m_renderer.BoxHeight > kNoSize ? m_renderer.BoxHeight : m_renderer.Height;
  } else {
    // Tried in order of preference: defined height, laid-out height, text height. The first that
    // is not practically zero is taken.
    const double heights[] = {m_renderer.RefRectHeight, m_renderer.BoxHeight, m_renderer.Height};
    for (double value : heights)
      if (std::fabs(value) > kNoSize) {
        h = value;
        break;
      }
    w = std::fabs(refWidth) > kNoSize && context->columnCount() == 0 ? refWidth : m_renderer.BoxWidth;
  }
  // Gives the attachment point as seen from the frame's top left corner, with y running downwards
  // as negative. On a frame of 10 by 4, attachment 5 lies at (5, -2) and attachment 9 at (10, -4).
  const auto offset = [&](int a, double& x, double& y) {
    x = isCenter(a) ? w / 2.0 : isRight(a) ? w : 0.0;
    y = isMiddle(a) ? -h / 2.0 : isBottom(a) ? -h : 0.0;
  };
  double fx = 0.0;
  double fy = 0.0;
  double gx = 0.0;
  double gy = 0.0;
  offset(current, fx, fy);
  offset(target, gx, gy);
  const double dx = gx - fx;
  const double dy = gy - fy;
  const double r = rotation();
  // The shift is turned by the text's rotation before it is added. From attachment 1 to 5 on a 10
  // by 4 frame it is (5, -2), and for a text turned by a quarter it becomes (2, 5).
  const QVGePoint3d moved(base.x + dx * std::cos(r) - dy * std::sin(r), base.y + dx * std::sin(r) + dy * std::cos(r),
                          base.z);
  if (written != nullptr) {
    written->setLocation(moved);
    written->setAttachment(target);
    // For another scale the work ends here, as the object's own fields hold the default scale's
    // placement.
    if (!written->isDefault())
      return QVDB::eOk;
  }
  m_renderer.Location = moved;
  m_renderer.AttachPt = static_cast<std::uint8_t>(target);
  invalidate();
  return QVDB::eOk;
}

int QVDbMTextImpl::horizontalMode() const {
  const int a = m_renderer.AttachPt;
  if (a < 2 || a > 9)
    return QVDbMText::kHorzLeft;
  // The column number is returned as the mode, which relies on the horizontal mode constants
  // running 0, 1, 2 from left to right.
  return columnOf(a);
}

int QVDbMTextImpl::verticalMode() const {
  const int a = m_renderer.AttachPt;
  if (a < 4 || a > 9)
    return QVDbMText::kVertTop;
  return isMiddle(a) ? QVDbMText::kVertMiddle : QVDbMText::kVertBottom;
}

QVDB::ErrorStatus QVDbMTextImpl::setHorizontalMode(int mode) {
  if (mode < QVDbMText::kHorzLeft || mode > QVDbMText::kHorzRight)
    return QVDB::eNotApplicable;
  // Only the column changes: attachment 8 set to the right becomes 2 * 3 + 2 + 1 = 9. An
  // attachment out of range is treated as being in the top row.
  m_renderer.AttachPt = static_cast<std::uint8_t>(attachmentAt(rowOf(m_renderer.AttachPt), mode));
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setVerticalMode(int mode) {
  if (mode < QVDbMText::kVertBottom || mode > QVDbMText::kVertTop)
    return QVDB::eNotApplicable;
  // Vertical modes are numbered from the bottom up while attachment rows run from the top down, so
  // the mode cannot serve as the row directly.
  const int row = mode == QVDbMText::kVertTop ? 0 : mode == QVDbMText::kVertMiddle ? 1 : 2;
  const int a = m_renderer.AttachPt;
  const int column = a >= 1 && a <= 9 ? columnOf(a) : 0;
  m_renderer.AttachPt = static_cast<std::uint8_t>(attachmentAt(row, column));
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setFlowDirection(int direction) {
  // Fewer directions can be set than isVertical understands: right to left and bottom to top are
  // refused here.
  if (direction != QVDbMText::kLtoR && direction != QVDbMText::kTtoB && direction != QVDbMText::kByStyle)
    return QVDB::eInvalidInput;
  m_renderer.DrawDir = static_cast<std::uint8_t>(direction);
  invalidate();
  return QVDB::eOk;
}

bool QVDbMTextImpl::isVertical() const {
  const int d = m_renderer.DrawDir;
  // A direction of 0 counts as vertical, like the two vertical ones.
  if (d == 0 || d == QVDbMText::kTtoB || d == QVDbMText::kBtoT)
    return true;
  if (d == QVDbMText::kLtoR || d == QVDbMText::kRtoL)
    return false;
  // Every other direction leaves the choice to the text style; if the style cannot be opened, the
  // text is horizontal.
  const auto* style = textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead);
  return style != nullptr && style->isVertical();
}

// ============================================================ background

bool QVDbMTextImpl::backgroundFillOn() const { return (m_background.BackgroundFlags & QVBackgroundData::kFillOn) != 0; }

QVDB::ErrorStatus QVDbMTextImpl::setBackgroundFill(bool on) {
  if (!on) {
    // Only the flag is cleared, so the colour is still there when the fill is turned on again.
    m_background.BackgroundFlags &= static_cast<std::uint8_t>(~QVBackgroundData::kFillOn);
    return QVDB::eOk;
  }
  m_background.BackgroundFlags |= QVBackgroundData::kFillOn;
  // A fill switched on without a colour follows the drawing's background and gets a grey to hold.
  // The colour is then no longer none, so later calls leave both the grey and the background flag
  // alone.
  if (m_background.BackgroundColor.isNone()) {
    m_background.BackgroundFlags |= QVBackgroundData::kUseDrawingBackground;
    m_background.BackgroundColor.setRGB(kFillGrey, kFillGrey, kFillGrey);
  }
  return QVDB::eOk;
}

bool QVDbMTextImpl::useBackgroundColorOn() const {
  return (m_background.BackgroundFlags & QVBackgroundData::kUseDrawingBackground) != 0;
}

QVDB::ErrorStatus QVDbMTextImpl::setUseBackgroundColor(bool on) {
  if (on)
    m_background.BackgroundFlags |= QVBackgroundData::kUseDrawingBackground;
  else
    m_background.BackgroundFlags &= static_cast<std::uint8_t>(~QVBackgroundData::kUseDrawingBackground);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setBackgroundFillColor(const QVCmColor& color) {
  m_background.BackgroundColor = color;
  // Choosing a colour also turns the fill on. A real colour ends the use of the drawing's
  // background, while no colour turns it on.
  m_background.BackgroundFlags |= QVBackgroundData::kFillOn;
  if (color.isNone())
    m_background.BackgroundFlags |= QVBackgroundData::kUseDrawingBackground;
  else
    m_background.BackgroundFlags &= static_cast<std::uint8_t>(~QVBackgroundData::kUseDrawingBackground);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setBackgroundScaleFactor(double factor) {
  // Accepts the whole range from 1 to 5 and the listed negative values within a small tolerance,
  // so 1.5 and -1.25 pass while 0.5 and -1.5 are refused.
  bool accepted = factor >= kMinBackgroundScale && factor <= kMaxBackgroundScale;
  for (double value : kBackgroundScales)
    accepted = accepted || std::fabs(factor - value) <= kNoSize;
  if (!accepted)
    return QVDB::eInvalidInput;
  m_background.BackgroundScaleFactor = factor;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setBackgroundTransparency(const QVCmTransparency& transparency) {
  m_background.BackgroundTransparency = transparency;
  return QVDB::eOk;
}

// ============================================================ columns

int QVDbMTextImpl::columnType() const {
  if (const MTextContext* context = nonDefaultContext())
    return context->columnType();
  return m_columns.ColumnType;
}

int QVDbMTextImpl::columnCount() const {
  if (const MTextContext* context = nonDefaultContext())
    return context->columnCount();
  return m_columns.NumColumns;
}

double QVDbMTextImpl::columnWidth() const {
  if (const MTextContext* context = nonDefaultContext())
    return context->columnWidth();
  return m_columns.ColWidth;
}

QVDB::ErrorStatus QVDbMTextImpl::setColumnType(int type) {
  MTextContext* context = currentContext();
  if (context != nullptr)
    context->setColumnType(type);
  if (context == nullptr || context->isDefault())
    m_columns.ColumnType = type;
  invalidate();
  // Going back to no columns fixes the frame at the laid-out width. The type has to be stored
  // first, because setWidth takes no width while columns are in use.
  if (type == QVDbMText::kNoColumns)
    setWidth(m_renderer.BoxWidth);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setColumnFlowReversed(bool reversed) {
  m_columns.FlowReversed = reversed;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setStaticColumns(double width, double gutter, int count) {
  if (count < 0)
    return QVDB::eInvalidInput;
  m_columns.ColumnType = QVDbMText::kStaticColumns;
  m_columns.ColWidth = width;
  m_columns.Gutter = gutter;
  m_columns.NumColumns = count;
  // Static columns have no automatic height, so a setting left over from dynamic columns is
  // cleared.
  m_columns.AutoHeight = false;
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setDynamicColumns(double width, double gutter, bool autoHeight) {
  m_columns.ColumnType = QVDbMText::kDynamicColumns;
  m_columns.ColWidth = width;
  m_columns.Gutter = gutter;
  // The column count and any stored heights are kept from before.
  m_columns.AutoHeight = autoHeight;
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setColumnCount(int count) {
  if (count < 0)
    return QVDB::eInvalidInput;
  m_columns.NumColumns = count;
  // Heights of columns that no longer exist are dropped. A larger count adds none here;
  // setColumnHeight fills them in when one is set.
  if (m_columns.ColHeight.size() > static_cast<unsigned>(count))
    m_columns.ColHeight.resize(static_cast<unsigned>(count));
  invalidate();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextImpl::setColumnHeight(int index, double height) {
  if (index < 0 || index >= m_columns.NumColumns)
    return QVDB::eInvalidInput;
  // Every column up to the count gets an entry, with 0 for those not set yet, so the index below
  // is within the array.
  if (m_columns.ColHeight.size() < static_cast<unsigned>(m_columns.NumColumns))
    m_columns.ColHeight.resize(static_cast<unsigned>(m_columns.NumColumns), 0.0);
  m_columns.ColHeight[static_cast<unsigned>(index)] = height;
  return QVDB::eOk;
}

// ============================================================ transformation

QVDB::ErrorStatus QVDbMTextImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  QVDbDatabase* db = database();
  // A text outside a database is treated as if mirrored text were off, so it stays readable when
  // mirrored.
  const bool mirror = db != nullptr && db->mirrtext();
  if (isAnnotative() && !m_skipContextTransform) {
    // The object's own records serve as working space for each scale in turn, so their values are
    // saved first.
    const QVMTextRendererData ownData = m_renderer;
    const QVColumnsData ownColumns = m_columns;
    const QVGeVector3d ownNormal = m_normal;
    for (MTextContext* context : scaleContexts()) {
      m_renderer.AttachPt = static_cast<std::uint8_t>(context->attachment());
      m_renderer.XDir = context->direction();
      m_renderer.TextNormal = context->normal();
      m_normal = context->normal();
      m_renderer.Location = context->location();
      m_renderer.RefRectWidth = context->definedWidth();
      m_renderer.RefRectHeight = context->definedHeight();
      m_renderer.BoxWidth = context->actualWidth();
      m_renderer.BoxHeight = context->actualHeight();
      m_columns.ColumnType = context->columnType();
      m_columns.ColWidth = context->columnWidth();
      m_columns.NumColumns = context->columnCount();
      m_columns.Gutter = context->columnGutter();
      // The scale's values now stand in the object's fields, so the one routine serves every
      // scale, and copyFrom then takes the results back to the context.
      mtextTransformBy(transform, mirror);
      context->copyFrom(m_renderer, m_columns);
      // Restored after each scale, so that neither the next scale nor the object's own
      // transformation below starts from values already moved.
      m_renderer = ownData;
      m_columns = ownColumns;
      m_normal = ownNormal;
    }
  }
  // The object's own values are transformed once, after the scales. With m_skipContextTransform
  // set, this is the only pass.
  mtextTransformBy(transform, mirror);
  invalidate();
  return QVDB::eOk;
}

void QVDbMTextImpl::mtextTransformBy(const QVGeMatrix3d& m, bool mirror) {
  const double t = QVGeContext::gTol.equalVector();
  const QVGeVector3d oldX = m_renderer.XDir;
  const QVGeVector3d oldN = m_renderer.TextNormal;
  const QVGeVector3d oldY = oldN.crossProduct(oldX);

  m_renderer.Location.transformBy(m);
  QVGeVector3d x = oldX;
  x.transformBy(m);
  // A matrix that flattens the direction to nothing leaves a vector without length, which cannot
  // be made a unit vector.
  if (!x.isZeroLength())
    x.normalize();
  m_renderer.XDir = x;
  QVGeVector3d n = oldN;
  n.transformBy(m);
  if (!n.isZeroLength())
    n.normalize();
  m_renderer.TextNormal = n;

  QVGeVector3d unitX(1.0, 0.0, 0.0);
  unitX.transformBy(m);
  // The scale is how far the matrix stretches the world X axis, one factor for height and widths
  // alike: a uniform scaling by 2 turns a height of 2.5 into 5.
  const double k = unitX.length();
  m_renderer.Height *= k;
  m_renderer.RefRectWidth *= k;
  if (m_columns.ColumnType != QVDbMText::kNoColumns)
    m_columns.ColWidth *= k;

  QVGeVector3d mappedX = oldX;
  mappedX.transformBy(m);
  QVGeVector3d mappedY = oldY;
  mappedY.transformBy(m);
  // Mapped X and Y that turn against the mapped normal mean the matrix mirrors. Mirroring left to
  // right takes X to (-1, 0, 0) and keeps Y and the normal, so the cross product is (0, 0, -1) and
  // its product with the normal is negative.
  if (mappedX.crossProduct(mappedY).dotProduct(n) < 0.0) {
    if (mirror) {
      // With mirrored text on, the reversed normal makes the text appear as its mirror image;
      // direction and attachment need no change.
      m_renderer.TextNormal = -n;
    } else {
      // Otherwise the text must stay readable, and attachment or direction makes up for the
      // mirroring. The new and old directions are compared, each in its own plane, to see whether
      // the text was flipped end to end or top to bottom.
      QVGeVector3d a = mappedX;
      a.transformBy(QVGeMatrix3d::worldToPlane(n));
      QVGeVector3d b = oldX;
      b.transformBy(QVGeMatrix3d::worldToPlane(oldN));
      bool horizontal = (b.x > t && (a.x < -t || (std::fabs(a.x) <= t && a.y < -kNoSize))) ||
                        (b.x < -t && (a.x > t || (std::fabs(a.x) <= t && a.y > kNoSize))) ||
                        (std::fabs(b.x) <= t && ((b.y > t && a.x < -t) || (b.y < -t && a.x > t)));
      bool vertical = false;
      if (!horizontal) {
        // A text along the Y axis whose direction is simply reversed meets none of these tests and
        // counts as flipped end to end; any other remaining case is a flip from top to bottom.
        vertical = std::fabs(a.x - b.x) > t || std::fabs(std::fabs(a.y) + std::fabs(b.y) - 2.0) > t ||
                   std::fabs(a.y + b.y) > t;
        horizontal = !vertical;
      }
      const int att = m_renderer.AttachPt;
      const bool valid = att >= 1 && att <= 9;
      if (horizontal) {
        // Flipped end to end, the text reads in its former sense again and its attachment changes
        // sides: direction (-1, 0) goes back to (1, 0) and attachment 1 becomes 3.
        m_renderer.XDir = -m_renderer.XDir;
        m_renderer.AttachPt =
            static_cast<std::uint8_t>(valid ? attachmentAt(rowOf(att), 2 - columnOf(att)) : QVDbMText::kTopRight);
      } else {
        // Flipped top to bottom, the direction stays and the rows change places: attachment 1
        // becomes 7, while the middle row stays where it is.
        m_renderer.AttachPt =
            static_cast<std::uint8_t>(valid ? attachmentAt(2 - rowOf(att), columnOf(att)) : QVDbMText::kBottomLeft);
      }
    }
  }
  // The entity's normal follows the text's, including a reversal made above, so both stay the
  // same.
  m_normal = m_renderer.TextNormal;
}
