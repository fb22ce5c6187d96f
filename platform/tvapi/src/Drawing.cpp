/*
 * Keeps the drawing objects of a view as records of named properties and converts kernel curves to
 * and from the text such a record stores. Each record class turns interface calls into reads and
 * writes by key, and its RecordType constant lists the keys, their kinds and the function that
 * makes a blank record. A collection object lists the records of one type in one view and adds new
 * ones on the current layer. Kernel curves enter through addSimpleCurve or addCurve, and curveOf
 * turns the stored text back into a curve when it is needed.
 */
#include "Document.h"

#include <tarven/Core2D.h>

#include <gmk/GkArc.h>
#include <gmk/GkCurve.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkText.h>
#include <gmk/Math.h>
#include <gmk/Tape.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tvhost::model {
namespace {

// The key must be spelled as in the class's RecordType table, where it is listed as Kind::Real.
#define TVHOST_REAL(Name, key)                                 \
  double Get##Name() override { return real(key); }            \
  void Set##Name(double value) override { setReal(key, value); }

// A record with no style set reads as style 1. PointRecord has its own pair, because its style is
// an enum with another fallback.
#define TVHOST_STYLE                                                       \
  int32_t GetStyle() override { return int32_t(integer("style", 1)); }     \
  void SetStyle(int32_t style) override { setInt("style", style); }

// Declared ahead because the constructors below name these types, while the definitions further
// down need the complete record classes for makeRecord.
extern const RecordType kPointType;
extern const RecordType kLineSegmentType;
extern const RecordType kArcType;
extern const RecordType kCircleType;
extern const RecordType kCurveType;
extern const RecordType kLineType;
extern const RecordType kEllipseType;
extern const RecordType kEllipseArcType;
extern const RecordType kNurbsCurveType;

class PointRecord final : public DrawingRecord<tvapi::IPoint> {
 public:
  explicit PointRecord(Store& store) : DrawingRecord(kPointType, store) {}
  TVHOST_RECORD_FACES(PointRecord, tvapi::IPoint, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  TVHOST_REAL(X, "x")
  TVHOST_REAL(Y, "y")
  tvapi::tvAnnotationSymbolEnum GetStyle() override {
    // A point without a stored style is a tvDotPoint, not the 1 that TVHOST_STYLE falls back to.
    return tvapi::tvAnnotationSymbolEnum(integer("style", tvapi::tvDotPoint));
  }
  void SetStyle(tvapi::tvAnnotationSymbolEnum style) override { setInt("style", style); }
};

class LineSegmentRecord final : public DrawingRecord<tvapi::ILineSegment> {
 public:
  explicit LineSegmentRecord(Store& store) : DrawingRecord(kLineSegmentType, store) {}
  TVHOST_RECORD_FACES(LineSegmentRecord, tvapi::ILineSegment, tvapi::IDrawingObject,
                      tvapi::ITarvenAPIObject)
  TVHOST_REAL(X1, "x1")
  TVHOST_REAL(Y1, "y1")
  TVHOST_REAL(X2, "x2")
  TVHOST_REAL(Y2, "y2")
  TVHOST_STYLE
};

// The centre, radius and angles are stored apart from the three points. Setting one description
// leaves the other as it was, and GetPoints reports just the points that were set.
class ArcRecord final : public DrawingRecord<tvapi::IArc> {
 public:
  explicit ArcRecord(Store& store) : DrawingRecord(kArcType, store) {}
  TVHOST_RECORD_FACES(ArcRecord, tvapi::IArc, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  TVHOST_REAL(Xc, "xc")
  TVHOST_REAL(Yc, "yc")
  TVHOST_REAL(Radius, "radius")
  TVHOST_REAL(Angle1, "angle1")
  TVHOST_REAL(Angle2, "angle2")
  bool GetDirection() override { return boolean("direction", false); }
  // An arc with no stored direction reads as false, whereas an elliptical arc reads as true.
  void SetDirection(bool clockwise) override { setBool("direction", clockwise); }
  TVHOST_STYLE
  void SetPoint1(double x, double y) override { setPoint(0, x, y); }
  void SetPoint2(double x, double y) override { setPoint(1, x, y); }
  void SetPoint3(double x, double y) override { setPoint(2, x, y); }
  std::vector<double> GetPoints() override { return reals("points"); }

 private:
  // Rewrites the whole list with one pair replaced. The index runs from 0 to 2, and point 3 (index
  // 2) lands in elements 4 and 5.
  void setPoint(std::size_t index, double x, double y) {
    std::vector<double> points = reals("points");
    // Gives the list room for three points whatever order they are set in. Setting only point 2 to
    // (7, 8) stores 0, 0, 7, 8, 0, 0; without the resize the writes below would run past an empty
    // list.
    points.resize(6, 0.0);
    points[2 * index] = x;
    points[2 * index + 1] = y;
    setReals("points", points);
  }
};

class CircleRecord final : public DrawingRecord<tvapi::ICircle> {
 public:
  explicit CircleRecord(Store& store) : DrawingRecord(kCircleType, store) {}
  TVHOST_RECORD_FACES(CircleRecord, tvapi::ICircle, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  TVHOST_REAL(Xc, "xc")
  TVHOST_REAL(Yc, "yc")
  TVHOST_REAL(Radius, "radius")
  TVHOST_STYLE
};

class LineRecord final : public DrawingRecord<tvapi::ILine> {
 public:
  explicit LineRecord(Store& store) : DrawingRecord(kLineType, store) {}
  TVHOST_RECORD_FACES(LineRecord, tvapi::ILine, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  TVHOST_REAL(X, "x")
  TVHOST_REAL(Y, "y")
  TVHOST_REAL(Angle, "angle")
  TVHOST_STYLE
};

class EllipseRecord final : public DrawingRecord<tvapi::IEllipse> {
 public:
  explicit EllipseRecord(Store& store) : DrawingRecord(kEllipseType, store) {}
  TVHOST_RECORD_FACES(EllipseRecord, tvapi::IEllipse, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  TVHOST_REAL(Xc, "xc")
  TVHOST_REAL(Yc, "yc")
  TVHOST_REAL(A, "a")
  TVHOST_REAL(B, "b")
  TVHOST_REAL(Angle, "angle")
  TVHOST_STYLE
};

class EllipseArcRecord final : public DrawingRecord<tvapi::IEllipseArc> {
 public:
  explicit EllipseArcRecord(Store& store) : DrawingRecord(kEllipseArcType, store) {}
  TVHOST_RECORD_FACES(EllipseArcRecord, tvapi::IEllipseArc, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  TVHOST_REAL(Xc, "xc")
  TVHOST_REAL(Yc, "yc")
  TVHOST_REAL(A, "a")
  TVHOST_REAL(B, "b")
  TVHOST_REAL(Angle, "angle")
  TVHOST_REAL(T1, "t1")
  TVHOST_REAL(T2, "t2")
  bool GetDirection() override { return boolean("direction", true); }
  // The fallback in the getter is true here, the opposite of ArcRecord, so the two must not be
  // merged carelessly.
  void SetDirection(bool direction) override { setBool("direction", direction); }
  TVHOST_STYLE
};

// A drawing curve the core stored: its kernel curve in the kernel's stream
// form, as hexadecimal digits.
class CurveRecord final : public DrawingRecord<tvapi::IDrawingObject>, public tvapi::ICurve2D {
 public:
  explicit CurveRecord(Store& store) : DrawingRecord(kCurveType, store) {}
  TVHOST_RECORD_FACES(CurveRecord, tvapi::IDrawingObject, tvapi::ITarvenAPIObject, tvapi::ICurve2D)
  bool IsClosed() override {
    // The text is decoded again on each call, as nothing is cached. A text that gives no curve
    // answers false.
    std::unique_ptr<GkCurve> curve = curveOf(text("curve"));
    return curve && curve->IsClosed();
  }
  // The form of a stored NURBS curve; other kernel curves have none.
  bool GetNurbsData(int part, int& degree, std::vector<double>& points, std::vector<double>& weights,
                    std::vector<double>& knots, double& tMin, double& tMax) override {
    std::unique_ptr<GkCurve> curve = curveOf(text("curve"));
    // The cast of a null pointer is null too, so the one test below covers both unreadable text
    // and curves of another kind.
    const auto* nurbs = dynamic_cast<const GkNurbs*>(curve.get());
    // Part 0 is the only part. On refusal the output arguments keep what the caller had in them.
    if (part != 0 || !nurbs)
      return false;
    degree = nurbs->GetOrder();
    points.clear();
    // Points go out flat as x, y, x, y, so n points make 2n numbers, while the weights stay one
    // per point.
    for (const GkCartPoint& p : nurbs->GetPoints()) {
      points.push_back(p.x);
      points.push_back(p.y);
    }
    SArray<double> values;
    // The same array receives the knots further down, so the weights must be copied out before
    // that call.
    nurbs->GetWeightVector().GetWeights(values);
    weights.assign(values.begin(), values.end());
    // A curve that reports no weights gets 1.0 for each point, so callers find as many weights as
    // points.
    if (weights.empty())
      weights.assign(nurbs->GetPointsCount(), 1.0);
    nurbs->GetKnots(values);
    knots.assign(values.begin(), values.end());
    tMin = nurbs->GetTMin();
    tMax = nurbs->GetTMax();
    return true;
  }
};

// A free-form curve as Tarven's object interface reports it: the values as
// set, which need not agree with each other.
class NurbsCurveRecord final : public DrawingRecord<tvapi::INurbsCurve>, public tvapi::ICurve2D {
 public:
  explicit NurbsCurveRecord(Store& store) : DrawingRecord(kNurbsCurveType, store) {}
  TVHOST_RECORD_FACES(NurbsCurveRecord, tvapi::INurbsCurve, tvapi::IDrawingObject, tvapi::ITarvenAPIObject,
                      tvapi::ICurve2D)
  void SetKind(int kind) override { setInt("kind", kind); }
  void SetNurbsData(int degree, const std::vector<double>& points, const std::vector<double>& weights,
                    const std::vector<double>& knots, double tMin, double tMax) override {
    // The values are stored as six separate properties with no check between them, so a wrong knot
    // count is kept as given.
    setInt("degree", degree);
    setReals("points", points);
    setReals("weights", weights);
    setReals("knots", knots);
    setReal("tmin", tMin);
    setReal("tmax", tMax);
  }
  // A stored flag, not worked out from the points; CurveRecord asks its kernel curve instead.
  void SetClosed(bool closed) override { setBool("closed", closed); }
  std::vector<double> GetDefiningPoints() override { return reals("fit"); }
  // The defining points have their own key, and changing them does not recompute the points,
  // weights or knots.
  void SetDefiningPoints(const std::vector<double>& points) override { setReals("fit", points); }
  TVHOST_STYLE
  bool IsClosed() override { return boolean("closed", false); }
  bool GetNurbsData(int part, int& degree, std::vector<double>& points, std::vector<double>& weights,
                    std::vector<double>& knots, double& tMin, double& tMax) override {
    // Part 0 succeeds even if SetNurbsData was never called, unlike CurveRecord, which refuses
    // when there is no NURBS curve. Callers have to check the lists themselves.
    if (part != 0)
      return false;
    degree = int(integer("degree"));
    points = reals("points");
    weights = reals("weights");
    knots = reals("knots");
    tMin = real("tmin");
    tMax = real("tmax");
    return true;
  }
};

// The objects of one record type in one view; the list is kept until the
// document's records change, so walking it by index stays linear.
template <class Collection, class Item, class R>
class CollectionObject final : public Counted, public Collection {
 public:
  // The type is kept by reference and must outlive the collection; the constants in this namespace
  // do.
  CollectionObject(Record& view, const RecordType& type) : view_(&view), type_(type) {}
  TVHOST_FACES(CollectionObject, Collection, tvapi::ITarvenAPIObject)
  bool IsValid() override { return view_->store() != nullptr; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  // Counting goes through items(), so the first call after a change to the records pays for a new
  // scan.
  std::size_t GetCount() override { return items().size(); }
  tvapi::SmartPtr<Item> GetItem(std::size_t index) override {
    // An index past the end gives null, and so does any index once the view has no store, since
    // the list is then empty.
    const auto& all = items();
    return index < all.size() ? all[index] : nullptr;
  }
  tvapi::SmartPtr<Item> Add() override {
    // A view without a store or without a current layer gives null, and no record is made.
    Record* layer = view_->store() ? currentLayer(*view_) : nullptr;
    if (!layer)
      return nullptr;
    R* made = makeRecord<R>(*view_->store());
    made->setRef("layer", layer);
    // The record is not marked updated here, as addCurve does for its own, because its geometry is
    // still unset.
    joinOpenGroup(*made);
    return made;
  }

 private:
  // Returns the cached list, rebuilt when the store's generation has moved. The reference stays
  // good only until a later call rebuilds the list, so take what is needed at once.
  const std::vector<R*>& items() {
    Store* store = view_->store();
    if (!store) {
      // A view that has lost its store has no objects; clearing also drops pointers to records
      // that may be gone.
      items_.clear();
    } else if (!listed_ || generation_ != store->generation()) {
      items_.clear();
      // The store gives the records of this type from all views, so those of other views are
      // filtered out here.
      for (R* item : recordsOf<R>(*store, type_))
        if (viewOf(*item) == view_.get())
          items_.push_back(item);
      // Remembering the generation is what lets a walk by index scan the store once: with 1000
      // items and no changes, 1000 GetItem calls cost one scan.
      generation_ = store->generation();
      listed_ = true;
    }
    return items_;
  }

  // Its store() is asked again on each use, as it can be null.
  Ref<Record> view_;
  const RecordType& type_;
  // Plain pointers, to be used only after items() has compared generations.
  std::vector<R*> items_;
  uint64_t generation_ = 0;
  // Tells a list never built from one built at generation 0, which the comparison alone would take
  // for current.
  bool listed_ = false;
};

// An entry's position is the index by which the dump reads and sets values, but the dump writes
// the names, so a renamed key makes dumps that hold the former name unreadable. The third field of
// a reference names the record type it may point to: a layer that names a record of another type
// is refused when a dump is read.
const RecordType kPointType("Point",
                            {{"layer", Kind::Ref, "Layer"},
                             {"param", Kind::Int},
                             {"x", Kind::Real},
                             {"y", Kind::Real},
                             {"style", Kind::Int},
                             {"group", Kind::Ref, "Group"}},
                            [](Store& store) -> Record* { return makeRecord<PointRecord>(store); });

// The four coordinates are the ones addSimpleCurve fills from the segment's two ends.
const RecordType kLineSegmentType("LineSegment",
                                  {{"layer", Kind::Ref, "Layer"},
                                   {"param", Kind::Int},
                                   {"x1", Kind::Real},
                                   {"y1", Kind::Real},
                                   {"x2", Kind::Real},
                                   {"y2", Kind::Real},
                                   {"style", Kind::Int},
                             {"group", Kind::Ref, "Group"}},
                                  [](Store& store) -> Record* {
                                    return makeRecord<LineSegmentRecord>(store);
                                  });

// The list under "points" belongs to SetPoint1 to SetPoint3 and holds six numbers once any of them
// is called.
const RecordType kArcType("Arc",
                          {{"layer", Kind::Ref, "Layer"},
                           {"param", Kind::Int},
                           {"xc", Kind::Real},
                           {"yc", Kind::Real},
                           {"radius", Kind::Real},
                           {"angle1", Kind::Real},
                           {"angle2", Kind::Real},
                           {"direction", Kind::Bool},
                           {"style", Kind::Int},
                           {"group", Kind::Ref, "Group"},
                           {"points", Kind::Reals}},
                          [](Store& store) -> Record* { return makeRecord<ArcRecord>(store); });

// The shape is held entirely in the "curve" text written by curveText, so other properties say
// nothing about it.
const RecordType kCurveType("Curve",
                            {{"layer", Kind::Ref, "Layer"},
                             {"param", Kind::Int},
                             {"style", Kind::Int},
                             {"curve", Kind::Text},
                             {"group", Kind::Ref, "Group"}},
                            [](Store& store) -> Record* { return makeRecord<CurveRecord>(store); });

// Holds full circles only, for there are no angles; a partial one needs an Arc or a Curve record.
const RecordType kCircleType("Circle",
                             {{"layer", Kind::Ref, "Layer"},
                              {"param", Kind::Int},
                              {"xc", Kind::Real},
                              {"yc", Kind::Real},
                              {"radius", Kind::Real},
                              {"style", Kind::Int},
                             {"group", Kind::Ref, "Group"}},
                             [](Store& store) -> Record* { return makeRecord<CircleRecord>(store); });

// One point and an angle, with no ends: the line is endless.
const RecordType kLineType("Line",
                           {{"layer", Kind::Ref, "Layer"},
                            {"param", Kind::Int},
                            {"x", Kind::Real},
                            {"y", Kind::Real},
                            {"angle", Kind::Real},
                            {"style", Kind::Int},
                            {"group", Kind::Ref, "Group"}},
                           [](Store& store) -> Record* { return makeRecord<LineRecord>(store); });

const RecordType kEllipseType("Ellipse",
                              {{"layer", Kind::Ref, "Layer"},
                               {"param", Kind::Int},
                               {"xc", Kind::Real},
                               {"yc", Kind::Real},
                               {"a", Kind::Real},
                               {"b", Kind::Real},
                               {"angle", Kind::Real},
                               {"style", Kind::Int},
                               {"group", Kind::Ref, "Group"}},
                              [](Store& store) -> Record* { return makeRecord<EllipseRecord>(store); });

const RecordType kEllipseArcType("EllipseArc",
                                 {{"layer", Kind::Ref, "Layer"},
                                  {"param", Kind::Int},
                                  {"xc", Kind::Real},
                                  {"yc", Kind::Real},
                                  {"a", Kind::Real},
                                  {"b", Kind::Real},
                                  {"angle", Kind::Real},
                                  {"t1", Kind::Real},
                                  {"t2", Kind::Real},
                                  {"direction", Kind::Bool},
                                  {"style", Kind::Int},
                                  {"group", Kind::Ref, "Group"}},
                                 [](Store& store) -> Record* { return makeRecord<EllipseArcRecord>(store); });

// The "kind" value has a setter but no getter in the record class; drawingObjectType reads it to
// choose what the object is reported as.
const RecordType kNurbsCurveType("NurbsCurve",
                                 {{"layer", Kind::Ref, "Layer"},
                                  {"param", Kind::Int},
                                  {"kind", Kind::Int},
                                  {"degree", Kind::Int},
                                  {"points", Kind::Reals},
                                  {"weights", Kind::Reals},
                                  {"knots", Kind::Reals},
                                  {"tmin", Kind::Real},
                                  {"tmax", Kind::Real},
                                  {"closed", Kind::Bool},
                                  {"fit", Kind::Reals},
                                  {"style", Kind::Int},
                                  {"group", Kind::Ref, "Group"}},
                                 [](Store& store) -> Record* { return makeRecord<NurbsCurveRecord>(store); });

// Indexed by half a byte, so it must keep its sixteen digits in ascending order.
const char kHexDigits[] = "0123456789abcdef";


}  // namespace

// Writes the curve through the kernel's stream and spells each byte as two digits, high half
// first; curveOf reverses it. The text holds no blanks, which lets curvesText use a blank as
// separator.
std::wstring curveText(const GkCurve& curve) {
  std::vector<unsigned char> bytes;
  writer out(bytes);
  // Writes the curve as an object, matching readOwnedObject in curveOf; the two calls have to
  // change together.
  out.writeObjectPointer(&curve);
  std::wstring text;
  for (unsigned char b : bytes) {
    // Byte 0xA7 gives index 10, 'a', and then 7, '7'.
    text += wchar_t(kHexDigits[b >> 4]);
    text += wchar_t(kHexDigits[b & 15]);
  }
  return text;
}

// True for an endless line and for any curve whose bounding box reaches at least half of
// Math::maxLength from an axis.
bool isConstructionCurve(const GkCurve& curve) {
  if (curve.Type() == pt_Line)
    return true;
  GkRect rect;
  curve.GetGabarit(rect);
  // An empty box has no extent to measure, so the curve counts as an ordinary one.
  if (rect.IsEmpty())
    return false;
  const double reach = Math::maxLength / 2;
  // Measures the distance of the box sides from the axes, not the size of the box: a tiny curve
  // lying far enough out also counts.
  return std::max({std::fabs(rect.left), std::fabs(rect.right), std::fabs(rect.bottom), std::fabs(rect.top)}) >= reach;
}

// Gives null for an odd length, a character that is no hexadecimal digit, a failed read or an
// object that is no curve. An empty text passes the length test and is left to the reader.
std::unique_ptr<GkCurve> curveOf(const std::wstring& text) {
  if (text.size() % 2)
    return nullptr;
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = gmk::HexValue(char32_t(text[i])), low = gmk::HexValue(char32_t(text[i + 1]));
    if (high < 0 || low < 0)
      return nullptr;
    // The digits "3f" give 3 * 16 + 15 = 63.
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  reader in(bytes);
  // Owned from the start, so the object is freed when the checks below turn it down.
  std::unique_ptr<TapeBase> object(in.readOwnedObject());
  auto* curve = dynamic_cast<GkCurve*>(object.get());
  // Both tests are needed: a stream can fail after an object was made, and a sound stream can hold
  // some other kind of object.
  if (!in.good() || !curve)
    return nullptr;
  // Ownership moves to the typed pointer. Without the release both pointers would delete the same
  // curve.
  object.release();
  return std::unique_ptr<GkCurve>(curve);
}

// Splits at blanks and drops pieces that cannot be read, so the result can be shorter than
// curveCount, and positions in it need not match the index of curveAt.
std::vector<std::unique_ptr<GkCurve>> curvesOf(const std::wstring& all) {
  std::vector<std::unique_ptr<GkCurve>> curves;
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find(L' ', at);
    if (end == std::wstring::npos)
      end = all.size();
    if (std::unique_ptr<GkCurve> curve = curveOf(all.substr(at, end - at)))
      curves.push_back(std::move(curve));
    // After the last piece this steps past the size and ends the loop: for a text of 5 characters
    // end is 5 and at becomes 6.
    at = end + 1;
  }
  return curves;
}

// Counts separators without decoding: two blanks mean three pieces, readable or not.
std::size_t curveCount(const std::wstring& all) {
  return all.empty() ? 0 : std::size_t(std::count(all.begin(), all.end(), L' ')) + 1;
}

// Steps over the first index blanks and decodes just the one piece. In "aa bb cc" index 2 moves at
// from 0 to 3 to 6 and reads "cc"; index 3 finds no further blank and gives null.
std::unique_ptr<GkCurve> curveAt(const std::wstring& all, std::size_t index) {
  std::size_t at = 0;
  for (std::size_t skipped = 0; skipped < index; ++skipped) {
    at = all.find(L' ', at);
    if (at == std::wstring::npos)
      return nullptr;
    ++at;
  }
  // Reached with an empty text, or with one that ends in the blank just skipped.
  if (at >= all.size())
    return nullptr;
  const std::size_t end = all.find(L' ', at);
  return curveOf(all.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
}

// Null entries are left out without a separator, so the curves after one move down a position in
// the text.
std::wstring curvesText(const std::vector<std::unique_ptr<GkCurve>>& curves) {
  std::wstring all;
  for (const auto& curve : curves)
    if (curve)
      all += (all.empty() ? L"" : L" ") + curveText(*curve);
  return all;
}

// Stores any kernel curve as a Curve record. With no store or no current layer it returns null and
// makes nothing.
Record* addCurve(Record& view, const GkCurve& curve, int style) {
  Record* layer = view.store() ? currentLayer(view) : nullptr;
  if (!layer)
    return nullptr;
  auto* made = makeRecord<CurveRecord>(*view.store());
  made->setRef("layer", layer);
  made->setInt("style", style);
  made->setText("curve", curveText(curve));
  // Comes after the properties are in place; the dump then writes the record with U instead of N.
  made->markUpdated();
  joinOpenGroup(*made);
  return made;
}

// A segment or a circle becomes a simple record only if the caller's type asks for it and the
// curve really is one. An endless line becomes a Line record whatever the type, and everything
// else goes to addCurve.
Record* addSimpleCurve(Record& view, const GkCurve& curve, int style, int type) {
  Record* layer = view.store() ? currentLayer(view) : nullptr;
  if (!layer)
    return nullptr;
  // Stays null until the shape is known, since the fallback makes its own record and one made here
  // would be left over.
  Record* made = nullptr;
  if (type == ot_lineSeg && curve.Type() == pt_LineSegment) {
    // The cast relies on the Type() test in the condition, as do the casts in the other branches.
    const auto& segment = static_cast<const GkLineSegment&>(curve);
    made = makeRecord<LineSegmentRecord>(*view.store());
    made->setReal("x1", segment.GetP1().x);
    made->setReal("y1", segment.GetP1().y);
    made->setReal("x2", segment.GetP2().x);
    made->setReal("y2", segment.GetP2().y);
  } else if (type == ot_circle && curve.Type() == pt_Arc && static_cast<const GkArc&>(curve).IsCircle() &&
             static_cast<const GkArc&>(curve).IsFull()) {
    // A GkArc can also be an ellipse or only part of a circle, hence the two tests above; those
    // shapes end up in addCurve.
    const auto& circle = static_cast<const GkArc&>(curve);
    made = makeRecord<CircleRecord>(*view.store());
    made->setReal("xc", circle.GetCenter().x);
    made->setReal("yc", circle.GetCenter().y);
    made->setReal("radius", circle.GetRadius());
  } else if (curve.Type() == pt_Line) {
    // An endless line is Tarven's construction line: a point and a direction.
    const auto& line = static_cast<const GkLine&>(curve);
    const GkVector along = line.GetDirection().Vector();
    made = makeRecord<LineRecord>(*view.store());
    made->setReal("x", line.GetOrigin().x);
    made->setReal("y", line.GetOrigin().y);
    // With both parts passed, atan2 keeps the quadrant: direction (0, 1) gives pi/2 and (0, -1)
    // gives -pi/2 before scaling.
    made->setReal("angle", std::atan2(along.y, along.x) * Math::RADDEG);
  } else {
    // Returns at once because addCurve already sets the layer and style, marks the record and
    // joins the group.
    return addCurve(view, curve, style);
  }
  made->setRef("layer", layer);
  made->setInt("style", style);
  made->markUpdated();
  joinOpenGroup(*made);
  return made;
}

// Finds the kind by type name in the table, then handles the types whose kind depends on their
// content: Macro and NurbsCurve store it, and Curve has to be decoded.
int drawingObjectType(const Record& record) {
  static const struct {
    const char* type;
    tvapi::DrawingObjectTypeEnum kind;
  } kKinds[] = {{"LineSegment", tvapi::tvDrLineSeg},
                {"Circle", tvapi::tvDrCircle},
                {"Arc", tvapi::tvDrArc},
                {"DrawingText", tvapi::tvDrDrawText},
                {"Point", tvapi::tvDrPoint},
                {"Hatch", tvapi::tvDrHatch},
                {"LineDimension", tvapi::tvDrLDimension},
                {"AngleDimension", tvapi::tvDrADimension},
                {"DiametralDimension", tvapi::tvDrDDimension},
                {"RadialDimension", tvapi::tvDrRDimension},
                {"Leader", tvapi::tvDrLeader},
                {"Tolerance", tvapi::tvDrTolerance},
                {"Line", tvapi::tvDrLine},
                {"Ellipse", tvapi::tvDrEllipse},
                {"EllipseArc", tvapi::tvDrEllipseArc},
                {"Colouring", tvapi::tvDrColorFill},
                {"Raster", tvapi::tvDrRaster},
                {"AxisLine", tvapi::tvDrAxisLine},
                {"Insertion", tvapi::tvDrFragment}};
  // Wrapping the name in a string_view compares the characters; two plain char pointers would
  // compare addresses.
  for (const auto& k : kKinds)
    if (std::string_view(record.type().name()) == k.type)
      return k.kind;
  // The stored kind wins, and tvDrMacro is used when none was set.
  if (std::string_view(record.type().name()) == "Macro")
    return int(record.integer("kind", tvapi::tvDrMacro));
  if (std::string_view(record.type().name()) == "NurbsCurve")
    return int(record.integer("kind", tvapi::tvDrNurbs));
  if (std::string_view(record.type().name()) == "Curve") {
    // A stored curve is the kind of object its kernel curve makes.
    std::unique_ptr<GkCurve> curve = curveOf(record.text("curve"));
    // Unreadable text switches on 0 rather than calling through a null curve.
    switch (curve ? curve->Type() : 0) {
      case pt_Bezier: return tvapi::tvDrBezier;
      case pt_Contour: return tvapi::tvDrContour;
      case pt_Polyline: return tvapi::tvDrPolyline;
      case pt_Nurbs: return tvapi::tvDrNurbs;
      case pt_LineSegment: return tvapi::tvDrLineSeg;
      case pt_Arc: {
        const auto& arc = static_cast<const GkArc&>(*curve);
        // One kernel class covers four kinds: half an ellipse, neither circular nor full, comes
        // out as tvDrEllipseArc.
        if (arc.IsCircle())
          return arc.IsFull() ? tvapi::tvDrCircle : tvapi::tvDrArc;
        return arc.IsFull() ? tvapi::tvDrEllipse : tvapi::tvDrEllipseArc;
      }
      default: break;
    }
  }
  // Reached by types with no entry above and by Curve records of other kernel kinds, such as an
  // endless line stored through addCurve.
  return tvapi::tvAllObj;
}

// Each call makes a new collection with its own cached list. The record class and the type
// constant must belong together, as the list is built from both.
tvapi::IPointsPtr pointsOf(Record& view) {
  return new CollectionObject<tvapi::IPoints, tvapi::IPoint, PointRecord>(view, kPointType);
}
tvapi::ILineSegmentsPtr lineSegmentsOf(Record& view) {
  return new CollectionObject<tvapi::ILineSegments, tvapi::ILineSegment, LineSegmentRecord>(
      view, kLineSegmentType);
}
// Holds Arc records only; addSimpleCurve makes none, so arcs it receives are stored as Curve
// records and do not show up here.
tvapi::IArcsPtr arcsOf(Record& view) {
  return new CollectionObject<tvapi::IArcs, tvapi::IArc, ArcRecord>(view, kArcType);
}
tvapi::ICirclesPtr circlesOf(Record& view) {
  return new CollectionObject<tvapi::ICircles, tvapi::ICircle, CircleRecord>(view, kCircleType);
}

tvapi::ILinesPtr constructionLinesOf(Record& view) {
  return new CollectionObject<tvapi::ILines, tvapi::ILine, LineRecord>(view, kLineType);
}
tvapi::IEllipsesPtr ellipsesOf(Record& view) {
  return new CollectionObject<tvapi::IEllipses, tvapi::IEllipse, EllipseRecord>(view, kEllipseType);
}
// Lists NurbsCurve records only. A NURBS curve stored by addCurve is a Curve record, although
// drawingObjectType reports it as tvDrNurbs.
tvapi::INurbsCurvesPtr nurbsCurvesOf(Record& view) {
  return new CollectionObject<tvapi::INurbsCurves, tvapi::INurbsCurve, NurbsCurveRecord>(view, kNurbsCurveType);
}
tvapi::IEllipseArcsPtr ellipseArcsOf(Record& view) {
  return new CollectionObject<tvapi::IEllipseArcs, tvapi::IEllipseArc, EllipseArcRecord>(view, kEllipseArcType);
}

}  // namespace tvhost::model
