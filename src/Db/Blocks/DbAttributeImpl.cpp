// The attribute's data, drawing and placement, and the multi-line text kept
// in step with its single-line fields.
#include "Blocks/DbAttributeImpl.h"

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/FltCvt.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Curves/DbCurveImpl.h"
#include "Text/DbMTextImpl.h"

#include <cmath>

namespace {

// A width factor this close to 1 counts as 1, so applyWidthFactor writes no width code for it.
constexpr double kUnitWidthTolerance = 1e-10;
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
// Annotative attributes below this regeneration type draw per viewport.
constexpr int kFirstWorldRegen = 5;

// The length is tested before each character, so a code cut off by the end of the text is no match
// and at may lie past the end. Case counts: %%u is not found where %%U is asked for.
bool startsAt(const QVDB::String& text, std::size_t at, const wchar_t* code) {
  for (std::size_t k = 0; code[k] != L'\0'; ++k) {
    if (at + k >= text.length() || text[at + k] != code[k])
      return false;
  }
  return true;
}

}  // namespace

QVDbAttributeImpl::QVDbAttributeImpl() = default;

// After releaseMText the pointer is null and the delete does nothing, so a text handed out stays
// with its new owner.
QVDbAttributeImpl::~QVDbAttributeImpl() { delete m_mtext; }

QVDbAttributeImpl* QVDbAttributeImpl::getImpl(const QVDbObject* object) {
  return curveImplOf<QVDbAttributeImpl>(object);
}

void QVDbAttributeImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbTextImpl::deepCopy(source);
  // A source that is a plain text gives only the text part copied above; the attribute's own
  // fields then keep their values.
  const auto* attribute = dynamic_cast<const QVDbAttributeImpl*>(source);
  if (attribute == nullptr || attribute == this)
    return;
  m_tag = attribute->m_tag;
  m_version = attribute->m_version;
  m_fieldLength = attribute->m_fieldLength;
  m_regAppId = attribute->m_regAppId;
  m_recordedPosition = attribute->m_recordedPosition;
  m_flags = attribute->m_flags;
  QVDbMText* copy = nullptr;
  if (attribute->m_mtext != nullptr) {
    copy = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
    QVDbMTextImpl* impl = QVDbMTextImpl::getImpl(copy);
    // The embedded text is copied in depth, since both attributes delete their own. It then gets
    // this attribute's database, not the source's.
    impl->deepCopy(QVDbMTextImpl::getImpl(attribute->m_mtext));
    impl->setDatabase(database());
  }
  // With no text in the source this passes null, which drops a text held before the copy.
  adoptMText(copy);
}

// ============================================================ data

void QVDbAttributeImpl::setFlag(Flag flag, bool on) {
  if (on)
    m_flags = static_cast<std::uint8_t>(m_flags | flag);
  else
    m_flags = static_cast<std::uint8_t>(m_flags & ~flag);
}

void QVDbAttributeImpl::disassembleFlags(unsigned char flags) {
  // With m_flags 17 (lock and invisible) and flags 30, 16 is kept and 14 comes in, giving 30. The
  // lock bit of the argument is masked out.
  m_flags = static_cast<std::uint8_t>((m_flags & ~kFiledFlags) | (flags & kFiledFlags));
}

QVDbMTextImpl* QVDbAttributeImpl::mtextImpl() const {
  return m_mtext != nullptr ? QVDbMTextImpl::getImpl(m_mtext) : nullptr;
}

// One owner for the embedded text: a replaced one is freed here, so none is
// leaked or owned twice.
void QVDbAttributeImpl::adoptMText(QVDbMText* text) {
  // Without this test, adopting the text already held would delete it and keep a dangling pointer.
  if (text == m_mtext)
    return;
  delete m_mtext;
  m_mtext = text;
}

QVDbMText* QVDbAttributeImpl::releaseMText() {
  QVDbMText* text = m_mtext;
  m_mtext = nullptr;
  return text;
}

void QVDbAttributeImpl::setMTextAttribute(QVDbMText* text) {
  // The string is set even when this text was already held, so the call also refreshes it after
  // the contents change. A null text leaves the string as it was.
  adoptMText(text);
  if (text != nullptr)
    setTextString(text->contents());
}

// ============================================================ drawing

bool QVDbAttributeImpl::subWorldDraw(QVGiWorldDraw* draw) {
  QVDbDatabase* db = draw->context() != nullptr ? draw->context()->database() : nullptr;
  const bool invisible = hasFlag(kInvisible);
  if (db != nullptr) {
    // Mode 0 hides every attribute and mode 1 those flagged invisible; with another value
    // invisible ones are drawn too. Without a database the flag alone decides.
    const short mode = db->attmode();
    if (mode == 0 || (mode == 1 && invisible))
      return true;
  } else if (invisible) {
    return true;
  }
  if (isAnnotativeForRendering() && draw->regenType() < kFirstWorldRegen)
    return false;
  QVDbObject* owner = publicObject();
  if (m_mtext == nullptr) {
    // The style check comes before the drawing, so that draw1 works with the style's present
    // state.
    checkStyleModified(owner);
    draw1(draw->geometry(), draw, isAnnotative(), owner);
    return true;
  }
  return m_mtext->subWorldDraw(draw);
}

// ============================================================ placement

QVDB::ErrorStatus QVDbAttributeImpl::transformBy(const QVGeMatrix3d& transform, bool mirrorText,
                                                 bool mirrorVertically, bool noHalfTurnWhenVertical) {
  const QVDB::ErrorStatus status =
      QVDbTextImpl::transformBy(transform, mirrorText, mirrorVertically, noHalfTurnWhenVertical);
  // When the text part refuses the transform, the embedded text is left alone too, and the two
  // stay in step.
  if (status != QVDB::eOk || m_mtext == nullptr)
    return status;
  // A resident attribute's text moves with the attribute's own fields; only
  // a mirror changes what it shows.
  if (objectId().isNull()) {
    m_mtext->transformBy(transform);
  } else if (transform.det() < 0.0) {
    // A mirror has a negative determinant, such as -1 for a scale of (-1, 1, 1); a half turn has
    // +1 and does not come here. The text is mirrored first, then its new location and modes are
    // copied back into the attribute.
    m_mtext->transformBy(transform);
    setAlignmentPoint(m_mtext->sourceLocation());
    setHorizontalMode(static_cast<int>(m_mtext->horizontalMode()));
    setVerticalMode(static_cast<int>(m_mtext->verticalMode()));
  }
  return QVDB::eOk;
}

QVGeVector3d QVDbAttributeImpl::upDirection() const {
  // The rotation is measured in the text's own plane, so it is applied before the step to world
  // axes. With normal +Z, rotation 0 gives (0, 1, 0) and a quarter turn gives (-1, 0, 0).
  QVGeVector3d up = QVGeVector3d::kYAxis;
  up.rotateBy(rotation(), QVGeVector3d::kZAxis);
  up.transformBy(QVGeMatrix3d::planeToWorld(normal()));
  return up;
}

// ============================================================ multi-line text

int QVDbAttributeImpl::calculateMTextAttachment(QVDB::TextHorzMode horizontal, QVDB::TextVertMode vertical) {
  // Rows are left, center, right; columns are baseline, bottom, middle, top. Right and top give 3,
  // the top right attachment. The baseline column gives top attachments, because callers lift a
  // baseline point by the text height.
  static const int kTable[3][4] = {{1, 7, 4, 1}, {1, 8, 5, 2}, {1, 9, 6, 3}};
  // The horizontal modes past right have no row in the table, so they fall back to top left.
  if (horizontal < QVDB::kTextLeft || horizontal > QVDB::kTextRight || vertical < QVDB::kTextBase ||
      vertical > QVDB::kTextTop)
    return QVDbMText::kTopLeft;
  return kTable[horizontal][vertical];
}

bool QVDbAttributeImpl::applyWidthFactor(QVDB::String& contents, double widthFactor) {
  bool changed = false;
  // Only a width code at the very start is replaced, so repeated calls do not pile up codes.
  // Contents \W0.5;ABC with a factor of 1 become ABC.
  if (startsAt(contents, 0, L"\\W")) {
    // A width code without its semicolon has no known end, and is left in place.
    const std::size_t end = contents.find(L';', 1);
    if (end != QVDB::String::npos) {
      contents = contents.substr(end + 1);
      changed = true;
    }
  }
  if (std::fabs(widthFactor - 1.0) > kUnitWidthTolerance) {
    contents = QVDB::String(L"\\W") + QVDB::String(QVDoubleToStr(widthFactor, 'f', 5, 0)) + L";" + contents;
    changed = true;
  }
  return changed;
}

void QVDbAttributeImpl::updateMTextAttribute(QVDbTextObjectContextData* context, QVDbObject* owner) {
  if (m_mtext == nullptr) {
    auto* text = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
    QVDbMTextImpl::getImpl(text)->setDatabase(database());
    const bool isAttribute = owner != nullptr && owner->isKindOf(QVDbAttribute::desc()) &&
                             QVDbAttribute::desc() != nullptr;
    // A new text shows the attribute's string, but for a definition, or with no owner, it shows
    // the tag.
    text->setContents((isAttribute ? textString() : m_tag).c_str());
    m_mtext = text;
  }
  QVDbMTextImpl* impl = mtextImpl();
  impl->setPropertiesFrom(this, true);

  // These contents may come from an earlier call, so the width code is renewed each time; they are
  // set only when they changed.
  QVDB::String contents = m_mtext->contents();
  if (applyWidthFactor(contents, widthFactor()))
    m_mtext->setContents(contents.c_str());

  const QVGeVector3d up = upDirection();
  QVGeVector3d textNormal = normal();
  double textRotation = rotation();
  // The mirrored text is described from the other side: the normal is flipped, the baseline
  // direction reversed, and the angle measured again in the plane of the new normal. The location
  // below still uses the up direction of the old normal.
  if (isMirroredInX()) {
    textNormal = -textNormal;
    QVGeVector3d along = QVGeVector3d::kXAxis;
    along.rotateBy(rotation(), QVGeVector3d::kZAxis);
    along = -along;
    along.transformBy(QVGeMatrix3d::planeToWorld(normal()));
    along.transformBy(QVGeMatrix3d::worldToPlane(textNormal));
    textRotation = QVGeVector3d::kXAxis.angleTo(along, QVGeVector3d::kZAxis);
  }

  // Left and baseline text is placed by its baseline, so the top left point lies one height above:
  // position (0, 0), height 2.5 and rotation 0 give (0, 2.5).
  const QVGePoint3d location = horizontalMode() == 0 && verticalMode() == 0 ? position(context) + up * height()
                                                                            : alignmentPoint(context);
  m_mtext->setLocation(location);
  m_mtext->setNormal(textNormal);
  m_mtext->setRotation(textRotation);
  // A height of zero or less is not passed on, so the text keeps the one it has.
  if (height() > 0.0)
    m_mtext->setTextHeight(height());
  m_mtext->setTextStyle(textStyleId());
  m_mtext->setAttachmentMovingLocation(static_cast<QVDbMText::AttachmentPoint>(calculateMTextAttachment(
      static_cast<QVDB::TextHorzMode>(horizontalMode()), static_cast<QVDB::TextVertMode>(verticalMode()))));
  if (owner == nullptr)
    return;
  // The record of the given scale is applied after the setters above; earlier, they would
  // overwrite what it brings.
  if (const auto* scaled = dynamic_cast<QVDbMTextAttributeObjectContextData*>(context))
    if (QVDbMTextObjectContextData* body = scaled->getMTextObjectContextData())
      impl->copyFromContextData(m_mtext, body, body);
  propogateContextDataToMText();
}

void QVDbAttributeImpl::propogateContextDataToMText() {
  QVDbObjectContextDataManager* own = contextDataManager();
  QVDbContextDataSubManager* scales = own != nullptr ? own->getSubManager(kAnnotationScales) : nullptr;
  QVDbObjectContextDataManager* textManager = m_mtext != nullptr ? mtextImpl()->contextDataManager() : nullptr;
  if (scales == nullptr || textManager == nullptr)
    return;
  QVDbContextDataSubManager* textScales = textManager->getSubManager(kAnnotationScales);
  if (textScales != nullptr) {
    // The old records go first, so a repeated call does not list a scale twice.
    textScales->removeAllContextData(true);
  } else {
    textScales = new QVDbContextDataSubManager(kAnnotationScales);
    textManager->addSubManager(textScales);
  }
  for (QVDbObjectContextDataIterator it(scales); !it.done(); it.next())
    if (const auto* scaled = dynamic_cast<QVDbMTextAttributeObjectContextData*>(it.contextData()))
      textScales->addBorrowedContextData(scaled->getMTextObjectContextData());
}

void QVDbAttributeImpl::convertIntoMText(bool toMultiLine, QVDbTextObjectContextData* context, QVDbObject* owner) {
  if (toMultiLine) {
    if (m_mtext != nullptr)
      return;
    // Aligned, middle and fit have no multi-line attachment, so they become left.
    if (horizontalMode() >= QVDB::kTextAlign)
      setHorizontalMode(QVDB::kTextLeft);
    // Multi-line text hangs from its top, so a baseline point moves up by one height. Center and
    // right text is placed by its alignment point, left text by its position: centered at (10, 0)
    // with height 2, it goes to (10, 2).
    if (verticalMode() == QVDB::kTextBase) {
      setVerticalMode(QVDB::kTextTop);
      const QVGeVector3d lift = upDirection() * height();
      const bool keepsAlignment = horizontalMode() == QVDB::kTextCenter || horizontalMode() == QVDB::kTextRight;
      setAlignmentPoint((keepsAlignment ? alignmentPoint(context) : position(context)) + lift, context);
    }
    // This reads the modes set above. The vertical mode is now top, so it takes the alignment
    // point and does not lift it a second time.
    updateMTextAttribute(context, owner);
    return;
  }
  if (m_mtext == nullptr)
    return;
  // One scan, escapes first: an escaped backslash keeps the letter after it.
  const QVDB::String contents = m_mtext->contents();
  QVDB::String text;
  for (std::size_t i = 0; i < contents.length(); ++i) {
    const wchar_t c = contents[i];
    if (c == L'{' || c == L'}')
      continue;
    if (c == L'\\' && i + 1 < contents.length()) {
      const wchar_t next = contents[i + 1];
      if (next == L'\\' || next == L'{' || next == L'}') {
        text += next;
        ++i;
        continue;
      }
      if (next == L'P' || next == L'L' || next == L'O') {
        ++i;
        continue;
      }
    }
    text += c;
  }
  setTextString(text);
  // Dropping the text makes the attribute single-line again, since isMTextAttribute looks at this
  // pointer alone.
  adoptMText(nullptr);
}

QVDB::String QVDbAttributeImpl::convertToMText(const QVDB::String& text, bool keepFieldCodes) {
  QVDB::String out;
  bool toggle = false;
  std::size_t i = 0;
  while (i < text.length()) {
    // An underlined run becomes a group: %%UAB%%U gives {\LAB}. The toggle tells an opening code
    // from a closing one.
    if (startsAt(text, i, L"%%U")) {
      out += toggle ? L"}" : L"{\\L";
      toggle = !toggle;
      i += 3;
    } else if (startsAt(text, i, L"%%O")) {
      out += toggle ? L"\\O" : L"{\\O";
      toggle = !toggle;
      i += 3;
    } else if (startsAt(text, i, L"%%%")) {
      out += L'%';
      // The percent sign after > closes a field code and is taken alone, so that a code right
      // behind it is still seen: >%%%UAB becomes >%{\LAB and not a literal percent followed by U.
      i += keepFieldCodes && i > 0 && text[i - 1] == L'>' ? 1 : 3;
    } else {
      out += text[i];
      ++i;
    }
  }
  return out;
}

namespace {

// The state of the scan from multi-line contents to single-line text.
struct TextScan {
  // This refers to the caller's string, which must outlive the scan.
  const QVDB::String& in;
  QVDB::String out;
  bool underline = false;
  bool overline = false;
  bool lineSeen = false;
  bool stackEnded = false;
  // Characters put out since the last opening brace or line code; zero means that nothing stands
  // between two codes.
  std::size_t count = 0;

  void emit(wchar_t code) {
    out += L"%%";
    out += code;
  }
};

// Codes with an argument that single-line text cannot hold; the scan drops the argument with them.
bool isSkippedCode(wchar_t c) {
  static const wchar_t kCodes[] = L"ACFHQTWacfhqtw";
  for (const wchar_t* p = kCodes; *p != L'\0'; ++p) {
    if (*p == c)
      return true;
  }
  return false;
}

}  // namespace

QVDB::String convertToText(QVDB::String contents, bool keepParagraphs, bool closeAtGroupEnd) {
  TextScan s{contents, QVDB::String()};
  const std::size_t length = contents.length();
  std::size_t i = 0;
  while (i < length) {
    const wchar_t c = contents[i];
    if (c == L'{') {
      s.count = 0;
      ++i;
      continue;
    }
    if (c == L'}') {
      // A group's end also ends its underline or overline, for which single-line text needs a
      // closing code: {\LAB} gives %%UAB%%U.
      if (closeAtGroupEnd) {
        if (s.underline)
          s.emit(L'U');
        else if (s.overline)
          s.emit(L'O');
      }
      if (s.stackEnded) {
        // The text after a stack starts a new line; a stack at the very end needs no break.
        if (i + 1 != length)
          s.out += L"\\P";
        s.stackEnded = false;
      }
      s.lineSeen = s.underline = s.overline = false;
      ++i;
      continue;
    }
    if (c == L'%') {
      // A literal percent is written as three, so 50% becomes 50%%%. The signs of %< and >%
      // delimit a field code and must stay single.
      const bool fieldEdge = (i + 1 < length && contents[i + 1] == L'<') || (i > 0 && contents[i - 1] == L'>');
      s.out += fieldEdge ? L"%" : L"%%%";
      ++s.count;
      ++i;
      continue;
    }
    if (c != L'\\' || i + 1 >= length) {
      s.out += c;
      ++s.count;
      ++i;
      continue;
    }
    const wchar_t code = contents[i + 1];
    if (code == L'L' || code == L'O') {
      if (s.count == 0 || (!s.underline && !s.overline)) {
        s.emit(code == L'L' ? L'U' : L'O');
        s.count = 0;
      } else {
        s.emit(L'U');
        s.emit(L'O');
      }
      if (code == L'L') {
        s.underline = !s.underline;
        s.lineSeen = true;
      } else {
        s.overline = !s.overline;
      }
      i += 2;
    } else if (code == L'l') {
      if (!s.lineSeen) {
        s.emit(L'U');
        s.underline = !s.underline;
      }
      i += 2;
    } else if (code == L'o') {
      s.emit(L'O');
      s.overline = !s.overline;
      i += 2;
    } else if (code == L'P' && !closeAtGroupEnd) {
      if (keepParagraphs)
        s.out += L"\\P";
      i += 2;
      if (startsAt(contents, i, L"\\l") || startsAt(contents, i, L"\\u")) {
        s.count = 0;
        s.underline = s.overline = false;
      } else if (s.count != 0) {
        if (s.underline)
          s.emit(L'U');
        if (s.overline)
          s.emit(L'O');
      }
    } else if (code == L'S' && i + 2 < length) {
      // Each part of a stack gets a line of its own: {\S1/2;} gives \P1\P2.
      s.out += L"\\P";
      std::size_t j = i + 2;
      // A stack no brace closes ends with the contents.
      std::size_t end = length;
      while (j < length) {
        const wchar_t d = contents[j];
        if (d == L'}' || (d == L';' && j + 1 < length && contents[j + 1] == L'}')) {
          end = d == L'}' ? j : j + 1;
          s.stackEnded = true;
          break;
        }
        if (d == L'#' || d == L'/' || d == L'^' || d == L'~')
          s.out += L"\\P";
        else
          s.out += d;
        ++j;
      }
      // The scan goes on at the closing brace itself, so that the branch for it ends the group and
      // adds the break.
      i = end;
    } else if (isSkippedCode(code)) {
      if (s.count != 0 && s.overline)
        s.emit(L'O');
      // The argument ends at the semicolon, so \H2.5;AB gives AB. A brace that comes first stops
      // the skip, or the group's end would be lost.
      const std::size_t semicolon = contents.find(L';', i + 2);
      const std::size_t brace = contents.find(L'}', i + 2);
      if (semicolon != QVDB::String::npos && (brace == QVDB::String::npos || semicolon < brace))
        i = semicolon + 1;
      else if (brace != QVDB::String::npos)
        i = brace;
      else
        i += 1;
    } else {
      // The backslash is copied and the next pass copies the letter. With closeAtGroupEnd this
      // keeps \P in the result, where deconvertFields splits the lines.
      s.out += L'\\';
      i += 1;
    }
  }
  return s.out;
}
