// Drawing objects beyond plain curves, annotation symbols, groups,
// insertions, copies and local transformations.
#include "Application.h"
#include "DimensionLayout.h"
#include "Dimensions.h"
#include "Tolerance.h"
#include "Document.h"
#include "Text.h"
#include "TextMetric.h"

#include <gmk/GkContour.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tarven/MdRaster.h>
#include <tarven/TeFormater.h>
#include <tvapi/IBoundariesObject.h>
#include <tvapi/Texts.h>
#include <tvhost/Host.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <string>

namespace tvhost::model {
namespace {

#define TVHOST_REAL(Name, key)                                 \
  double Get##Name() override { return real(key); }            \
  void Set##Name(double value) override { setReal(key, value); }

extern const RecordType kGroupType;

std::string tag(const Record& record) { return documentTag(documentOf(record)); }

void noteOpenGroup(Record& group);

class GroupRecord final : public TarvenRecord<tvapi::IDrawingGroup> {
 public:
  enum State { kMade = 0, kOpen = 1, kClosed = 2, kStored = 3 };
  explicit GroupRecord(model::Store& owner) : TarvenRecord(kGroupType, owner) {}
  TVHOST_RECORD_FACES(GroupRecord, tvapi::IDrawingGroup, tvapi::ITarvenAPIObject)

  std::wstring GetName() override { return text("name"); }
  bool IsTemporary() override { return boolean("temporary"); }
  bool Open() override { return move(kMade, kOpen, "group-open"); }
  bool Close() override { return move(kOpen, kClosed, "group-close"); }
  bool Store() override {
    if (!IsTemporary())
      return false;
    return move(kClosed, kStored, "group-store");
  }
  std::vector<tvapi::IDrawingObjectPtr> GetObjects(const std::vector<int>& kinds) override {
    std::vector<tvapi::IDrawingObjectPtr> found;
    bool all = false;
    for (int kind : kinds)
      all = all || kind == tvapi::tvAllObj;
    // The host tells no other kinds apart.
    if (!store() || !all)
      return found;
    // Objects join a group when they are made, so its members all follow it
    // in the store's order: the walk stops at the group, from the newest.
    const std::vector<RecordRef>& records = store()->records();
    for (auto r = records.rbegin(); r != records.rend() && r->get() != this; ++r)
      if ((*r)->type().find("group") >= 0 && (*r)->ref("group") == this)
        found.push_back(tvapi::IDrawingObjectPtr::Query((*r)->face()));
    std::reverse(found.begin(), found.end());
    return found;
  }
  bool Clear(bool deleteObjects) override {
    if (!store())
      return false;
    std::vector<Record*> members = groupMembers(*this);
    if (deleteObjects)
      store()->erase(withMacroObjects(members));
    else
      for (Record* member : members)
        member->setRef("group", nullptr);
    LogEvent("group-clear doc=" + tag(*this) + " name=" + Quote(text("name")) +
             " objects=" + std::to_string(members.size()) + " delete=" + (deleteObjects ? "1" : "0"));
    return true;
  }
  bool isOpen() const { return integer("state") == kOpen; }

 private:
  bool move(State from, State to, const char* event) {
    if (!store() || integer("state") != from)
      return false;
    setInt("state", to);
    markUpdated();
    if (to == kOpen)
      noteOpenGroup(*this);
    LogEvent(std::string(event) + " doc=" + tag(*this) + " name=" + Quote(text("name")) +
             " temporary=" + (IsTemporary() ? "1" : "0"));
    return true;
  }
};

const RecordType kGroupType("Group",
                            {{"name", Kind::Text}, {"temporary", Kind::Bool}, {"state", Kind::Int}},
                            [](Store& store) -> Record* { return makeRecord<GroupRecord>(store); });

class GroupsObject final : public Counted, public tvapi::IDrawingGroups {
 public:
  explicit GroupsObject(DocumentObject& document) : document_(&document) {}
  TVHOST_FACES(GroupsObject, tvapi::IDrawingGroups, tvapi::ITarvenAPIObject)
  bool IsValid() override { return document_->IsValid(); }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  tvapi::IDrawingGroupPtr Add(bool temporary, const std::wstring& name) override {
    if (!document_->IsValid())
      return nullptr;
    auto* group = makeRecord<GroupRecord>(*document_);
    group->setText("name", name);
    group->setBool("temporary", temporary);
    group->setInt("state", GroupRecord::kMade);
    return group;
  }
  tvapi::IDrawingGroupPtr FindByName(const std::wstring& name) override {
    for (GroupRecord* group : recordsOf<GroupRecord>(*document_, kGroupType))
      if (group->GetName() == name)
        return group;
    return nullptr;
  }

 private:
  Ref<DocumentObject> document_;
};

// Drawn objects of the kinds below all hold "layer", "param" and "group" first.
#define TVHOST_DRAWN_TYPE(Record_, name, ...)                                             \
  const RecordType k##Record_##Type(name,                                                 \
                                    {{"layer", Kind::Ref, "Layer"},                       \
                                     {"param", Kind::Int},                                \
                                     {"group", Kind::Ref, "Group"}, ##__VA_ARGS__},       \
                                    [](Store& store) -> Record* {                         \
                                      return makeRecord<Record_>(store);                  \
                                    });

#define TVHOST_PLAIN_RECORD(Record_, I, ...)                                              \
  extern const RecordType k##Record_##Type;                                               \
  class Record_ final : public DrawingRecord<tvapi::I> {                                  \
   public:                                                                                \
    explicit Record_(Store& store) : DrawingRecord(k##Record_##Type, store) {}            \
    TVHOST_RECORD_FACES(Record_, tvapi::I, ##__VA_ARGS__, tvapi::IDrawingObject,          \
                        tvapi::ITarvenAPIObject)                                          \
  };


// Every object is present and a record of the owner's store.
bool ofThisStore(const Record& owner, const std::vector<tvapi::IDrawingObjectPtr>& objects) {
  if (!owner.store())
    return false;
  for (const auto& object : objects) {
    auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr;
    if (!record || record->store() != owner.store())
      return false;
  }
  return true;
}

extern const RecordType kBoundaryType;

// One boundary a hatch or colouring keeps, as Tarven hands it out: a closed
// contour of its owner's, by its place among them. It lies where its owner
// does.
class BoundaryRecord final : public TarvenRecord<tvapi::IDrawingObject> {
 public:
  explicit BoundaryRecord(Store& store) : TarvenRecord(kBoundaryType, store) {}
  TVHOST_RECORD_FACES(BoundaryRecord, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  bool Update() override {
    if (!store())
      return false;
    markUpdated();
    return true;
  }
  tvapi::tvDrawingObjectParamTypeEnum GetParamType() override {
    return tvapi::tvDrawingObjectParamTypeEnum(integer("param", tvapi::tvAllParam));
  }
  void SetParamType(tvapi::tvDrawingObjectParamTypeEnum type) override { setInt("param", type); }
  int GetLayerNumber() override {
    const Record* owner = ref("owner");
    return owner ? layerNumber(owner->ref("layer")) : -1;
  }
  bool SetLayerNumber(int) override { return false; }
  int GetDrawingObjectType() override { return tvapi::tvDrContour; }
};
const RecordType kBoundaryType("Boundary", {{"owner", Kind::Ref}, {"index", Kind::Int}, {"param", Kind::Int}},
                               [](Store& store) -> Record* { return makeRecord<BoundaryRecord>(store); });

// The curve an object is drawn as, by the core.
std::unique_ptr<GkCurve> curveOfObject(const Record& object) {
  LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(object.reference(), nullptr);
  const auto* curve = descriptor ? dynamic_cast<const TaCurve*>(descriptor->GetMdViewObj()) : nullptr;
  return curve && curve->GetCurve() ? std::unique_ptr<GkCurve>(curve->GetCurve()->Duplicate()) : nullptr;
}

std::vector<Record*> boundaryParts(const Record& owner) { return model::partsOf(owner, kBoundaryType, "owner"); }

// Open curves as contours, each chained on with the next ones that meet its
// ends, in the order given; a chain that comes back to its start is closed.
void chainInto(std::vector<std::unique_ptr<GkCurve>>& open, std::vector<std::unique_ptr<GkCurve>>& kept) {
  std::vector<bool> used(open.size(), false);
  for (std::size_t first = 0; first < open.size(); ++first) {
    if (used[first])
      continue;
    auto chain = std::make_unique<GkContour>(open[first].release());
    for (bool grown = true; grown && !chain->CheckClosed(Math::LengthEps);) {
      grown = false;
      for (std::size_t k = first + 1; k < open.size() && !grown; ++k)
        if (!used[k] && (chain->AddCurveWithRuledCheck(*open[k], Math::LengthEps, false, true) ||
                         chain->AddCurveWithRuledCheck(*open[k], Math::LengthEps, true, true)))
          used[k] = grown = true;
    }
    kept.push_back(std::move(chain));
  }
}

// A hatch or colouring holds its boundaries itself, as Tarven's do: the
// objects it is given lend their curves, closed ones as they are, open ones
// chained end to end into contours, and may go afterwards, as an import's
// boundaries do.
bool keepBoundaries(Record& owner, const std::vector<tvapi::IDrawingObjectPtr>& objects, bool replace) {
  if (!ofThisStore(owner, objects))
    return false;
  // The curves first: the objects may be the boundaries a replace drops.
  std::vector<std::unique_ptr<GkCurve>> given, open;
  for (const auto& object : objects)
    if (std::unique_ptr<GkCurve> curve = curveOfObject(*dynamic_cast<Record*>(object.get())))
      (curve->IsClosed() ? given : open).push_back(std::move(curve));
  std::vector<std::unique_ptr<GkCurve>> added = std::move(given);
  chainInto(open, added);
  // Added after those kept, which stay as written: an import adds a hatch's
  // boundaries one at a time, and reading them all back at each would make
  // a hatch of many islands cost the square of their number.
  int64_t count = int64_t(added.size());
  if (replace) {
    owner.store()->erase(boundaryParts(owner));
    owner.setReals("boundaryRefs", {});
    owner.setText("boundaryCurves", L"");
  } else if (const Value* before = owner.get("boundaryCurves"); before && !std::get<std::wstring>(*before).empty()) {
    count += owner.integer("boundaries");
  }
  owner.appendText("boundaryCurves", curvesText(added), L" ");
  owner.setInt("boundaries", count);
  if (owner.type().find("extent") >= 0) {
    MdHatch area(0);
    for (std::unique_ptr<GkCurve>& curve : curvesOf(owner.text("boundaryCurves"))) {
      auto* boundary = new TaCurve(curve.release(), WsStyleId(1));
      if (!area.AddBoundary(boundary, true))
        delete boundary;
    }
    GkRect extent;
    area.GetGabarit(extent);
    owner.setReals("extent", {extent.left, extent.bottom, extent.right, extent.top});
    owner.setReal("area", area.GetArea());
  }
  return true;
}

// The objects a document saved before boundaries were kept names.
std::vector<Record*> namedBoundaries(const Record& owner) {
  std::vector<Record*> found;
  for (double ref : owner.reals("boundaryRefs"))
    if (Record* record = Record::withReference(int(ref)); record && record->store() == owner.store())
      found.push_back(record);
  return found;
}

// One boundary object a kept boundary, made when first asked for.
std::vector<tvapi::IDrawingObjectPtr> boundaryObjectsOf(Record& owner) {
  std::vector<tvapi::IDrawingObjectPtr> found;
  if (!owner.store())
    return found;
  std::vector<Record*> at(curveCount(owner.text("boundaryCurves")), nullptr);
  for (Record* part : boundaryParts(owner))
    if (const int64_t index = part->integer("index", -1); index >= 0 && std::size_t(index) < at.size())
      at[std::size_t(index)] = part;
  for (std::size_t index = 0; index < at.size(); ++index) {
    if (!at[index]) {
      at[index] = makeRecord<BoundaryRecord>(*owner.store());
      at[index]->setRef("owner", &owner);
      at[index]->setInt("index", int64_t(index));
      at[index]->markUpdated();
    }
    found.push_back(tvapi::IDrawingObjectPtr::Query(at[index]->face()));
  }
  for (Record* named : namedBoundaries(owner))
    if (tvapi::IDrawingObjectPtr object = tvapi::IDrawingObjectPtr::Query(named->face()))
      found.push_back(object);
  return found;
}

// The boundaries of a hatch or colouring through IBoundariesObject.
#define TVHOST_BOUNDARIES                                                                             \
  bool SetBoundaries(const std::vector<tvapi::IDrawingObjectPtr>& objects, bool) override {           \
    return keepBoundaries(*this, objects, true);                                                      \
  }                                                                                                   \
  bool AddBoundaries(const std::vector<tvapi::IDrawingObjectPtr>& objects, bool) override {           \
    return keepBoundaries(*this, objects, false);                                                     \
  }                                                                                                   \
  std::size_t GetBoundaryCount() override { return std::size_t(integer("boundaries")); }              \
  std::vector<tvapi::IDrawingObjectPtr> GetBoundaries() override { return boundaryObjectsOf(*this); }

extern const RecordType kColouringRecordType;
class ColouringRecord final : public DrawingRecord<tvapi::IColouring>, public tvapi::IBoundariesObject {
 public:
  explicit ColouringRecord(Store& store) : DrawingRecord(kColouringRecordType, store) {}
  TVHOST_RECORD_FACES(ColouringRecord, tvapi::IColouring, tvapi::IDrawingObject, tvapi::ITarvenAPIObject,
                      tvapi::IBoundariesObject)
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { setInt("color", color); }
  uint32_t GetSecondColor() override { return uint32_t(integer("secondColor")); }
  TVHOST_BOUNDARIES
};
TVHOST_DRAWN_TYPE(ColouringRecord, "Colouring", {"color", Kind::Int}, {"secondColor", Kind::Int},
                  {"boundaries", Kind::Int}, {"boundaryCurves", Kind::Text}, {"boundaryRefs", Kind::Reals, kReferenceList},
                  {"extent", Kind::Reals}, {"area", Kind::Real}, {"gradient", Kind::Int},
                  {"gradientAngle", Kind::Real}, {"gradientShift", Kind::Reals}, {"gradientColors", Kind::Reals})

extern const RecordType kMacroRecordType;
class MacroRecord final : public DrawingRecord<tvapi::IMacroObject> {
 public:
  explicit MacroRecord(Store& store) : DrawingRecord(kMacroRecordType, store) {}
  TVHOST_RECORD_FACES(MacroRecord, tvapi::IMacroObject, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  bool GetMultiLayer() override { return boolean("multiLayer"); }
  bool AddObjects(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects) override {
    bool all = store() != nullptr;
    for (const auto& object : objects) {
      auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr;
      all = all && record && record->store() == store() && record != this;
    }
    LogEvent("macro-add doc=" + tag(*this) + " objects=" + std::to_string(objects.size()) +
             " answer=" + (all ? "1" : "0"));
    // An object named twice is a member once: the first makes it one.
    if (all)
      for (const auto& object : objects)
        if (auto* record = dynamic_cast<Record*>(object.get()); !isMacroMember(*record)) {
          addMacroMember(*this, *record);
          if (!GetMultiLayer())
            onLayerOf(*record, *this);
        }
    return all;
  }
  // A single-layer macro's objects lie on its layer, its macros' too.
  bool SetLayerNumber(int number) override {
    if (!DrawingRecord::SetLayerNumber(number))
      return false;
    if (!GetMultiLayer())
      for (Record* member : macroMembersOf(*this))
        onLayerOf(*member, *this);
    return true;
  }

 private:
  // Macros that hold each other are walked once.
  static void onLayerOf(Record& member, const Record& macro) {
    std::vector<Record*> pending{&member};
    std::unordered_set<const Record*> seen{&macro};
    while (!pending.empty()) {
      Record* next = pending.back();
      pending.pop_back();
      if (!seen.insert(next).second)
        continue;
      next->setRef("layer", macro.ref("layer"));
      if (auto* inner = dynamic_cast<MacroRecord*>(next); inner && !inner->GetMultiLayer())
        for (Record* part : macroMembersOf(*inner))
          pending.push_back(part);
    }
  }
};
// A macro may stand for a Tarven object drawn of its objects (a view
// pointer, a table: "kind"); a view pointer's designation text and the
// pointer linked to it are kept by their references.
TVHOST_DRAWN_TYPE(MacroRecord, "Macro", {"multiLayer", Kind::Bool}, {"kind", Kind::Int},
                  {"designationRef", Kind::Int}, {"linkedRef", Kind::Int})

// One object of a macro: it is drawn as part of the macro, not by itself.
extern const RecordType kMacroMemberType;
class MacroMemberRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit MacroMemberRecord(Store& store) : TarvenRecord(kMacroMemberType, store) {}
  TVHOST_RECORD_FACES(MacroMemberRecord, tvapi::ITarvenAPIObject)
};
const RecordType kMacroMemberType("MacroMember", {{"macro", Kind::Ref, "Macro"}, {"object", Kind::Ref}},
                                  [](Store& store) -> Record* { return makeRecord<MacroMemberRecord>(store); });

extern const RecordType kDrawingTextRecordType;
extern const RecordType kTextLineRecordType;
extern const RecordType kTextItemRecordType;

// The records that refer to `owner` through `property`, in the order made.
template <class T>
std::vector<T*> partsOf(const Record& owner, const RecordType& type, const char* property) {
  std::vector<T*> parts;
  for (Record* part : model::partsOf(owner, type, property))
    parts.push_back(static_cast<T*>(part));
  return parts;
}

// An item of a text line, with its own font.
class TextItemRecord final : public TarvenRecord<tvapi::ITextItem>, public tvapi::ITextFont {
 public:
  explicit TextItemRecord(Store& store) : TarvenRecord(kTextItemRecordType, store) {}
  // Both faces are Tarven objects: asked as one, it answers as an item.
  TVHOST_RECORD_FACES(TextItemRecord, tvapi::ITextItem, tvapi::ITextFont)
  bool IsValid() override { return store() != nullptr; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }
  int GetProperty() override { return int(integer("property")); }
  void SetProperty(int value) override { setInt("property", value); }
  int GetType() override { return int(integer("type")); }
  void SetType(int type) override { setInt("type", type); }
  std::wstring GetChars() override { return text("chars"); }
  void SetChars(const std::wstring& chars) override { setText("chars", chars); }
  int32_t GetSymbolNumber() override { return int32_t(integer("symbol")); }
  void SetSymbolNumber(int32_t number) override { setInt("symbol", number); }
  bool GetNewLine() override { return boolean("newLine"); }
  void SetNewLine(bool newLine) override { setBool("newLine", newLine); }
  bool Update() override {
    if (!store())
      return false;
    markUpdated();
    return true;
  }
  std::wstring GetName() override { return text("fontName"); }
  void SetName(const std::wstring& name) override { setText("fontName", name); }
  double GetHeight() override { return real("height", 3.5); }
  void SetHeight(double height) override { setReal("height", height); }
  double GetWidthFactor() override { return real("widthFactor", 1); }
  void SetWidthFactor(double factor) override { setReal("widthFactor", factor); }
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { setInt("color", color); }
  bool GetBold() override { return boolean("bold"); }
  void SetBold(bool bold) override { setBool("bold", bold); }
  bool GetItalic() override { return boolean("italic"); }
  void SetItalic(bool italic) override { setBool("italic", italic); }
  bool GetUnderline() override { return boolean("underline"); }
  void SetUnderline(bool underline) override { setBool("underline", underline); }
};
const RecordType kTextItemRecordType("TextItem",
                                     {{"line", Kind::Ref, "TextLine"},
                                      {"property", Kind::Int},
                                      {"type", Kind::Int},
                                      {"chars", Kind::Text},
                                      {"symbol", Kind::Int},
                                      {"newLine", Kind::Bool},
                                      {"fontName", Kind::Text},
                                      {"height", Kind::Real},
                                      {"widthFactor", Kind::Real},
                                      {"color", Kind::Int},
                                      {"bold", Kind::Bool},
                                      {"italic", Kind::Bool},
                                      {"underline", Kind::Bool}},
                                     [](Store& store) -> Record* { return makeRecord<TextItemRecord>(store); });

class TextLineRecord final : public Record, public tvapi::ITextLine {
 public:
  explicit TextLineRecord(Store& store) : Record(kTextLineRecordType, store) {}
  TVHOST_RECORD_FACES(TextLineRecord, tvapi::ITextLine)
  int GetType() override { return int(integer("type")); }
  void SetString(const std::wstring& chars) override { setText("string", chars); }
  // The line's own string, else what its items say.
  std::wstring GetString() override {
    if (get("string"))
      return text("string");
    std::wstring chars;
    for (TextItemRecord* item : items())
      chars += item->GetChars();
    return chars;
  }
  int GetAlign() override { return int(integer("align", -1)); }
  void SetAlign(int align) override { setInt("align", align); }
  tvapi::ITextPtr GetText() override;
  tvapi::IAPIObjectPtr GetParent() override {
    Record* owner = ref("dimension");
    if (!owner)
      owner = ref("text");
    return owner ? tvapi::IAPIObjectPtr(owner->face()) : nullptr;
  }
  void SetTextStyle(int style) override { setInt("style", style); }
  int GetTextStyle() override { return int(integer("style")); }
  std::size_t GetItemCount() override { return items().size(); }
  tvapi::ITextItemPtr GetItem(std::size_t index) override {
    const auto all = items();
    return index < all.size() ? tvapi::ITextItemPtr(all[index]) : nullptr;
  }
  tvapi::ITextItemPtr AddItem() override {
    if (!store())
      return nullptr;
    auto* item = makeRecord<TextItemRecord>(*store());
    item->setRef("line", this);
    return item;
  }

 private:
  std::vector<TextItemRecord*> items() const { return partsOf<TextItemRecord>(*this, kTextItemRecordType, "line"); }
};
const RecordType kTextLineRecordType("TextLine",
                                     {{"text", Kind::Ref, "DrawingText"},
                                      {"type", Kind::Int},
                                      {"string", Kind::Text},
                                      {"align", Kind::Int},
                                      {"dimension", Kind::Ref},
                                      {"part", Kind::Int},
                                      {"style", Kind::Int}},
                                     [](Store& store) -> Record* { return makeRecord<TextLineRecord>(store); });

class DrawingTextRecord final : public DrawingRecord<tvapi::IDrawingText>, public tvapi::IText {
 public:
  explicit DrawingTextRecord(Store& store) : DrawingRecord(kDrawingTextRecordType, store) {}
  TVHOST_RECORD_FACES(DrawingTextRecord, tvapi::IDrawingText, tvapi::IDrawingObject,
                      tvapi::ITarvenAPIObject, tvapi::IText)
  void SetTextStyle(int style) override { setInt("style", style); }
  int GetTextStyle() override { return int(integer("style")); }
  std::size_t GetLinesCount() override { return lines().size(); }
  tvapi::ITextLinePtr GetLine(std::size_t index) override {
    const auto all = lines();
    return index < all.size() ? tvapi::ITextLinePtr(all[index]) : nullptr;
  }
  tvapi::ITextLinePtr AddLine(int type) override {
    if (!store())
      return nullptr;
    auto* line = makeRecord<TextLineRecord>(*store());
    line->setRef("text", this);
    line->setInt("type", type);
    return line;
  }
  bool EditText(tvapi::PropertyWindowHandle) override {
    Unimplemented("IText::EditText");
    return false;
  }
  int GetAllocation() override { return int(integer("allocation")); }
  void SetAllocation(int allocation) override { setInt("allocation", allocation); }
  TVHOST_REAL(Width, "width")
  TVHOST_REAL(FrameHeight, "frameHeight")
  bool GetVFormat() override { return boolean("vFormat"); }
  void SetVFormat(bool on) override { setBool("vFormat", on); }
  int GetHFormat() override { return int(integer("hFormat")); }
  void SetHFormat(int format) override { setInt("hFormat", format); }
  TVHOST_REAL(X, "x")
  TVHOST_REAL(Y, "y")
  std::wstring GetText() override { return text("text"); }
  void SetText(const std::wstring& value) override { setText("text", value); }
  // A text never given a height has Tarven's standard 3.5 mm.
  double GetHeight() override { return real("height", 3.5); }
  void SetHeight(double value) override { setReal("height", value); }
  TVHOST_REAL(Angle, "angle")

 private:
  std::vector<TextLineRecord*> lines() const { return partsOf<TextLineRecord>(*this, kTextLineRecordType, "text"); }
};
TVHOST_DRAWN_TYPE(DrawingTextRecord, "DrawingText", {"x", Kind::Real}, {"y", Kind::Real},
                  {"text", Kind::Text}, {"height", Kind::Real}, {"angle", Kind::Real},
                  {"allocation", Kind::Int}, {"style", Kind::Int}, {"mirrored", Kind::Bool},
                  {"width", Kind::Real}, {"vFormat", Kind::Bool}, {"hFormat", Kind::Int},
                  {"lineStep", Kind::Real}, {"indents", Kind::Reals}, {"frameHeight", Kind::Real})

}  // namespace

void copyTextItems(const tvapi::ITextLinePtr& from, const tvapi::ITextLinePtr& to) {
  for (std::size_t i = 0; i < from->GetItemCount(); ++i) {
    tvapi::ITextItemPtr item = from->GetItem(i);
    tvapi::ITextItemPtr made = to->AddItem();
    if (!item || !made)
      continue;
    made->SetProperty(item->GetProperty());
    made->SetType(item->GetType());
    made->SetChars(item->GetChars());
    made->SetSymbolNumber(item->GetSymbolNumber());
    made->SetNewLine(item->GetNewLine());
    tvapi::ITextFontPtr font{item}, copy{made};
    copy->SetName(font->GetName());
    copy->SetHeight(font->GetHeight());
    copy->SetWidthFactor(font->GetWidthFactor());
    copy->SetColor(font->GetColor());
    copy->SetBold(font->GetBold());
    copy->SetItalic(font->GetItalic());
    copy->SetUnderline(font->GetUnderline());
    made->Update();
  }
}

Record* addTextCopy(Record& view, const TaText& text, Record* source) {
  auto* original = dynamic_cast<DrawingTextRecord*>(source);
  if (!original || original->store() != view.store())
    return nullptr;
  tvapi::IDrawingTextPtr made = textsOf(view)->Add();
  auto* copy = made ? dynamic_cast<DrawingTextRecord*>(made.get()) : nullptr;
  if (!copy)
    return nullptr;
  copy->SetLayerNumber(original->GetLayerNumber());
  copy->SetX(text.GetOrigin().x);
  copy->SetY(text.GetOrigin().y);
  copy->SetAngle(text.GetAngle() / Math::DEGRAD);
  copy->SetAllocation(original->GetAllocation());
  copy->SetHeight(original->GetHeight());
  copy->SetText(original->GetText());
  copy->SetTextStyle(original->GetTextStyle());
  copy->setBool("mirrored", text.IsMirrored());
  for (std::size_t n = 0; n < original->GetLinesCount(); ++n) {
    tvapi::ITextLinePtr line = original->GetLine(n);
    tvapi::ITextLinePtr to = copy->AddLine(line->GetType());
    to->SetString(line->GetString());
    to->SetAlign(line->GetAlign());
    to->SetTextStyle(line->GetTextStyle());
    copyTextItems(line, to);
  }
  copy->Update();
  return copy;
}

namespace {

tvapi::ITextPtr TextLineRecord::GetText() {
  Record* owner = ref("text");
  return owner ? tvapi::ITextPtr(static_cast<DrawingTextRecord*>(owner)) : nullptr;
}

// A relative name of a regular file in the current folder as that file's
// whole path; any other name as it is.
std::wstring heldPictureName(const std::wstring& name) {
  const std::string bytes = text::pathBytes(name);
  if (bytes.empty() || bytes.front() == '/')
    return name;
  struct stat st {};
  if (::stat(bytes.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return name;
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(bytes, error).lexically_normal();
  return error ? name : text::pathText(whole.string());
}

extern const RecordType kRasterRecordType;
class RasterRecord final : public DrawingRecord<tvapi::IRaster> {
 public:
  explicit RasterRecord(Store& store) : DrawingRecord(kRasterRecordType, store) {}
  TVHOST_RECORD_FACES(RasterRecord, tvapi::IRaster, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  void SetPlacement(double x, double y, double angle, bool flipped) override {
    setReal("x", x);
    setReal("y", y);
    setReal("angle", angle);
    setBool("flipped", flipped);
  }
  void SetScale(double scale) override { setReal("scale", scale); }
  // Tarven keeps the picture it found: a name of the folder it works in
  // is held by its whole path, so the document shows it from anywhere.
  void SetFileName(const std::wstring& fileName) override { setText("file", heldPictureName(fileName)); }
  void SetEmbedded(bool embedded) override { setBool("embedded", embedded); }
  void GetPlacement(double& x, double& y, double& angle, bool& flipped) override {
    x = real("x");
    y = real("y");
    angle = real("angle");
    flipped = boolean("flipped", false);
  }
  double GetScale() override { return real("scale", 1); }
  std::wstring GetFileName() override { return text("file"); }
  void SetSize(double width, double height) override {
    const bool given = width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
    setReal("width", given ? width : 0);
    setReal("height", given ? height : 0);
  }
  void GetSize(double& width, double& height) override {
    width = real("width");
    height = real("height");
  }
  void SetSourceFileName(const std::wstring& name) override { setText("sourceFile", name); }
  std::wstring GetSourceFileName() override { return text("sourceFile"); }
  // Tarven reads the picture it places, and says so when it cannot.
  bool Update() override {
    if (!DrawingRecord::Update())
      return false;
    if (std::unique_ptr<MdViewObj> core = rasterViewObjectOf(*this))
      static_cast<MdRaster&>(*core).GetRaster();
    return true;
  }
};
TVHOST_DRAWN_TYPE(RasterRecord, "Raster", {"x", Kind::Real}, {"y", Kind::Real}, {"angle", Kind::Real},
                  {"flipped", Kind::Bool}, {"scale", Kind::Real}, {"file", Kind::Text},
                  {"embedded", Kind::Bool}, {"viewState", Kind::Int}, {"clip", Kind::Text},
                  {"width", Kind::Real}, {"height", Kind::Real}, {"sourceFile", Kind::Text})

// A view of another document inserted here, with the layers it brings:
// their values side by side, texts parted by U+001F.
extern const RecordType kInsertedViewRecordType;
class InsertedViewRecord final : public DrawingRecord<tvapi::IDrawingObject> {
 public:
  explicit InsertedViewRecord(Store& store) : DrawingRecord(kInsertedViewRecordType, store) {}
  TVHOST_RECORD_FACES(InsertedViewRecord, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
};
TVHOST_DRAWN_TYPE(InsertedViewRecord, "InsertedView", {"name", Kind::Text}, {"state", Kind::Int},
                  {"layerNumbers", Kind::Reals}, {"layerColors", Kind::Reals}, {"layerFlags", Kind::Reals},
                  {"layerNames", Kind::Text}, {"layerPrefixes", Kind::Text})

extern const RecordType kAxisLineRecordType;
class AxisLineRecord final : public DrawingRecord<tvapi::IAxisLine> {
 public:
  explicit AxisLineRecord(Store& store) : DrawingRecord(kAxisLineRecordType, store) {}
  TVHOST_RECORD_FACES(AxisLineRecord, tvapi::IAxisLine, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  double GetX1() override { return real("x1"); }
  void SetX1(double x) override { setReal("x1", x); }
  double GetY1() override { return real("y1"); }
  void SetY1(double y) override { setReal("y1", y); }
  double GetX2() override { return real("x2"); }
  void SetX2(double x) override { setReal("x2", x); }
  double GetY2() override { return real("y2"); }
  void SetY2(double y) override { setReal("y2", y); }
  // Axial at first.
  int32_t GetStyle() override { return int32_t(integer("style", 3)); }
  void SetStyle(int32_t style) override { setInt("style", style); }
};
TVHOST_DRAWN_TYPE(AxisLineRecord, "AxisLine", {"x1", Kind::Real}, {"y1", Kind::Real}, {"x2", Kind::Real},
                  {"y2", Kind::Real}, {"style", Kind::Int})

extern const RecordType kHatchRecordType;
class HatchRecord final : public DrawingRecord<tvapi::IHatch>,
                          public tvapi::IHatchParam,
                          public tvapi::IBoundariesObject {
 public:
  explicit HatchRecord(Store& store) : DrawingRecord(kHatchRecordType, store) {}
  TVHOST_RECORD_FACES(HatchRecord, tvapi::IHatch, tvapi::IDrawingObject, tvapi::ITarvenAPIObject,
                      tvapi::IHatchParam, tvapi::IBoundariesObject)
  int32_t GetStyle() override { return int32_t(integer("style", 1)); }
  void SetStyle(int32_t style) override { setInt("style", style); }
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { setInt("color", color); }
  TVHOST_REAL(Step, "step")
  TVHOST_REAL(Angle, "angle")
  TVHOST_REAL(Width, "width")
  bool GetSheetAngle() override { return boolean("sheetAngle"); }
  void SetSheetAngle(bool sheetAngle) override { setBool("sheetAngle", sheetAngle); }
  TVHOST_BOUNDARIES
};
TVHOST_DRAWN_TYPE(HatchRecord, "Hatch", {"style", Kind::Int}, {"color", Kind::Int}, {"step", Kind::Real},
                  {"angle", Kind::Real}, {"width", Kind::Real}, {"sheetAngle", Kind::Bool},
                  {"boundaries", Kind::Int}, {"boundaryRefs", Kind::Reals, kReferenceList},
                  {"boundaryCurves", Kind::Text})

extern const RecordType kDefinitionType;
class DefinitionRecord final : public TarvenRecord<tvapi::IInsertionDefinition> {
 public:
  explicit DefinitionRecord(Store& store) : TarvenRecord(kDefinitionType, store) {}
  TVHOST_RECORD_FACES(DefinitionRecord, tvapi::IInsertionDefinition, tvapi::ITarvenAPIObject)
  int GetInsertionType() override { return int(integer("kind")); }
  std::wstring GetComment() override { return text("comment"); }
  std::wstring GetFileName() override { return text("file"); }
  // A local fragment without a file has a hidden fragment document of its
  // own, made when first asked for and kept with the definition.
  tvapi::ITarvenDocument2DPtr GetDocument() override {
    if (integer("kind") != tvapi::tvTLocalFragment || !text("file").empty())
      return insertedDocument(text("file"));
    if (!local_ && store()) {
      local_ = application().create(tvapi::tvDocumentFragment, false);
      if (local_)
        local_->markLocalFragment();
    }
    return local_ ? tvapi::ITarvenDocument2DPtr(static_cast<tvapi::ITarvenDocument2D*>(local_.get())) : nullptr;
  }

 private:
  Ref<DocumentObject> local_;
};
const RecordType kDefinitionType("InsertionDefinition",
                                 {{"kind", Kind::Int}, {"comment", Kind::Text}, {"file", Kind::Text}},
                                 [](Store& store) -> Record* { return makeRecord<DefinitionRecord>(store); });

extern const RecordType kInsertionRecordType;
class InsertionRecord final : public DrawingRecord<tvapi::IInsertionFragment> {
 public:
  explicit InsertionRecord(Store& store) : DrawingRecord(kInsertionRecordType, store) {}
  TVHOST_RECORD_FACES(InsertionRecord, tvapi::IInsertionFragment, tvapi::IInsertionObject,
                      tvapi::IDrawingObject, tvapi::ITarvenAPIObject)
  tvapi::IInsertionDefinitionPtr GetDefinition() override {
    return static_cast<DefinitionRecord*>(ref("definition"));
  }
  void SetPlacement(double x, double y, double angle, bool mirror) override {
    setReal("x", x);
    setReal("y", y);
    setReal("angle", angle);
    setBool("mirror", mirror);
  }
  void GetPlacement(double& x, double& y, double& angle, bool& mirror) override {
    x = real("x");
    y = real("y");
    angle = real("angle");
    mirror = boolean("mirror");
  }
  void SetScale(double scale) override { setReal("scale", scale); }
  double GetScale() override { return real("scale", 1.0); }
  std::wstring GetName() override { return text("name"); }
  void SetName(const std::wstring& name) override { setText("name", name); }
  int GetInsertionType() override {
    const Record* definition = ref("definition");
    return definition ? int(definition->integer("kind")) : tvapi::tvTUnknown;
  }
};
TVHOST_DRAWN_TYPE(InsertionRecord, "Insertion", {"definition", Kind::Ref, "InsertionDefinition"},
                  {"x", Kind::Real}, {"y", Kind::Real}, {"angle", Kind::Real}, {"mirror", Kind::Bool},
                  {"scale", Kind::Real}, {"name", Kind::Text})

// The objects of one record type in one view; Add takes what its kind needs.
template <class Collection, class Item, class R, class... Args>
class KindCollection final : public Counted, public Collection {
 public:
  using Setup = void (*)(R& made, Args... args);
  KindCollection(Record& view, const RecordType& type, Setup setup)
      : view_(&view), type_(type), setup_(setup) {}
  TVHOST_FACES(KindCollection, Collection, tvapi::ITarvenAPIObject)
  bool IsValid() override { return view_->store() != nullptr; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  std::size_t GetCount() override { return items().size(); }
  tvapi::SmartPtr<Item> GetItem(std::size_t index) override {
    const auto all = items();
    return index < all.size() ? tvapi::SmartPtr<Item>(all[index]) : nullptr;
  }
  tvapi::SmartPtr<Item> Add(Args... args) override {
    Record* layer = view_->store() ? currentLayer(*view_) : nullptr;
    if (!layer)
      return nullptr;
    R* made = makeRecord<R>(*view_->store());
    made->setRef("layer", layer);
    joinOpenGroup(*made);
    if (setup_)
      setup_(*made, args...);
    return tvapi::SmartPtr<Item>(made);
  }

 private:
  std::vector<R*> items() {
    std::vector<R*> found;
    if (Store* store = view_->store())
      for (R* item : recordsOf<R>(*store, type_))
        if (viewOf(*item) == view_.get())
          found.push_back(item);
    return found;
  }

  Ref<Record> view_;
  const RecordType& type_;
  Setup setup_;
};

template <class C, class I, class R>
tvapi::SmartPtr<C> plainCollection(Record& view, const RecordType& type) {
  return new KindCollection<C, I, R>(view, type, nullptr);
}

class CopyParamObject final : public Counted, public tvapi::ICopyObjectParam {
 public:
  TVHOST_FACES(CopyParamObject, tvapi::ICopyObjectParam)
  // The copy's placement: from the base point to the target point, turned
  // (degrees) and scaled about the target.
  GkMatrix Matrix() const {
    GkMatrix m;
    m.Move(-base_[0], -base_[1]);
    m.Scale(scale_);
    m.Rotate(angle_ * Math::DEGRAD);
    m.Move(target_[0], target_[1]);
    return m;
  }
  void SetBasePoint(double x, double y) override { base_ = {x, y}; }
  void SetTargetPoint(double x, double y) override { target_ = {x, y}; }
  void SetAngle(double angle) override { angle_ = angle; }
  void SetScale(double scale) override { scale_ = scale; }
  // What the copies' log line shows of the placement.
  std::string Placement() const {
    return " from=(" + Real(base_[0]) + "," + Real(base_[1]) + ") to=(" + Real(target_[0]) + "," +
           Real(target_[1]) + ") angle=" + Real(angle_) + " scale=" + Real(scale_);
  }

 private:
  std::array<double, 2> base_{0, 0};
  std::array<double, 2> target_{0, 0};
  double angle_ = 0;
  double scale_ = 1;
};

}  // namespace

std::vector<tvapi::ITextLinePtr> dimensionTextLines(Record& dimension, int part) {
  std::vector<tvapi::ITextLinePtr> lines;
  for (TextLineRecord* line : partsOf<TextLineRecord>(dimension, kTextLineRecordType, "dimension"))
    if (line->integer("part") == part)
      lines.emplace_back(line);
  return lines;
}

tvapi::ITextLinePtr addDimensionTextLine(Record& dimension, int part) {
  if (!dimension.store())
    return nullptr;
  auto* line = makeRecord<TextLineRecord>(*dimension.store());
  line->setRef("dimension", &dimension);
  line->setInt("part", part);
  line->setInt("type", tvapi::tvTLNormalText);
  return line;
}

double dimensionTextWidth(Record& dimension) {
  // The items of its lines of a part, as the row lays them out.
  const auto runsOf = [&](int part) {
    std::vector<dimension::Run> runs;
    for (TextLineRecord* line : partsOf<TextLineRecord>(dimension, kTextLineRecordType, "dimension")) {
      if (line->integer("part") != part)
        continue;
      for (TextItemRecord* item : partsOf<TextItemRecord>(*line, kTextItemRecordType, "line")) {
        dimension::Run run;
        run.chars = item->GetChars();
        run.height = item->GetHeight();
        run.widthFactor = item->GetWidthFactor();
        run.kind = item->GetType();
        runs.push_back(run);
      }
    }
    return runs;
  };
  std::vector<dimension::Run> row;
  for (int part : {tvapi::tvDTLPrefix, tvapi::tvDTLNominal, tvapi::tvDTLSuffix}) {
    const std::vector<dimension::Run> runs = runsOf(part);
    row.insert(row.end(), runs.begin(), runs.end());
  }
  double width = dimension::rowWidth(row);
  if (dimension.integer("deviations", 1) != 0)
    width += std::max(dimension::rowWidth(runsOf(tvapi::tvDTLUpperDeviation)),
                      dimension::rowWidth(runsOf(tvapi::tvDTLLowerDeviation)));
  return width;
}

std::vector<Record*> groupMembers(const Record& group) {
  std::vector<Record*> members;
  if (Store* store = group.store())
    for (Record* r : store->referringTo(group))
      if (r->type().find("group") >= 0 && r->ref("group") == &group)
        members.push_back(r);
  return members;
}

namespace {

// The open groups of a store (Store::OpenGroups), so that an object made
// finds the newest without a walk over every group the document ever had:
// an import makes one a block reference. A group opens once at most (made,
// open, closed, stored), so few are open at a time. Kept by reference,
// which outlives nothing: a group that left or closed is dropped when next
// looked at. Groups made since the last look are those of greater
// references, at the end of the store's list, so a group that leaves (each
// decomposition's temporary one) makes none be looked at again.

void noteOpenGroup(Record& group) {
  if (!group.store())
    return;
  std::vector<int>& open = group.store()->openGroups().open;
  if (std::find(open.begin(), open.end(), group.reference()) == open.end())
    open.push_back(group.reference());
}

// The newest open group of the store, or null.
Record* newestOpenGroup(const Store& store) {
  Store::OpenGroups& known = store.openGroups();
  const std::vector<Record*>& groups = store.ofType(kGroupType);
  std::size_t from = groups.size();
  while (from > 0 && groups[from - 1]->reference() > known.lastSeen)
    --from;
  for (std::size_t i = from; i < groups.size(); ++i)
    if (static_cast<GroupRecord*>(groups[i])->isOpen())
      noteOpenGroup(*groups[i]);
  if (!groups.empty())
    known.lastSeen = std::max(known.lastSeen, groups.back()->reference());
  Record* newest = nullptr;
  std::vector<int> still;
  for (int reference : known.open) {
    Record* group = Record::withReference(reference);
    if (!group || group->store() != &store || !static_cast<GroupRecord*>(group)->isOpen())
      continue;
    still.push_back(reference);
    // References grow with the records made: the greatest is the newest.
    if (!newest || group->reference() > newest->reference())
      newest = group;
  }
  known.open.swap(still);
  return newest;
}

}  // namespace

void joinOpenGroup(Record& made) {
  Store* store = made.store();
  if (!store || made.type().find("group") < 0)
    return;
  // The newest open group, which is the one just made while a document is
  // drawn into.
  if (Record* group = newestOpenGroup(*store))
    made.setRef("group", group);
}

std::vector<std::unique_ptr<GkCurve>> boundaryCurvesOf(const Record& owner) {
  std::vector<std::unique_ptr<GkCurve>> curves = curvesOf(owner.text("boundaryCurves"));
  for (const Record* named : namedBoundaries(owner))
    if (std::unique_ptr<GkCurve> curve = curveOfObject(*named))
      curves.push_back(std::move(curve));
  return curves;
}

Record* addColouring(Record& view, const MdHatch& colouring) {
  tvapi::IColouringPtr made = colouringsOf(view)->Add();
  auto* record = made ? dynamic_cast<ColouringRecord*>(made.get()) : nullptr;
  if (!record)
    return nullptr;
  record->setInt("color", colouring.GetColor());
  record->setInt("secondColor", colouring.GetSecondColor());
  record->setInt("boundaries", int64_t(colouring.GetBoundaryCount()));
  std::wstring curves;
  for (std::size_t i = 0; i < colouring.GetBoundaryCount(); ++i)
    if (const TaCurve* boundary = colouring.GetBoundary(i); boundary && boundary->GetCurve())
      curves += (curves.empty() ? L"" : L" ") + curveText(*boundary->GetCurve());
  record->setText("boundaryCurves", curves);
  GkRect extent;
  colouring.GetGabarit(extent);
  record->setReals("extent", {extent.left, extent.bottom, extent.right, extent.top});
  record->setReal("area", colouring.GetArea());
  const MdFilling& filling = colouring.GetFilling();
  if (filling.IsGradient()) {
    const MdGradientColouringData& gradient = filling.Gradient();
    record->setInt("gradient", gradient.m_kind);
    record->setReal("gradientAngle", gradient.m_angle);
    record->setReals("gradientShift", {gradient.m_shift1, gradient.m_shift2});
    std::vector<double> colours;
    for (const MdColourItem& item : gradient.GetColourItems())
      colours.insert(colours.end(), {double(item.GetColor()), item.GetPosition()});
    record->setReals("gradientColors", colours);
  }
  record->markUpdated();
  return record;
}

tvapi::IColouringsPtr colouringsOf(Record& view) {
  return plainCollection<tvapi::IColourings, tvapi::IColouring, ColouringRecord>(view, kColouringRecordType);
}
void addMacroMember(Record& macro, Record& object) {
  if (!macro.store())
    return;
  auto* member = makeRecord<MacroMemberRecord>(*macro.store());
  member->setRef("macro", &macro);
  member->setRef("object", &object);
  member->markUpdated();
}

namespace {

// The member entries that name `record` by `property`, in the order made.
std::vector<Record*> memberEntries(const Record& record, const char* property) {
  return model::partsOf(record, kMacroMemberType, property);
}

}  // namespace

std::vector<Record*> macroMembersOf(const Record& macro) {
  std::vector<Record*> members;
  for (Record* entry : memberEntries(macro, "macro"))
    if (Record* object = entry->ref("object"))
      members.push_back(object);
  return members;
}

bool isMacroMember(const Record& object) { return !memberEntries(object, "object").empty(); }

std::unordered_set<const Record*> macroMemberObjects(const Store& store) {
  std::unordered_set<const Record*> objects;
  for (Record* member : store.ofType(kMacroMemberType))
    if (const Record* object = member->ref("object"))
      objects.insert(object);
  return objects;
}

tvapi::IMacroObjectsPtr macrosOf(Record& view) {
  return new KindCollection<tvapi::IMacroObjects, tvapi::IMacroObject, MacroRecord, bool>(
      view, kMacroRecordType, [](MacroRecord& made, bool multiLayer) { made.setBool("multiLayer", multiLayer); });
}
tvapi::IDrawingTextsPtr textsOf(Record& view) {
  return plainCollection<tvapi::IDrawingTexts, tvapi::IDrawingText, DrawingTextRecord>(view,
                                                                                     kDrawingTextRecordType);
}
tvapi::IRastersPtr rastersOf(Record& view) {
  return plainCollection<tvapi::IRasters, tvapi::IRaster, RasterRecord>(view, kRasterRecordType);
}
tvapi::IHatchesPtr hatchesOf(Record& view) {
  return plainCollection<tvapi::IHatches, tvapi::IHatch, HatchRecord>(view, kHatchRecordType);
}
tvapi::IInsertionObjectsPtr insertionsOf(Record& view) {
  return new KindCollection<tvapi::IInsertionObjects, tvapi::IInsertionObject, InsertionRecord,
                            const tvapi::IInsertionDefinitionPtr&>(
      view, kInsertionRecordType, [](InsertionRecord& made, const tvapi::IInsertionDefinitionPtr& definition) {
        auto* record = definition ? dynamic_cast<Record*>(definition.get()) : nullptr;
        if (record && record->store() == made.store())
          made.setRef("definition", record);
      });
}
tvapi::ILineDimensionsPtr lineDimensionsOf(Record& view) {
  return plainCollection<tvapi::ILineDimensions, tvapi::ILineDimension, LineDimensionRecord>(
      view, kLineDimensionRecordType);
}
tvapi::IAngleDimensionsPtr angleDimensionsOf(Record& view) {
  return new KindCollection<tvapi::IAngleDimensions, tvapi::IAngleDimension, AngleDimensionRecord,
                            tvapi::DrawingObjectTypeEnum>(
      view, kAngleDimensionRecordType,
      [](AngleDimensionRecord& made, tvapi::DrawingObjectTypeEnum kind) { made.setInt("kind", kind); });
}
tvapi::IDiametralDimensionsPtr diametralDimensionsOf(Record& view) {
  return plainCollection<tvapi::IDiametralDimensions, tvapi::IDiametralDimension,
                         DiametralDimensionRecord>(view, kDiametralDimensionRecordType);
}
tvapi::IRadialDimensionsPtr radialDimensionsOf(Record& view) {
  return plainCollection<tvapi::IRadialDimensions, tvapi::IRadialDimension, RadialDimensionRecord>(
      view, kRadialDimensionRecordType);
}
tvapi::ITolerancesPtr tolerancesOf(Record& view) {
  return plainCollection<tvapi::ITolerances, tvapi::ITolerance, ToleranceRecord>(view, kToleranceRecordType);
}
tvapi::IAxisLinesPtr axisLinesOf(Record& view) {
  return plainCollection<tvapi::IAxisLines, tvapi::IAxisLine, AxisLineRecord>(view, kAxisLineRecordType);
}
tvapi::ILeadersPtr leadersOf(Record& view) {
  return new KindCollection<tvapi::ILeaders, tvapi::IBaseLeader, LeaderRecord, tvapi::DrawingObjectTypeEnum>(
      view, kLeaderRecordType,
      [](LeaderRecord& made, tvapi::DrawingObjectTypeEnum kind) { made.setInt("kind", kind); });
}

// ---------------------------------------------------------- the document

tvapi::IDrawingGroupsPtr DocumentObject::GetDrawingGroups() {
  if (!IsValid() || !is2D())
    return nullptr;
  return new GroupsObject(*this);
}

namespace {

}  // namespace

std::vector<Record*> PartIndex::of(const Record& record) const {
  std::vector<Record*> parts = store_->referringTo(record);
  parts.erase(std::remove_if(parts.begin(), parts.end(),
                             [this](const Record* part) { return part->reference() > madeLast_; }),
              parts.end());
  return parts;
}

namespace {

// A copy of the record with its parts; a macro's copy holds copies of its
// objects. Only the copy asked for joins the open group: the objects of a
// copied macro are the macro's. `copied` maps what was copied to its copy.
Record* copyWhole(Record& record, const PartIndex& index, std::unordered_map<const Record*, Record*>& copied,
                  bool top) {
  Store& store = *record.store();
  Record* copy = record.type().make(store);
  copied[&record] = copy;
  for (std::size_t i = 0; i < record.type().properties().size(); ++i)
    if (const Value* value = record.valueAt(i))
      copy->setAt(i, *value);
  if (record.type().find("group") >= 0) {
    copy->setRef("group", nullptr);
    if (top)
      joinOpenGroup(*copy);
  }
  copy->markUpdated();
  for (Record* part : index.of(record)) {
    if (&part->type() == &kMacroMemberType) {
      // The entry that makes the record a member is its macro's, not its own.
      if (part->ref("macro") != &record || !part->ref("object") || copied.count(part->ref("object")))
        continue;
      Record* member = copyWhole(*part->ref("object"), index, copied, false);
      addMacroMember(*copy, *member);
    } else if (!copied.count(part) && part->type().find("layer") < 0) {
      copyWhole(*part, index, copied, false);
    }
  }
  return copy;
}

// The copies' references to what was copied name the copies, those of a
// reference list too (a colouring's boundaries copied with it).
void relink(const std::unordered_map<const Record*, Record*>& copied) {
  std::unordered_map<int, int> references;
  for (const auto& [original, copy] : copied)
    references[original->reference()] = copy->reference();
  for (const auto& [original, copy] : copied) {
    const std::vector<PropertySpec>& properties = copy->type().properties();
    for (std::size_t i = 0; i < properties.size(); ++i) {
      const Value* value = copy->valueAt(i);
      if (!value)
        continue;
      if (value->index() == std::size_t(Kind::Ref)) {
        if (const auto to = copied.find(std::get<RecordRef>(*value).get()); to != copied.end())
          copy->setAt(i, Value(std::in_place_index<4>, RecordRef(to->second)));
      } else if (properties[i].kind == Kind::Reals && properties[i].target == kReferenceList) {
        std::vector<double> list = std::get<std::vector<double>>(*value);
        for (double& ref : list)
          if (const auto to = references.find(int(ref)); to != references.end())
            ref = double(to->second);
        copy->setAt(i, Value(std::in_place_index<5>, std::move(list)));
      }
    }
  }
}

}  // namespace

Record* copyDrawnObject(Record& record, const PartIndex& index, std::vector<Record*>* made) {
  std::unordered_map<const Record*, Record*> copied;
  Record* copy = copyWhole(record, index, copied, true);
  relink(copied);
  if (made)
    for (const auto& entry : copied)
      made->push_back(entry.second);
  return copy;
}

Record* copyDrawnObject(Record& record) { return copyDrawnObject(record, PartIndex(*record.store())); }

std::vector<Record*> withMacroObjects(const std::vector<Record*>& records) {
  std::vector<Record*> all;
  std::unordered_set<const Record*> seen;
  std::vector<Record*> pending(records.rbegin(), records.rend());
  while (!pending.empty()) {
    Record* record = pending.back();
    pending.pop_back();
    if (!record || !seen.insert(record).second)
      continue;
    all.push_back(record);
    if (&record->type() == &kMacroRecordType)
      for (Record* member : macroMembersOf(*record))
        pending.push_back(member);
  }
  return all;
}

std::vector<tvapi::IDrawingObjectPtr> DocumentObject::CopyObjects(
    const std::vector<tvapi::ITarvenAPIObjectPtr>& objects, const tvapi::ICopyObjectParamPtr& params) {
  std::vector<tvapi::IDrawingObjectPtr> copies;
  if (!IsValid() || !params)
    return copies;
  // The parameters are of the local system in force: on the sheet the copy
  // goes from the sheet into it, is placed there and comes back.
  const auto* placement = dynamic_cast<const CopyParamObject*>(params.get());
  GkMatrix place = placement ? placement->Matrix() : GkMatrix();
  if (!matrices_.empty()) {
    GkMatrix toLocal;
    if (matrices_.back().Div(toLocal, 1e-12))
      place = toLocal * place * matrices_.back();
  }
  for (const auto& object : objects) {
    auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr;
    if (!record || record->store() != this || record->type().find("layer") < 0 ||
        std::string_view(record->type().name()) == "View" ||
        std::string_view(record->type().name()) == "Layer")
      continue;
    std::vector<Record*> made;
    Record* copy = copyDrawnObject(*record, PartIndex(*this), &made);
    for (Record* part : made)
      placeRecord(*part, place);
    copies.push_back(tvapi::IDrawingObjectPtr::Query(copy->face()));
  }
  LogEvent("copy-objects doc=" + documentTag(this) + " listed=" + std::to_string(objects.size()) +
           " copied=" + std::to_string(copies.size()) + (placement ? placement->Placement() : std::string()));
  return copies;
}

bool DocumentObject::CreateMatrix(double x, double y, double angle, double scaleX, double scaleY) {
  if (!IsValid())
    return false;
  // From the new local system to the sheet, through the one it is made in.
  GkMatrix local;
  local.ScaleX(scaleX);
  local.ScaleY(scaleY);
  local.Rotate(angle * Math::DEGRAD);
  local.Move(x, y);
  matrices_.push_back(matrices_.empty() ? local : local * matrices_.back());
  LogEvent("matrix doc=" + documentTag(this) + " x=" + Real(x) + " y=" + Real(y) + " angle=" +
           Real(angle) + " scaleX=" + Real(scaleX) + " scaleY=" + Real(scaleY));
  return true;
}

bool DocumentObject::DeleteMatrix() {
  if (!IsValid() || matrices_.empty())
    return false;
  matrices_.pop_back();
  LogEvent("matrix-end doc=" + documentTag(this));
  return true;
}

tvapi::IAPIObjectPtr DocumentObject::GetParamObject(int type) {
  if (type != tvapi::tvObjectCopyObjectParam) {
    Unimplemented("ITarvenDocument::GetParamObject(" + std::to_string(type) + ")");
    return nullptr;
  }
  return tvapi::IAPIObjectPtr(static_cast<tvapi::IAPIObject*>(new CopyParamObject));
}

tvapi::IInsertionDefinitionPtr DocumentObject::AddDefinition(tvapi::tvInsertionTypeEnum type,
                                                            const std::wstring& comment,
                                                            const std::wstring& fileName) {
  if (!IsValid() || !is2D())
    return nullptr;
  auto* definition = makeRecord<DefinitionRecord>(*this);
  definition->setInt("kind", type);
  definition->setText("comment", comment);
  definition->setText("file", fileName);
  definition->markUpdated();
  return definition;
}

}  // namespace tvhost::model

namespace tvhost {

tvapi::IDrawingObjectPtr AddInsertedView(const tvapi::IViewPtr& view, const std::wstring& name, unsigned state) {
  auto* owner = view ? dynamic_cast<model::Record*>(view.get()) : nullptr;
  model::Record* layer = owner && owner->store() ? model::currentLayer(*owner) : nullptr;
  if (!layer)
    return nullptr;
  auto* made = model::makeRecord<model::InsertedViewRecord>(*owner->store());
  made->setRef("layer", layer);
  made->setText("name", name);
  made->setInt("state", state);
  made->markUpdated();
  return tvapi::IDrawingObjectPtr(made);
}

void AddInsertedViewLayer(const tvapi::IDrawingObjectPtr& insertedView, const InsertedLayer& layer) {
  auto* record = insertedView ? dynamic_cast<model::InsertedViewRecord*>(insertedView.get()) : nullptr;
  if (!record)
    return;
  auto append = [&](const char* key, double value) {
    std::vector<double> values = record->reals(key);
    values.push_back(value);
    record->setReals(key, std::move(values));
  };
  const bool first = record->reals("layerNumbers").empty();
  append("layerNumbers", layer.number);
  append("layerColors", layer.color);
  append("layerFlags", double((layer.visible ? 1u : 0u) | (layer.external ? 2u : 0u) | (uint64_t(layer.state) << 2)));
  record->setText("layerNames", record->text("layerNames") + (first ? L"" : L"\x1F") + layer.name);
  record->setText("layerPrefixes", record->text("layerPrefixes") + (first ? L"" : L"\x1F") + layer.prefix);
  record->markUpdated();
}

void SetViewAssociation(const tvapi::IViewPtr& view, const std::vector<tvapi::IDrawingObjectPtr>& objects,
                        const GkCurve* boundary) {
  auto* record = view ? dynamic_cast<model::Record*>(view.get()) : nullptr;
  if (!record)
    return;
  std::vector<double> references;
  for (const tvapi::IDrawingObjectPtr& object : objects)
    if (auto* drawn = object ? dynamic_cast<model::Record*>(object.get()) : nullptr)
      references.push_back(drawn->reference());
  record->setBool("associative", true);
  record->setReals("assocObjects", std::move(references));
  record->setText("assocBoundary", boundary ? model::curveText(*boundary) : std::wstring());
  record->markUpdated();
}

void SetLayerExternal(const tvapi::ILayerPtr& layer, bool external, const std::wstring& prefix) {
  if (auto* record = layer ? dynamic_cast<model::Record*>(layer.get()) : nullptr) {
    record->setBool("external", external);
    record->setText("externalPrefix", prefix);
    record->markUpdated();
  }
}

void SetTextMirrored(const tvapi::IDrawingTextPtr& text, bool mirrored) {
  if (auto* record = text ? dynamic_cast<model::Record*>(text.get()) : nullptr)
    record->setBool("mirrored", mirrored);
}

void SetMacroKind(const tvapi::IMacroObjectPtr& macro, int kind) {
  if (auto* record = macro ? dynamic_cast<model::Record*>(macro.get()) : nullptr) {
    record->setInt("kind", kind);
    record->markUpdated();
  }
}

void SetViewPointerParts(const tvapi::IMacroObjectPtr& pointer, const tvapi::IDrawingTextPtr& designation,
                         const tvapi::IMacroObjectPtr& linked) {
  auto* record = pointer ? dynamic_cast<model::Record*>(pointer.get()) : nullptr;
  if (!record)
    return;
  auto referenceOf = [](model::Record* part) { return part ? int64_t(part->reference()) : int64_t(0); };
  record->setInt("kind", tvapi::tvDrWPointer);
  record->setInt("designationRef", referenceOf(designation ? dynamic_cast<model::Record*>(designation.get()) : nullptr));
  record->setInt("linkedRef", referenceOf(linked ? dynamic_cast<model::Record*>(linked.get()) : nullptr));
  record->markUpdated();
}

std::vector<tvapi::IDrawingObjectPtr> MacroObjects(const tvapi::IAPIObjectPtr& macro) {
  std::vector<tvapi::IDrawingObjectPtr> objects;
  if (auto* record = macro ? dynamic_cast<model::Record*>(macro.get()) : nullptr)
    for (model::Record* member : model::macroMembersOf(*record))
      objects.push_back(tvapi::IDrawingObjectPtr(tvapi::IAPIObjectPtr(member->face())));
  return objects;
}

}  // namespace tvhost
