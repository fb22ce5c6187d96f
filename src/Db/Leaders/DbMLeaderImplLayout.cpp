// A multileader's layout: leader lines, vertices and doglegs of the current
// context, the text built from a text content, the offsets of the text
// attachment types, underline segments, the style carrying the entity's
// overrides and the block reference of block content.
#include "Leaders/DbMLeaderImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Gi/GiTextStyle.h>

#include "Leaders/DbMLeaderStyleImpl.h"
#include "Text/DbMTextImpl.h"

#include <cmath>
#include <memory>

namespace {

// The name under which an entity keeps its text field.
constexpr wchar_t kTextField[] = L"TEXT";
// The tolerance is absolute, not relative to the size of the value, so it suits lengths and
// offsets of ordinary magnitude. Callers that compare landing distances pass the looser
// kNearLanding instead.
constexpr double kNear = 1e-10;
constexpr double kNearLanding = 1e-8;
constexpr double kLeastScale = 1e-15;
constexpr double kMostScale = 1e99;

bool isNear(double value, double tolerance = kNear) { return std::fabs(value) <= tolerance; }

// A scale passes only if each factor has a magnitude strictly between the two limits. The sign is
// ignored, so a mirrored (-1, 1, 1) passes while (1, 0, 1) fails.
bool validScale(const QVGeScale3d& s) {
  // The range test is written positively and then negated so that a NaN factor, for which every
  // comparison is false, is rejected too.
  for (double c : {s.sx, s.sy, s.sz})
    if (!(std::fabs(c) > kLeastScale && std::fabs(c) < kMostScale))
      return false;
  return true;
}

// Searches the lines of every root, since callers give a line index without naming its root. The
// first match wins, and root receives the owner of that line or null. Both results point into the
// context's own arrays, so they must not be kept across a change to those arrays.
ML_Leader* findLine(QVDbMLeaderAnnotContextImpl* context, int lineIndex, ML_LeaderRoot*& root) {
  root = nullptr;
  if (context == nullptr)
    return nullptr;
  for (ML_LeaderRoot& r : context->m_leaderRoots)
    for (ML_Leader& line : r.m_leaders)
      if (line.m_leaderLineIndex == lineIndex) {
        root = &r;
        return &line;
      }
  return nullptr;
}

// The match is on the stored m_leaderIndex, not on the position in the array; the two may differ.
const ML_LeaderRoot* findRoot(const QVArray<ML_LeaderRoot>& roots, int leaderIndex) {
  for (const ML_LeaderRoot& root : roots)
    if (root.m_leaderIndex == leaderIndex)
      return &root;
  return nullptr;
}

}  // namespace

ML_LeaderRoot* findLeaderRoot(QVArray<ML_LeaderRoot>& roots, int leaderIndex) {
  // The cast only gives back the write access the caller already had, because roots arrives
  // non-const here.
  return const_cast<ML_LeaderRoot*>(findRoot(roots, leaderIndex));
}

const ML_LeaderRoot* findLeaderRoot(const QVArray<ML_LeaderRoot>& roots, int leaderIndex) {
  return findRoot(roots, leaderIndex);
}

// ============================================================ content

short QVDbMLeaderImpl::contentType() const {
  // The context's own type wins. With a context type of 0, the entity's type is reported only
  // while the matching content is absent: entity type 2 without text content gives 2, but entity
  // type 2 with text content present gives 0.
  const QVDbMLeaderAnnotContextImpl* context = current();
  if (context->m_contentType != 0)
    return context->m_contentType;
  if (m_contentType == 1 && !context->m_hasBlockContent)
    return 1;
  if (m_contentType == 2 && !context->m_hasTextContent)
    return 2;
  return 0;
}

// Recognises a context whose type is 0 although it still holds a text content object. On success
// content points to that object. If the strict test refuses, content is left null, because
// textContent() has already returned null by then.
bool QVDbMLeaderImpl::wasResetToNoneTextContext(QVDbMLeaderImpl*, QVDbMLeaderAnnotContextImpl* context,
                                                MLContent_Text*& content, bool strict) const {
  if (context == nullptr)
    return false;
  content = context->textContent();
  if (content != nullptr || context->m_contentType != 0)
    return false;
  // content() is asked separately because textContent() gave null; the cast then tells whether the
  // object still held is a text one.
  auto* reset = dynamic_cast<MLContent_Text*>(context->content());
  if (reset == nullptr)
    return false;
  // The strict test with text angle type 0 has no answer of its own: it is
  // taken as no reset.
  bool answer = !strict || m_textAngleType == 2 || (m_textAngleType != 0 && m_annotative);
  if (answer)
    content = reset;
  return answer;
}

// Snaps a text direction to the x axis of the UCS and reports whether it changed anything. This
// applies only to horizontal attachment with text angle type 1, and only when the context's base
// direction already runs along that axis while the text direction does not.
bool QVDbMLeaderImpl::checkDirectionByUcs(QVDbMLeaderImpl*, QVDbMLeaderAnnotContextImpl* context,
                                          QVGeVector3d& direction) const {
  if (context == nullptr || m_attachmentDirection != 0 || m_textAngleType != 1)
    return false;
  QVDbDatabase* db = database();
  // Without a database there is no UCS to ask, so the world x axis stands in.
  const QVGeVector3d x = db != nullptr ? db->ucsxdir() : QVGeVector3d(1.0, 0.0, 0.0);
  const QVGeTol tol(0.01, 0.01);
  if (direction.isParallelTo(x, tol) || !context->m_baseDirection.isParallelTo(x, tol))
    return false;
  // The sense of the old direction is kept: with x = (1, 0, 0), a direction of (-0.9, 0.4, 0) has
  // the dot product -0.9 and becomes (-1, 0, 0).
  direction = direction.dotProduct(x) < 0.0 ? -x : x;
  return true;
}

// Turns a text content into a new text object that the caller must delete; null comes back when
// content or context is null. The order of the steps matters in places: the contents are completed
// with their codes before they are set, and the column settings come last because they replace the
// width.
QVDbMText* QVDbMLeaderImpl::mtext(const QVDbObject* object, QVDbMLeaderAnnotContextImpl* context,
                                  MLContent_Text* content, bool addUnderline, bool noAlignmentCode) {
  if (content == nullptr || context == nullptr)
    return nullptr;
  auto text = std::make_unique<QVDbMText>();
  text->setNormal(content->m_normal);
  QVGeVector3d direction = content->m_direction;
  // The snapping works on a local copy, so the direction stored in the content stays as it was.
  if (!m_doglegEnabled)
    checkDirectionByUcs(this, context, direction);
  text->setDirection(direction);
  text->setLocation(content->m_location);
  text->setTextStyle(content->m_textStyleId);
  QVCmColor color = content->m_textColor;
  auto* style = dynamic_cast<QVDbMLeaderStyle*>(m_leaderStyleId.openObject(QVDB::kForRead));
  // The style's text colour replaces the content's unless the entity overrides the text colour. If
  // the style cannot be opened, the content's colour stands.
  if (style != nullptr && !isOverride(kTextColorBit) && style->textColor() != color)
    color = style->textColor();
  const QVCmColor own = this->color();
  const bool ownNone = own.isNone() || own.colorIndex() == 257;
  // A text made here has no parent to inherit from, so ByLayer and ByBlock are replaced by the
  // entity's own colour. That is skipped when the entity's colour is itself none or has index 257;
  // the text then keeps ByLayer or ByBlock. A colour of none becomes index 256, which is ByLayer.
  if ((color.isByLayer() || color.isByBlock()) && !ownNone)
    text->setColor(own, true);
  else if (color.isNone())
    text->setColorIndex(256, true);
  else
    text->setColor(color, true);
  // The stored alignment is one higher than the mode it stands for, so 1 turns into mode 0 and 3
  // into mode 2.
  text->setHorizontalMode(static_cast<QVDbMText::HorizontalMode>(content->m_alignment - 1));
  const double h = context->m_textHeight;
  // There are three outcomes: a height above the tolerance is used directly, one within the
  // tolerance of zero goes to the style branches, and a clearly negative one matches neither test
  // and leaves the text at its initial height.
  if (h > kNear) {
    text->setTextHeight(h);
  } else if (h >= -kNear) {
    if (style != nullptr) {
      QVDbMTextImpl::getImpl(text.get())->renderer().Height = 0.0;
    } else {
      // No style to ask: the height of the style made from the overrides.
      std::unique_ptr<QVDbMLeaderStyle> fallback(MLeaderStyleForMLeaderOverrides(object));
      const double height = fallback != nullptr ? QVDbMLeaderStyleImpl::getImpl(fallback.get())->m_textHeight : 0.0;
      if (height > kNear)
        text->setTextHeight(height);
    }
  }
  text->setFlowDirection(static_cast<QVDbMText::FlowDirection>(content->m_flowDirection));
  text->setLineSpacingFactor(content->m_lineSpacingFactor);
  text->setLineSpacingStyle(static_cast<QVDB::LineSpacingStyle>(content->m_lineSpacingStyle));
  // A boundary width of about zero is not passed on, which leaves the text at its initial width.
  if (!isNear(content->m_boundaryWidth))
    text->setWidth(content->m_boundaryWidth);
  QVDB::String s = content->m_text;
  const QVDB::String underline = QVDbMText::underlineOn();
  // The underline code is added only for horizontal attachment with type 8 on at least one side,
  // and only if the contents do not already begin with it. An empty text stays empty.
  if (addUnderline && m_attachmentDirection == 0 &&
      (context->m_textLeftAttachment == 8 || context->m_textRightAttachment == 8) && !s.isEmpty() &&
      s.left(underline.length()) != underline) {
    bool add = true;
    // If the two sides differ and there is a single root, only the side that root attaches to
    // counts. With type 8 on the left alone and text direction (1, 0, 0), a root direction of (1,
    // 0, 0) gives a dot product of 1 and adds the underline; (-1, 0, 0) selects the right side and
    // does not. With several roots, type 8 on either side is enough.
    if (context->m_textLeftAttachment != context->m_textRightAttachment && context->m_leaderRoots.size() == 1) {
      const bool left = context->m_leaderRoots[0].m_direction.dotProduct(content->m_direction) >= 0.0;
      add = (left ? context->m_textLeftAttachment : context->m_textRightAttachment) == 8;
    }
    if (add)
      s = underline + s;
  }
  // The paragraph alignment code is put on after the underline code and so ends up in front of it.
  if (!noAlignmentCode) {
    QVDB::String code;
    int attachment = text->attachment();
    switch (m_ipeAlign) {
      case 1: code = L"\\pxql;"; attachment = 1; break;
      case 2: code = L"\\pxqc;"; attachment = 2; break;
      case 3: code = L"\\pxqr;"; attachment = 3; break;
      case 4: code = L"\\pxqj;"; break;
      case 5: code = L"\\pxqd;"; break;
      default: break;
    }
    if (!code.isEmpty()) {
      s = code + s;
      // A justification from 1 to 3 takes precedence over the attachment that came with the
      // alignment code. For example, m_ipeAlign 2 with m_justification 3 yields the centring code
      // but attachment 3.
      if (m_justification >= 1 && m_justification <= 3)
        attachment = m_justification;
      if (attachment != text->attachment())
        text->setAttachment(static_cast<QVDbMText::AttachmentPoint>(attachment));
    }
  }
  text->setContents(s.c_str());
  if (object != nullptr && object->hasFields())
    if (auto* field = dynamic_cast<QVDbField*>(const_cast<QVDbObject*>(object)->getField(kTextField, QVDB::kForRead))) {
      // The text gets a field of its own: a field has one owner.
      auto copy = std::make_unique<QVDbField>();
      // Copying goes through the raw field code. A failure here or in setField is not fatal: the
      // text then shows the plain contents set above.
      if (copy->setFieldCode(field->getFieldCode(QVDbField::kFieldCodeRaw).c_str(), QVDbField::kTextField) ==
          QVDB::eOk) {
        QVDbObjectId id;
        // Ownership is given up only after setField has succeeded; otherwise the unique_ptr
        // deletes the copy.
        if (text->setField(kTextField, copy.get(), id) == QVDB::eOk)
          copy.release();
      }
    }
  text->setBackgroundFillColor(content->m_backgroundColor);
  // A factor that is zero or negative is not passed on, so the text keeps the one it started with.
  if (content->m_backgroundScaleFactor > 0.0)
    text->setBackgroundScaleFactor(content->m_backgroundScaleFactor);
  text->setBackgroundTransparency(QVCmTransparency(content->m_backgroundTransparency));
  text->setUseBackgroundColor(content->m_backgroundMaskFillOn);
  text->setBackgroundFill(content->m_backgroundFillEnabled);
  text->setLayer(layerId(), true);
  text->setColumnType(static_cast<QVDbMText::ColumnType>(content->m_columnType));
  // With columns, the width set here replaces the boundary width set earlier, so this block has to
  // stay after it.
  if (content->m_columnType != 0) {
    text->setColumnFlowReversed(content->m_columnFlowReversed);
    text->setWidth(content->m_columnWidth);
    const int heights = static_cast<int>(content->m_columnSizes.size());
    if (content->m_columnType == 1) {
      // For static columns the number of stored sizes serves only as the column count; the sizes
      // themselves are not used.
      text->setStaticColumns(content->m_columnWidth, content->m_columnGutter, heights);
    } else if (content->m_columnType == 2) {
      text->setDynamicColumns(content->m_columnWidth, content->m_columnGutter, content->m_textHeightAutomatic);
      // Individual heights matter only when the height is not automatic. The count is set first
      // because the heights are then assigned by column index.
      if (!content->m_textHeightAutomatic) {
        text->setColumnCount(heights);
        for (int i = 0; i < heights; ++i)
          text->setColumnHeight(i, content->m_columnSizes[static_cast<unsigned>(i)]);
      }
    }
  }
  return text.release();
}

// Gives null for block content (type 1). Otherwise the text carries both the underline and the
// alignment code, and the caller owns it.
QVDbMText* QVDbMLeaderImpl::mtext() {
  QVDbMLeaderAnnotContextImpl* context = current();
  if (context->m_contentType == 1)
    return nullptr;
  return mtext(publicObject(), context, true, false);
}

double QVDbMLeaderImpl::getMTextFieldHeight(const QVDbObject*, QVDbMText* text) {
  return text != nullptr ? text->actualHeight(nullptr) : 0.0;
}

double QVDbMLeaderImpl::getMTextFieldWidth(const QVDbObject*, QVDbMText* text) {
  return text != nullptr ? text->actualWidth() : 0.0;
}

// The fallback answers for a null text or one without a text style; otherwise the font of the text
// style decides.
bool QVDbMLeaderImpl::isShxText(QVDbMText* text, bool fallback) {
  if (text == nullptr || text->textStyle().isNull())
    return fallback;
  QVGiTextStyle style;
  giFromDbTextStyle(text->textStyle(), style);
  return style.isShxFont();
}

// Measures how far an attachment level lies from the insertion level of the text, as a vector
// along the text's up direction. It builds a temporary text, underline included, and derives the
// distance from its descent, text height and actual height. A null argument or a missing text
// gives a zero vector.
QVGeVector3d QVDbMLeaderImpl::getMTextShiftOffsetByTextAttachmentType(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                                                      QVDbMLeaderAnnotContextImpl* context,
                                                                      short type) {
  if (impl == nullptr || context == nullptr)
    return QVGeVector3d();
  std::unique_ptr<QVDbMText> text(mtext(object, context, true, false));
  if (text == nullptr)
    return QVGeVector3d();
  const bool shx = isShxText(text.get(), true);
  const QVGeVector3d normal = context->m_plane.normal();
  QVGeVector3d up = text->direction();
  // Up is the text direction turned by 90 degrees about the context's plane normal, not about the
  // text's own normal; the sign is corrected at the end if the two normals disagree.
  up.rotateBy(M_PI / 2.0, normal);
  if (!up.isZeroLength())
    up.normalize();
  const double d0 = text->descent();
  double d = d0;
  double dFull = d0;
  // If the text reports no descent, d stays 0 and dFull takes the descent measured with an
  // underline code put in front. The original contents must be restored before the actual height
  // is read below, or the added code would take part in that measurement.
  if (std::fabs(d0) < kNear) {
    d = 0.0;
    const QVDB::String contents = text->contents();
    text->setContents((QVDB::String(QVDbMText::underlineOn()) + contents).c_str());
    dFull = text->descent();
    text->setContents(contents.c_str());
  }
  const double h = text->textHeight();
  const double a = text->actualHeight(nullptr);
  double v = 0.0;
  // Worked values for a descent of 0.5, a text height of 2 and an actual height of 10: type 1
  // gives 1.25, type 2 gives 5, type 3 gives 8.75 and type 4 gives 10.
  switch (type) {
    case 1: v = (d + h) / 2.0; break;
    case 2: v = a / 2.0; break;
    case 3: v = a - (dFull + h) / 2.0; break;
    case 4: v = a; break;
    case 5:
      if (isNear(a) && isNear(dFull))
        v = dFull + h;
      else if (0.2 * h > dFull)
        v = a + 0.2 * h - dFull;
      else if (std::fabs(d0) < kNear)
        v = a + dFull;
      else
        v = a;
      break;
    case 6:
    // SHX fonts use the measured descent, other fonts a fixed fifth of the text height, so a
    // height of 2.5 gives 3.0.
    case 8: v = shx ? h + dFull : 1.2 * h; break;
    // The two results differ only for a text that reports no descent: d is then 0 while dFull
    // holds the descent of the underlined text.
    case 7: v = context->m_leaderRoots.size() == 1 ? h + d : h + dFull; break;
    // Types without an offset of their own (none, the defaults of top and
    // bottom leaders, the underline type) sit at the insertion level.
    default: return QVGeVector3d();
  }
  QVGeVector3d result = up * v;
  if (!normal.isCodirectionalTo(text->normal()))
    result = -result;
  return result;
}

// Despite the name, this concerns leader lines, not lines of text. It holds for text content with
// horizontal attachment and exactly one root, of leader index 0, with exactly one leader line,
// provided doglegs are off or the line type is 2.
bool QVDbMLeaderImpl::isMTextCtxSingleLine(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                           QVDbMLeaderAnnotContextImpl* context) {
  if (impl == nullptr || context == nullptr || m_contentType != 2)
    return false;
  std::unique_ptr<QVDbMText> text(mtext(object, context, true, false));
  if (text == nullptr || textAttachmentDirection(object, impl, context) != 0)
    return false;
  if (m_doglegEnabled && m_leaderLineType != 2)
    return false;
  return context->m_leaderRoots.size() == 1 && context->m_leaderRoots[0].m_leaderIndex == 0 &&
         context->m_leaderRoots[0].m_leaders.size() == 1;
}

// Works out the segment that runs along the text for one side, as a start point p and a vector q.
// The dirType codes are those of getDirectionType. On false the array is empty, because it is
// cleared first; framed text and content other than text have no such segment.
bool QVDbMLeaderImpl::getMTextCtxPointsByDirType(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                                 QVDbMLeaderAnnotContextImpl* context, short dirType,
                                                 QVGePoint3dArray& points) {
  points.clear();
  if (impl == nullptr || context == nullptr || m_contentType != 2 || m_textFrameEnabled)
    return false;
  std::unique_ptr<QVDbMText> text(mtext(object, context, true, false));
  if (text == nullptr)
    return false;
  QVGePoint3d p = context->m_contentBasePoint;
  const double lg = getLandingGapHorizontal(object, impl, context);
  const double g = context->m_landingGap;
  const double h = getMTextFieldHeight(object, text.get());
  const double w = getMTextFieldWidth(object, text.get());
  const short l = context->m_textLeftAttachment;
  const short r = context->m_textRightAttachment;
  const QVGeVector3d dir = text->direction();
  switch (dirType) {
    case 1: break;
    case 2: {
      // The start point sits at the level of the left attachment, and d carries it to the level of
      // the right one. With offsets of 1.25 on the left and 8.75 on the right, d is 7.5 long and
      // points against up.
      QVGeVector3d d = getMTextShiftOffsetByTextAttachmentType(object, impl, context, l) -
                       getMTextShiftOffsetByTextAttachmentType(object, impl, context, r);
      if (context->m_leaderRoots.size() == 1 && !d.isZeroLength()) {
        const ML_LeaderRoot& root = context->m_leaderRoots[0];
        bool shifted = false;
        if (root.m_attachmentDirection == 0 && r == 8 && context->m_hasTextContent) {
          // The text is built again without the underline, so that its descent is measured on the
          // bare contents.
          std::unique_ptr<QVDbMText> plain(mtext(object, context, false, false));
          MLContent_Text* content = context->textContent();
          if (plain != nullptr && content != nullptr && !isShxText(plain.get(), true)) {
            const double th = plain->textHeight();
            // The drop is the text height plus a descent of at least a fifth of it: a height of
            // 2.5 with a descent of 0.3 gives 3.0.
            const double dd = std::max(plain->descent(), 0.2 * th) + th;
            const QVGeVector3d down = context->m_baseVertical * -dd;
            // This holds when the y of the connection point lies exactly that drop away from the
            // text location. The start point then moves by the same drop instead of being
            // projected below.
            if (isNear(root.m_connectionPoint.y - down.y - content->m_location.y)) {
              p += context->m_baseVertical * -dd;
              shifted = true;
            }
          }
        }
        if (!shifted) {
          QVGeVector3d rootDirection = root.m_direction;
          if (!rootDirection.isZeroLength())
            rootDirection.normalize();
          // The join point is the far end of the landing. Only its component along d is used, so p
          // reaches the level of the join point without moving sideways: with d = (0, -1, 0), p =
          // (0, 10, 0) and a join point at (5, 4, 0), p becomes (0, 4, 0).
          const QVGePoint3d j = root.m_connectionPoint + rootDirection * root.m_landingDistance;
          d.normalize();
          p += d * d.dotProduct(j - p);
        }
      } else {
        p += d;
      }
      if (isMTextCtxSingleLine(object, impl, context) && m_textAngleType == 0)
        p -= dir * (2.0 * lg + w);
      else
        p += m_textDirectionNegative ? -dir * lg : dir * lg;
      break;
    }
    case 3: p -= dir * (w / 2.0); p -= dir * (2.0 * g + h); break;
    // Starting half a width back centres the segment on the base point: with a width of 10 and no
    // horizontal gap it runs from -5 to 5 along the text direction.
    case 4: p -= dir * (w / 2.0); break;
    default: break;
  }
  QVGeVector3d q = (m_textDirectionNegative ? -dir : dir) * (w + lg);
  // When both sides use a matching type and roots lie on both sides, a single segment serves them
  // both.
  const bool bothSides = ((l == 5 && r == 5) || ((r == 6 || r == 8) && (l == 6 || l == 8))) &&
                         textAttachmentDirection(object, impl, context) == 0 &&
                         findLeaderRootByDirType(object, impl, context, 1) != nullptr &&
                         findLeaderRootByDirType(object, impl, context, 2) != nullptr;
  if (bothSides) {
    // The segment for direction 1 already covers this side, so a second one would duplicate it.
    if (dirType == 2)
      return false;
    if (!m_textDirectionNegative && context->m_leaderRoots.size() > 1) {
      QVGeVector3d base = context->m_baseDirection;
      if (!base.isZeroLength())
        base.normalize();
      // The shared segment needs the gap at its other end as well: with a width of 10 and a gap of
      // 2, its length grows from 12 to 14 when the base and text directions agree.
      q += base * lg;
    }
  }
  short type = 0;
  switch (dirType) {
    case 1: type = l; break;
    case 2: type = r; break;
    case 3: type = context->m_textTopAttachment; break;
    case 4: type = context->m_textBottomAttachment; break;
    default: QV_NOT_IMPLEMENTED("getMTextCtxPointsByDirType");
  }
  if (type != 5 && type != 6 && type != 8 && type != 10)
    QV_NOT_IMPLEMENTED("getMTextCtxPointsByDirType");
  points.push_back(p);
  points.push_back(p + q);
  return true;
}

// Decides whether a root uses the left or the right attachment type. outFlag, if given, is set to
// true for the right one; it is left untouched when the content, root or text is null.
short QVDbMLeaderImpl::getStyleLeftRightAttachmentType(QVDbMLeaderImpl*, QVDbMLeaderAnnotContextImpl* context,
                                                       ML_LeaderRoot* root, const QVDbMText* text,
                                                       bool* outFlag) const {
  const MLContent_Text* c = context != nullptr ? context->textContent() : nullptr;
  if (c == nullptr || root == nullptr || text == nullptr)
    return context != nullptr ? context->m_textLeftAttachment : 0;
  const bool a = root->m_direction.dotProduct(c->m_direction) < 0.0;
  const bool same = text->normal().isCodirectionalTo(context->m_plane.normal());
  // The cross product is the text's up vector, so a negative y means the text stands upside down
  // in world coordinates. That swaps the sides, except for text angle type 1.
  const double y = text->normal().crossProduct(text->direction()).dotProduct(QVGeVector3d(0.0, 1.0, 0.0));
  bool t = a != same;
  if (y < 0.0 && m_textAngleType != 1)
    t = !t;
  const bool bit = (c->m_alignment & 2) != 0;
  // The right side is chosen only when t is false and bit 2 of the alignment is set, as in
  // alignments 2 and 3. Alignment 1 therefore always leads to the left attachment.
  const bool r = bit == !t ? t : true;
  if (outFlag != nullptr)
    *outFlag = !r;
  return r ? context->m_textLeftAttachment : context->m_textRightAttachment;
}

// ============================================================ roots

short QVDbMLeaderImpl::getDirectionType(const QVDbMLeaderAnnotContextImpl* context, const ML_LeaderRoot* root) {
  if (root == nullptr || context == nullptr)
    return 0;
  const bool along = context->m_baseDirection.dotProduct(root->m_direction) > 0.0;
  if (root->m_attachmentDirection == 0)
    return along ? 1 : 2;
  return along ? 4 : 3;
}

ML_LeaderRoot* QVDbMLeaderImpl::findLeaderRootByDirType(const QVDbObject*, QVDbMLeaderImpl*,
                                                        QVDbMLeaderAnnotContextImpl* context, short dirType) {
  if (context == nullptr)
    return nullptr;
  for (ML_LeaderRoot& root : context->m_leaderRoots)
    if (getDirectionType(context, &root) == dirType)
      return &root;
  return nullptr;
}

// The first root speaks for the whole context: if it attaches vertically, there is no horizontal
// gap.
double QVDbMLeaderImpl::getLandingGapHorizontal(const QVDbObject*, QVDbMLeaderImpl*,
                                                const QVDbMLeaderAnnotContextImpl* context) {
  if (context == nullptr || (!context->m_leaderRoots.isEmpty() && context->m_leaderRoots[0].m_attachmentDirection == 1))
    return 0.0;
  return context->m_landingGap;
}

// The first root takes precedence over the entity's own setting, which counts only while the
// context has no roots.
short QVDbMLeaderImpl::textAttachmentDirection(const QVDbObject*, QVDbMLeaderImpl*,
                                               const QVDbMLeaderAnnotContextImpl* context) const {
  if (context != nullptr && !context->m_leaderRoots.isEmpty())
    return context->m_leaderRoots[0].m_attachmentDirection;
  return m_attachmentDirection;
}

bool QVDbMLeaderImpl::isDoglegEnabled(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                      const QVDbMLeaderAnnotContextImpl* context) const {
  if (!m_doglegEnabled || m_leaderLineType == 2)
    return false;
  return m_contentType == 1 || m_contentType == 3 || textAttachmentDirection(object, impl, context) == 0;
}

// Answers for one root and line. A landing distance of about zero normally means no dogleg, unless
// the content is a block or force is set. Apart from that, a line without points still counts as
// having one while the content the entity announces is absent from the context.
bool QVDbMLeaderImpl::isDoglegEnabled(QVDbMLeaderImpl*, const QVDbMLeaderAnnotContextImpl* context,
                                      const ML_Leader* line, const ML_LeaderRoot* root, bool force) const {
  if (!m_doglegEnabled || context == nullptr || root == nullptr)
    return false;
  if (root->m_attachmentDirection != 1 && m_leaderLineType != 2 &&
      (context->m_contentType == 1 || force || !isNear(root->m_landingDistance, kNearLanding)))
    return true;
  const bool lacksContent = (m_contentType == 1 && !context->m_hasBlockContent) ||
                            (m_contentType == 2 && !context->m_hasTextContent);
  return (line == nullptr || line->m_points.isEmpty()) && lacksContent;
}

bool QVDbMLeaderImpl::isDoglegEnabled(QVDbMLeaderImpl* impl, const QVDbMLeaderAnnotContextImpl* context,
                                      const ML_LeaderRoot* root, bool force) const {
  // The last line of the root represents it; a root without lines passes null, which is treated
  // like a line without points.
  const ML_Leader* line =
      root != nullptr && !root->m_leaders.isEmpty() ? &root->m_leaders[root->m_leaders.size() - 1] : nullptr;
  return isDoglegEnabled(impl, context, line, root, force);
}

bool QVDbMLeaderImpl::enableDogleg() const { return m_attachmentDirection == 0 && m_doglegEnabled; }

// Landing distances in the context include the overall scale, which is divided out here: a stored
// 1.6 at scale 4 is reported as 0.4. Without roots the entity's own distance and scale are used.
double QVDbMLeaderImpl::doglegLength() const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  if (dynamic_cast<const QVDbMLeader*>(publicObject()) != nullptr && !context->m_leaderRoots.isEmpty()) {
    if (m_attachmentDirection != 0)
      return 0.0;
    const ML_LeaderRoot* root = findRoot(context->m_leaderRoots, context->m_leaderRoots[0].m_leaderIndex);
    return root != nullptr ? root->m_landingDistance / context->m_overallScale : 0.0;
  }
  return m_landingDistance / m_scale;
}

// An index that belongs to no root gives 0.0, not an error, so a caller cannot tell it from a
// dogleg of zero length.
double QVDbMLeaderImpl::doglegLength(unsigned leaderIndex) const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  if (m_attachmentDirection != 0)
    return 0.0;
  const ML_LeaderRoot* root = findRoot(context->m_leaderRoots, static_cast<int>(leaderIndex));
  return root != nullptr ? root->m_landingDistance / context->m_overallScale : 0.0;
}

// The context keeps the gap, text height and arrow size at their final size, so this getter and
// the two below divide by the overall scale to give the unscaled value.
double QVDbMLeaderImpl::landingGap() const { return current()->m_landingGap / current()->m_overallScale; }

double QVDbMLeaderImpl::textHeight() const { return current()->m_textHeight / current()->m_overallScale; }

double QVDbMLeaderImpl::arrowSize() const { return current()->m_arrowHeadSize / current()->m_overallScale; }

// An annotative entity reports 0 in place of its own scale; the style built from the overrides
// follows the same convention.
double QVDbMLeaderImpl::scale() const { return m_annotative ? 0.0 : m_scale; }

QVDB::ErrorStatus QVDbMLeaderImpl::setExtendLeaderToText(bool on) {
  m_extendLeaderToText = on;
  // Marking the override makes the value count as the entity's own when
  // MLeaderStyleForMLeaderOverrides collects its settings.
  setOverride(kExtendToTextBit, true);
  return QVDB::eOk;
}

QVCmColor QVDbMLeaderImpl::blockColor() const {
  const MLContent_Block* block = current()->m_hasBlockContent ? current()->blockContent() : nullptr;
  return block != nullptr ? block->m_blockColor : m_blockColor;
}

// The block in the context holds the final scale, so the overall scale is divided out: a factor of
// 4 at scale 2 gives 2. Annotative entities, and those without block content, report the entity's
// own factors.
QVGeScale3d QVDbMLeaderImpl::blockScale() const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  const MLContent_Block* block = context->m_hasBlockContent ? context->blockContent() : nullptr;
  if (block == nullptr || m_annotative)
    return m_blockScale;
  const double f = 1.0 / context->m_overallScale;
  return QVGeScale3d(block->m_scale.sx * f, block->m_scale.sy * f, block->m_scale.sz * f);
}

double QVDbMLeaderImpl::blockRotation() const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  const MLContent_Block* block = context->m_hasBlockContent ? context->blockContent() : nullptr;
  // The rotation of the context's block counts only for attachment type 0; any other type falls
  // back to the entity's value.
  return block != nullptr && context->m_attachmentType == 0 ? block->m_rotation : m_blockRotation;
}

short QVDbMLeaderImpl::blockConnectionType() const { return current()->m_attachmentType; }

QVDbObjectId QVDbMLeaderImpl::arrowSymbolId(int lineIndex) const {
  ML_LeaderRoot* root = nullptr;
  const ML_Leader* line = findLine(current(), lineIndex, root);
  // An index no line has: the entity's own arrowhead.
  if (line != nullptr && (line->m_overrideFlags & 0x20) != 0)
    return line->m_arrowSymbolId;
  return m_arrowHeadId;
}

// ============================================================ positions

QVDB::ErrorStatus QVDbMLeaderImpl::getBlockPosition(QVGePoint3d& point) const {
  const MLContent_Block* block = current()->blockContent();
  if (!m_defaultContext.m_hasBlockContent || block == nullptr)
    return QVDB::eInvalidContext;
  point = block->m_location;
  return QVDB::eOk;
}

// On failure the point is reset to the default point, and the status tells the two cases apart:
// eInvalidContext for content of another kind, eNullPtr for no content at all.
QVDB::ErrorStatus QVDbMLeaderImpl::getTextLocation(QVGePoint3d& point) const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  if (const MLContent_Text* text = context->textContent()) {
    point = text->m_location;
    return QVDB::eOk;
  }
  point = QVGePoint3d();
  return context->content() != nullptr ? QVDB::eInvalidContext : QVDB::eNullPtr;
}

QVDB::ErrorStatus QVDbMLeaderImpl::getToleranceLocation(QVGePoint3d& point) const {
  point = current()->m_basePoint;
  return QVDB::eNotImplementedYet;
}

QVDB::ErrorStatus QVDbMLeaderImpl::getConnectionPoint(QVGePoint3d& point) const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  if (context->m_leaderRoots.isEmpty())
    return QVDB::eFailedToEvaluate;
  point = context->m_leaderRoots[0].m_connectionPoint;
  return QVDB::eOk;
}

// The join point is where the landing ends: a connection point of (10, 5, 0), direction (1, 0, 0)
// and distance 2 give (12, 5, 0). Only the first root is considered.
QVDB::ErrorStatus QVDbMLeaderImpl::getJoinPoint(QVGePoint3d& point) const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  if (context->m_leaderRoots.isEmpty())
    return QVDB::eFailedToEvaluate;
  const ML_LeaderRoot& root = context->m_leaderRoots[0];
  point = root.m_connectionPoint + root.m_direction * root.m_landingDistance;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMLeaderImpl::getDoglegDirection(int leaderIndex, QVGeVector3d& direction) const {
  const ML_LeaderRoot* root = findRoot(current()->m_leaderRoots, leaderIndex);
  if (root == nullptr)
    return QVDB::eInvalidIndex;
  direction = root->m_direction;
  return QVDB::eOk;
}

// A null context is not an error here: the list comes back empty with eOk.
QVDB::ErrorStatus QVDbMLeaderImpl::getLeaderIndexes(const QVDbMLeaderAnnotContextImpl* context,
                                                    QVArray<int>& indexes) {
  indexes.clear();
  if (context != nullptr)
    for (const ML_LeaderRoot& root : context->m_leaderRoots)
      indexes.push_back(root.m_leaderIndex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMLeaderImpl::getLeaderIndexes(QVArray<int>& indexes) const {
  return getLeaderIndexes(current(), indexes);
}

QVDB::ErrorStatus QVDbMLeaderImpl::getLeaderLineIndexes(const QVDbMLeaderAnnotContextImpl* context,
                                                        QVArray<int>& indexes) {
  indexes.clear();
  if (context != nullptr)
    for (const ML_LeaderRoot& root : context->m_leaderRoots)
      for (const ML_Leader& line : root.m_leaders)
        indexes.push_back(line.m_leaderLineIndex);
  return QVDB::eOk;
}

// Unlike the overload for the whole context, an unknown leader index is reported as eInvalidIndex,
// with the list already emptied.
QVDB::ErrorStatus QVDbMLeaderImpl::getLeaderLineIndexes(const QVDbMLeaderAnnotContextImpl* context, int leaderIndex,
                                                        QVArray<int>& indexes) {
  indexes.clear();
  const ML_LeaderRoot* root = context != nullptr ? findRoot(context->m_leaderRoots, leaderIndex) : nullptr;
  if (root == nullptr)
    return QVDB::eInvalidIndex;
  for (const ML_Leader& line : root->m_leaders)
    indexes.push_back(line.m_leaderLineIndex);
  return QVDB::eOk;
}

int QVDbMLeaderImpl::numLeaderLines() const {
  int count = 0;
  for (const ML_LeaderRoot& root : current()->m_leaderRoots)
    count += static_cast<int>(root.m_leaders.size());
  return count;
}

// ============================================================ vertices

int QVDbMLeaderImpl::numVertices(QVDbMLeaderAnnotContextImpl*, ML_LeaderRoot*& root, ML_Leader*& line) const {
  if (line == nullptr)
    return 0;
  return static_cast<int>(line->m_points.size()) + (root != nullptr && root->m_lastLeaderPoint ? 1 : 0);
}

QVDB::ErrorStatus QVDbMLeaderImpl::numVertices(int lineIndex, int& count) const {
  QVDbMLeaderAnnotContextImpl* context = current();
  ML_LeaderRoot* root = nullptr;
  ML_Leader* line = findLine(context, lineIndex, root);
  if (line == nullptr)
    return QVDB::eInvalidIndex;
  count = numVertices(context, root, line);
  return QVDB::eOk;
}

// Returns the last stored point when the root adds no computed end. Otherwise, and also for a line
// without points, the end is derived from the root.
QVDB::ErrorStatus QVDbMLeaderImpl::getLastVertex(const QVDbObject*, QVDbMLeaderAnnotContextImpl* context,
                                                 ML_LeaderRoot*& root, ML_Leader*& line, QVGePoint3d& point) const {
  if (line != nullptr && !line->m_points.isEmpty() && root != nullptr && !root->m_lastLeaderPoint) {
    point = line->m_points[line->m_points.size() - 1];
    return QVDB::eOk;
  }
  if (root == nullptr)
    return QVDB::eOk;
  // With a dogleg the line stops at the connection point and the dogleg continues from there.
  // Without one, and with horizontal attachment, the line itself has to run on to the far end of
  // the landing.
  if (!isDoglegEnabled(const_cast<QVDbMLeaderImpl*>(this), context, line, root, false) && m_attachmentDirection != 1)
    point = root->m_connectionPoint + root->m_direction * root->m_landingDistance;
  else
    point = root->m_connectionPoint;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMLeaderImpl::getVertex(int lineIndex, int vertexIndex, QVGePoint3d& point) const {
  QVDbMLeaderAnnotContextImpl* context = current();
  ML_LeaderRoot* root = nullptr;
  ML_Leader* line = findLine(context, lineIndex, root);
  if (line == nullptr || vertexIndex < 0 || vertexIndex >= numVertices(context, root, line))
    return QVDB::eInvalidIndex;
  const int stored = static_cast<int>(line->m_points.size());
  if (vertexIndex < stored) {
    point = line->m_points[static_cast<unsigned>(vertexIndex)];
    return QVDB::eOk;
  }
  return getLastVertex(publicObject(), context, root, line, point);
}

QVDB::ErrorStatus QVDbMLeaderImpl::getFirstVertex(int lineIndex, QVGePoint3d& point) const {
  QVDbMLeaderAnnotContextImpl* context = current();
  ML_LeaderRoot* root = nullptr;
  ML_Leader* line = findLine(context, lineIndex, root);
  if (line == nullptr)
    return QVDB::eInvalidIndex;
  if (!line->m_points.isEmpty()) {
    point = line->m_points[0];
    return QVDB::eOk;
  }
  // A line without stored points has a first vertex only if the root supplies the end point; that
  // point is then both its first and its last vertex.
  if (!root->m_lastLeaderPoint)
    return QVDB::eInvalidIndex;
  return getLastVertex(publicObject(), context, root, line, point);
}

QVDB::ErrorStatus QVDbMLeaderImpl::getLastVertex(int lineIndex, QVGePoint3d& point) const {
  QVDbMLeaderAnnotContextImpl* context = current();
  ML_LeaderRoot* root = nullptr;
  ML_Leader* line = findLine(context, lineIndex, root);
  if (line == nullptr)
    return QVDB::eInvalidIndex;
  return getLastVertex(publicObject(), context, root, line, point);
}

// The direction codes match getDirectionType: 1 left, 2 right, 4 bottom. Top is 3, but any other
// value ends there too.
short QVDbMLeaderImpl::textAttachmentType(short direction) const {
  const QVDbMLeaderAnnotContextImpl* context = current();
  switch (direction) {
    case 1: return context->m_textLeftAttachment;
    case 2: return context->m_textRightAttachment;
    case 4: return context->m_textBottomAttachment;
    default: return context->m_textTopAttachment;
  }
}

void QVDbMLeaderImpl::setMText(const QVDbMText*) { QV_NOT_IMPLEMENTED("setMText"); }

void QVDbMLeaderImpl::setLastVertex(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setLastVertex"); }

// ============================================================ style and block

QVDbMLeaderStyle* QVDbMLeaderImpl::MLeaderStyleForMLeaderOverrides(const QVDbObject* object) {
  auto style = std::make_unique<QVDbMLeaderStyle>();
  QVDbDatabase* db = object != nullptr ? object->database() : nullptr;
  QVDbMLeaderStyleImpl* s = QVDbMLeaderStyleImpl::getImpl(style.get());
  if (db != nullptr)
    if (auto* source = dynamic_cast<QVDbMLeaderStyle*>(db->getCMLEADERSTYLE().openObject(QVDB::kForRead)))
      style->copyFrom(source);
  QVDbMLeaderAnnotContextImpl* context = current();
  const double overall = context->m_overallScale;
  using S = QVDbMLeaderStyle;
  auto* self = dynamic_cast<const QVDbMLeader*>(object);
  // Properties whose bit is not set are skipped and keep the value of the copied style.
  for (int bit = 0; bit < 31; ++bit) {
    if (!isOverride(bit))
      continue;
    switch (bit) {
      case kLeaderLineTypeBit: s->setLeaderLineType(static_cast<S::LeaderType>(m_leaderLineType)); break;
      case kLeaderLineColorBit: s->setLeaderLineColor(m_leaderColor); break;
      case kLeaderLineTypeIdBit: s->setLeaderLineTypeId(m_leaderLineTypeId); break;
      case kLeaderLineWeightBit: s->setLeaderLineWeight(static_cast<QVDB::LineWeight>(m_leaderLineWeight)); break;
      case kEnableLandingBit: s->setEnableLanding(m_landingEnabled); break;
      // A style holds unscaled sizes, so values read straight from the context are divided by the
      // overall scale, here and for the text height. The other sizes come from getters that
      // already do this.
      case kLandingGapBit: s->setLandingGap(context->m_landingGap / overall); break;
      case kEnableDoglegBit: s->setEnableDogleg(self != nullptr ? self->enableDogleg() : m_doglegEnabled); break;
      case kDoglegLengthBit: s->setDoglegLength(doglegLength()); break;
      case kArrowSymbolBit: s->setArrowSymbolId(m_arrowHeadId); break;
      case kArrowSizeBit: s->setArrowSize(arrowSize()); break;
      case kContentTypeBit: s->setContentType(static_cast<S::ContentType>(contentType())); break;
      case kTextStyleBit: s->setTextStyleId(m_textStyleId); break;
      case kLeftAttachmentBit:
        s->setTextAttachmentType(static_cast<S::TextAttachmentType>(textAttachmentType(1)), S::kLeftLeader);
        break;
      case kTextAngleBit: s->setTextAngleType(static_cast<S::TextAngleType>(m_textAngleType)); break;
      case kTextAlignmentBit: s->setTextAlignmentType(static_cast<S::TextAlignmentType>(m_textAlignmentType)); break;
      case kTextColorBit: s->setTextColor(m_textColor); break;
      case kTextHeightBit: s->setTextHeight(context->m_textHeight / overall); break;
      case kFrameTextBit: s->setEnableFrameText(m_textFrameEnabled); break;
      case kDefaultTextBit: {
        std::unique_ptr<QVDbMText> text(mtext());
        // For block content mtext() gives null, and the style keeps the default text it already
        // has.
        if (text != nullptr)
          s->setDefaultMText(text.get());
        break;
      }
      case kBlockIdBit: s->setBlockId(m_blockId); break;
      case kBlockColorBit: s->setBlockColor(blockColor()); break;
      case kBlockScaleBit: s->setBlockScale(blockScale()); break;
      case kBlockRotationBit: s->setBlockRotation(blockRotation()); break;
      case kBlockConnectionBit:
        s->setBlockConnectionType(static_cast<S::BlockConnectionType>(context->m_attachmentType));
        break;
      case kScaleBit: s->setScale(m_annotative ? 0.0 : m_scale); break;
      case kRightAttachmentBit:
        s->setTextAttachmentType(static_cast<S::TextAttachmentType>(textAttachmentType(2)), S::kRightLeader);
        break;
      case kAttachmentDirectionBit:
        // The direction is taken from the first root when there is one, so it can differ from the
        // entity's own m_attachmentDirection.
        s->setTextAttachmentDirection(
            static_cast<S::TextAttachmentDirection>(textAttachmentDirection(object, this, context)));
        break;
      case kTopAttachmentBit:
        s->setTextAttachmentType(static_cast<S::TextAttachmentType>(textAttachmentType(3)), S::kTopLeader);
        break;
      case kBottomAttachmentBit:
        s->setTextAttachmentType(static_cast<S::TextAttachmentType>(textAttachmentType(4)), S::kBottomLeader);
        break;
      case kExtendToTextBit: s->setExtendLeaderToText(m_extendLeaderToText); break;
      default: break;
    }
  }
  return style.release();
}

// Creates a reference to the content block that the caller must own; null means the context has no
// block content. Colour, scale and rotation may come from the style where the entity does not
// override them, and with a null style they all come from the content.
QVDbBlockReference* QVDbMLeaderImpl::createBlockReference(QVDbMLeaderAnnotContextImpl* context,
                                                          QVDbMLeaderStyle* style) const {
  MLContent_Block* c = context != nullptr ? context->blockContent() : nullptr;
  if (c == nullptr)
    return nullptr;
  auto reference = std::make_unique<QVDbBlockReference>();
  reference->setBlockTableRecord(c->m_blockRecordId);
  reference->setColor(style == nullptr || isOverride(kBlockColorBit) ? c->m_blockColor : style->blockColor());
  reference->setLayer(layerId());
  reference->setNormal(c->m_normal);
  reference->setPosition(c->m_location);
  QVGeScale3d factors = c->m_scale;
  // The style's scale is considered only if neither the overall scale nor the block scale is
  // overridden; otherwise the content's factors are used unchanged.
  if (style != nullptr && !isOverride(kScaleBit) && !isOverride(kBlockScaleBit)) {
    const QVGeScale3d s = style->blockScale();
    // The style's factors are unscaled: factors of 2 with an entity scale of 3 give 6. If the
    // product is not usable, for example because a factor is zero, the entity scale is applied
    // evenly on all axes.
    QVGeScale3d styleScale(s.sx * m_scale, s.sy * m_scale, s.sz * m_scale);
    if (!validScale(styleScale))
      styleScale = QVGeScale3d(m_scale, m_scale, m_scale);
    if (!validScale(c->m_scale))
      factors = styleScale;
    else if (m_annotative)
      factors = c->m_scale;
    else if (validScale(s) && (!isOverride(kContentTypeBit) ||
                               (!isOverride(kBlockIdBit) && c->m_scale.sz >= 0.0 && c->m_scale.sx >= 0.0)))
      factors = styleScale;
  }
  reference->setScaleFactors(factors);
  double rotation = c->m_rotation;
  // A rotation other than zero in the content wins even without an override; the style fills in
  // only when the content's rotation is about zero.
  if (style != nullptr && !isOverride(kBlockRotationBit) && isNear(c->m_rotation))
    rotation = style->blockRotation();
  reference->setRotation(rotation);
  return reference.release();
}
