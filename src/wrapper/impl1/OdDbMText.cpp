#include <QV/Wrapper/OdDbMText.h>

#include <QV/Db/DbMText.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

#include <memory>
#include <optional>
#include <vector>

OD_DEFINE_WRAPPING(OdDbMText, QVDbMText)

namespace {

QVDbMText* engineOf(const OdDbMText* text) { return facade::engineAs<QVDbMText>(text->engineObject()); }

// The engine's font names point into the text's layout; the piece keeps
// copies.
OdString nameOf(const wchar_t* name) { return name == nullptr ? OdString() : OdString(name); }

OdDbMTextFragment fragmentOf(const QVDbMTextFragment& engine) {
  OdDbMTextFragment piece;
  piece.fragmentText = OdString(engine.text);
  piece.startsParagraph = engine.newParagraph;
  piece.charHeight = engine.textSize;
  piece.fontChange = engine.changeStyle;
  piece.fontFileName = nameOf(engine.fontName);
  piece.isItalic = engine.italic;
  piece.isBold = engine.bold;
  piece.slantAngle = engine.obliqueAngle;
  piece.textColor = engine.colour;
  piece.widthScale = engine.widthFactor;
  piece.insertionPoint = engine.location;
  piece.typefaceName = nameOf(engine.bigFontName);
  piece.isUnderlined = (engine.flags & QVDbMTextFragment::kUnderlined) != 0;
  piece.stackUpper = (engine.flags & QVDbMTextFragment::kStackTop) != 0;
  piece.endsLine = engine.lineBreak;
  piece.stackLower = (engine.flags & QVDbMTextFragment::kStackBottom) != 0;
  piece.stackFraction = (engine.flags & QVDbMTextFragment::kFraction) != 0;
  return piece;
}

}  // namespace

OdSmartPtr<OdDbObject> OdDbMText::clone() const {
  return facade::engineCall([&] {
    std::unique_ptr<QVDbMText> made(new QVDbMText);
    OdDbMText* copy = Memory::alloc<OdDbMText>(made.get());
    made.release();
    copy->copyFrom(static_cast<const OdRxObject*>(this));
    return OdSmartPtr<OdDbObject>(copy);
  });
}

int OdDbMText::setContents(const OdString& text) {
  return facade::engineCall([&] { return engineOf(this)->setContents(text.c_str()); });
}
int OdDbMText::setTextStyle(OdDbObjectId style) {
  return facade::engineCall([&] { return engineOf(this)->setTextStyle(WrapHelper::ToQV(style)); });
}
int OdDbMText::setLocation(const QVGePoint3d& location) {
  return facade::engineCall([&] { return engineOf(this)->setLocation(location); });
}
int OdDbMText::setRotation(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setRotation(angle); });
}
int OdDbMText::setNormal(const QVGeVector3d& normal) {
  return facade::engineCall([&] { return engineOf(this)->setNormal(normal); });
}
int OdDbMText::setDirection(const QVGeVector3d& direction) {
  return facade::engineCall([&] { return engineOf(this)->setDirection(direction); });
}
int OdDbMText::setTextHeight(double height) {
  return facade::engineCall([&] { return engineOf(this)->setTextHeight(height); });
}
int OdDbMText::setWidth(double width) {
  return facade::engineCall([&] { return engineOf(this)->setWidth(width); });
}
int OdDbMText::setHeight(double height) {
  return facade::engineCall([&] { return engineOf(this)->setHeight(height); });
}
int OdDbMText::setBackgroundFill(bool on) {
  return facade::engineCall([&] { return engineOf(this)->setBackgroundFill(on); });
}
int OdDbMText::setUseBackgroundColor(bool on) {
  return facade::engineCall([&] { return engineOf(this)->setUseBackgroundColor(on); });
}
int OdDbMText::setBackgroundScaleFactor(double factor) {
  return facade::engineCall([&] { return engineOf(this)->setBackgroundScaleFactor(factor); });
}
int OdDbMText::setAttachment(AttachmentPoint attachment) {
  return facade::engineCall(
      [&] { return engineOf(this)->setAttachment(static_cast<QVDbMText::AttachmentPoint>(attachment)); });
}
int OdDbMText::setLineSpacingStyle(QVDB::LineSpacingStyle style) {
  return facade::engineCall([&] { return engineOf(this)->setLineSpacingStyle(style); });
}

OdString OdDbMText::contents() const { return WrapHelper::ToOd(engineOf(this)->contents()); }
OdDbObjectId OdDbMText::textStyle() const { return WrapHelper::ToOd(engineOf(this)->textStyle()); }
QVGePoint3d OdDbMText::location() const { return engineOf(this)->location(); }
OdDbMText::AttachmentPoint OdDbMText::attachment() const {
  return static_cast<AttachmentPoint>(engineOf(this)->attachment());
}
double OdDbMText::rotation() const { return engineOf(this)->rotation(); }
QVGeVector3d OdDbMText::direction() const { return engineOf(this)->direction(); }
QVGeVector3d OdDbMText::normal() const { return engineOf(this)->normal(); }
double OdDbMText::height() const { return engineOf(this)->height(); }
double OdDbMText::width() const { return engineOf(this)->width(); }
double OdDbMText::actualWidth() const {
  return facade::engineCall([&] { return engineOf(this)->actualWidth(); });
}
double OdDbMText::textHeight() const { return engineOf(this)->textHeight(); }
double OdDbMText::lineSpacingFactor() const { return engineOf(this)->lineSpacingFactor(); }
bool OdDbMText::useBackgroundColorOn() const { return engineOf(this)->useBackgroundColorOn(); }

QVGeMatrix3d OdDbMText::getEcs() const {
  QVGeMatrix3d ecs = QVGeMatrix3d::kIdentity;
  facade::engineCall([&] { return engineOf(this)->getEcs(ecs); });
  return ecs;
}

double OdDbMText::getColumnWidth() const {
  double width = 0.0;
  engineOf(this)->getColumnWidth(width);
  return width;
}

int OdDbMText::getColumnCount() const {
  int count = 0;
  engineOf(this)->getColumnCount(count);
  return count;
}

OdDbMText::ColumnType OdDbMText::getColumnType() const {
  QVDbMText::ColumnType type = QVDbMText::kNoColumns;
  engineOf(this)->getColumnType(type);
  return static_cast<ColumnType>(type);
}

double OdDbMText::getBackgroundScaleFactor() const {
  double factor = 0.0;
  engineOf(this)->getBackgroundScaleFactor(factor);
  return factor;
}

double OdDbMText::actualHeight(OdGiWorldDraw*) const {
  return facade::engineCall([&] { return engineOf(this)->actualHeight(nullptr); });
}

void OdDbMText::getActualBoundingPoints(QVGePoint3dArray& points, double gapX, double gapY) const {
  facade::engineCall([&] { engineOf(this)->getActualBoundingPoints(points, gapX, gapY); });
}

void OdDbMText::getParagraphsIndent(OdArray<OdDbMTextIndent>& indents) const {
  QVArray<QVDbMTextIndent> engine;
  facade::engineCall([&] { engineOf(this)->getParagraphsIndent(engine); });
  indents.resize(engine.size(), OdDbMTextIndent());
  for (unsigned i = 0; i < engine.size(); ++i) {
    indents[i].firstLineIndent = engine[i].firstLineIndent;
    indents[i].paragraphIndent = engine[i].paragraphIndent;
  }
}

void OdDbMText::explodeFragments(FragmentCallback callback, void* parameter, OdGiWorldDraw*) const {
  const QVArray<QVArray<QVDbMTextFragment>> lines = facade::engineCall([&] { return engineOf(this)->getFragments(); });
  // An empty paragraph has no piece of its own, yet it keeps its line: it
  // comes as an empty piece that starts a paragraph and ends its line, in
  // the font of the piece next to it, where its line stands.
  std::vector<const QVDbMTextFragment*> lineStarts(lines.size(), nullptr);
  for (unsigned i = 0; i < lines.size(); ++i)
    for (const QVDbMTextFragment& engine : lines[i])
      if (!engine.text.isEmpty() || engine.lineBreak) {
        lineStarts[i] = &engine;
        break;
      }
  QVGeVector3d down = normal().crossProduct(direction());
  if (down.isZeroLength())
    down = QVGeVector3d(0, 1, 0);
  down = -down.normalize();
  const auto emptyLine = [&](unsigned i) -> std::optional<OdDbMTextFragment> {
    int before = int(i) - 1, after = int(i) + 1;
    while (before >= 0 && !lineStarts[unsigned(before)])
      --before;
    while (after < int(lines.size()) && !lineStarts[unsigned(after)])
      ++after;
    const QVDbMTextFragment* above = before >= 0 ? lineStarts[unsigned(before)] : nullptr;
    const QVDbMTextFragment* below = after < int(lines.size()) ? lineStarts[unsigned(after)] : nullptr;
    const QVDbMTextFragment* font = above ? above : below;
    if (!font)
      return std::nullopt;
    OdDbMTextFragment piece = fragmentOf(*font);
    piece.fragmentText = OdString();
    piece.startsParagraph = true;
    piece.endsLine = true;
    piece.isUnderlined = piece.stackUpper = piece.stackLower = piece.stackFraction = false;
    piece.fontChange = above ? 0 : piece.fontChange;
    if (above && below) {
      const double share = double(int(i) - before) / double(after - before);
      piece.insertionPoint = above->location + (below->location - above->location) * share;
    } else {
      // The step the layout gives a line below another.
      const double step = font->textSize * (lineSpacingFactor() + 0.67);
      piece.insertionPoint = above ? above->location + down * (step * double(int(i) - before))
                                   : below->location - down * (step * double(after - int(i)));
    }
    return piece;
  };
  for (unsigned i = 0; i < lines.size(); ++i) {
    if (!lineStarts[i]) {
      if (std::optional<OdDbMTextFragment> piece = emptyLine(i); piece && callback != nullptr)
        callback(&*piece, parameter);
      continue;
    }
    for (const QVDbMTextFragment& engine : lines[i]) {
      if (engine.text.isEmpty() && !engine.lineBreak)
        continue;
      OdDbMTextFragment piece = fragmentOf(engine);
      if (callback != nullptr)
        callback(&piece, parameter);
    }
  }
}
