/*
 * Keeps curve, hatch and text styles as records in a store and shows them through the tvapi
 * interfaces. A list object from stylesOf reads the store directly, finds styles through an index
 * per kind, and numbers the ones it adds above those in use. The number also decides who may
 * write: setters and Update act only on styles numbered from 0x4000 up, so the system styles are
 * filled in through the raw record fields. Fonts and hatch line styles are records of their own
 * that refer back to their style, and are found by that reference. The index notices styles that
 * come and go, not a changed number, so a style must get its number before the index is next asked
 * for.
 */
#include "Application.h"

#include <algorithm>

namespace tvhost::model {
namespace {

// Style numbers: system styles count from 1; the styles a document adds get
// the kind bit 0x4000 and a low part above every low part in use, so that
// no two styles of a kind share their 14 low bits.
constexpr int32_t kUserStyle = 0x4000;
// Both the mask for the low part and the highest low part that can be given out: 0x4003 & 0x3FFF
// is 3.
constexpr int32_t kLowBits = 0x3FFF;
constexpr int32_t kLocalStyle = 0x8000;

// The bound is the only test, so 0 and negative numbers count as system too.
bool isSystem(int32_t number) { return number < kUserStyle; }

// The record classes name these types in their constructors, while the definitions further down
// need the complete classes for their factories. A const at namespace scope needs extern to be
// declared ahead like this.
extern const RecordType kCurveStyleType;
extern const RecordType kHatchStyleType;
extern const RecordType kTextStyleType;
extern const RecordType kTextFontType;

// A style's setters leave system styles as Tarven made them.
template <class I>
class StyleRecord : public TarvenRecord<I> {
 public:
  using TarvenRecord<I>::TarvenRecord;
  int32_t GetNumber() override { return int32_t(this->integer("number")); }
  std::wstring GetName() override { return this->text("name"); }
  void SetName(const std::wstring& name) override { change([&] { this->setText("name", name); }); }
  // Answers false for a record that is in no store and for a system style, true once the record is
  // marked.
  bool Update() override {
    if (!this->store() || fixed())
      return false;
    this->markUpdated();
    return true;
  }

 protected:
  // Read from the number at each call. Nothing else records that a style is a system one.
  bool fixed() { return isSystem(GetNumber()); }
  template <class F>
  void change(F&& f) {
    // A write to a system style is dropped without a sign to the caller, as the setters return
    // nothing.
    if (!fixed())
      f();
  }
};

class CurveStyleRecord : public StyleRecord<tvapi::ICurveStyle> {
 public:
  // The type is a parameter so that a derived record can share all the accessors while being
  // stored under another type.
  explicit CurveStyleRecord(Store& store, const RecordType& type = kCurveStyleType) : StyleRecord(type, store) {}
  TVHOST_RECORD_FACES(CurveStyleRecord, tvapi::ICurveStyle, tvapi::ITarvenAPIObject)
  int GetKind() override { return int(integer("kind")); }
  void SetKind(int kind) override { change([&] { setInt("kind", kind); }); }
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { change([&] { setInt("color", color); }); }
  double GetWidth() override { return real("width"); }
  void SetWidth(double width) override { change([&] { setReal("width", width); }); }
  std::vector<double> GetStrokes() override { return reals("strokes"); }
  void SetStrokes(const std::vector<double>& strokes) override {
    change([&] { setReals("strokes", strokes); });
  }
  int32_t GetScreenWidth() override { return int32_t(integer("screenWidth")); }
  void SetScreenWidth(int32_t width) override { change([&] { setInt("screenWidth", width); }); }
  bool GetEven() override { return boolean("even"); }
  void SetEven(bool even) override { change([&] { setBool("even", even); }); }
  // The strokes alone set the number of elements. The pictures are a parallel list that may be
  // shorter or longer.
  int GetElementCount() override { return int(reals("strokes").size()); }
  bool IsFragmentElement(int index) override { return pictureAt(index) == 1; }
  bool IsSymbolElement(int index) override { return pictureAt(index) == 2; }
  // An index without a stroke is ignored, so the strokes have to be set first. The list grows only
  // as far as needed, with 0 in the gaps: with four strokes and no pictures yet, index 2 and
  // picture 1 store {0, 0, 1}.
  void SetElementPicture(int index, int picture) override {
    if (index < 0 || index >= GetElementCount())
      return;
    change([&] {
      std::vector<double> pictures = reals("pictures");
      if (pictures.size() <= std::size_t(index))
        pictures.resize(std::size_t(index) + 1, 0);
      pictures[std::size_t(index)] = picture;
      setReals("pictures", pictures);
    });
  }

 private:
  // The picture code of an element, 0 when it has none or the index is out of range. The element
  // count is checked as well as the list's size, because SetStrokes may leave fewer strokes than
  // there are stored pictures.
  int pictureAt(int index) {
    const std::vector<double> pictures = reals("pictures");
    return index >= 0 && std::size_t(index) < pictures.size() && index < GetElementCount()
               ? int(pictures[std::size_t(index)])
               : 0;
  }
};

extern const RecordType kHatchLineStyleType;

// The curve style of a hatch style's lines: the hatch style's own, not one
// of the document's curve styles.
class HatchLineStyleRecord final : public CurveStyleRecord {
 public:
  // A type of its own keeps these records out of the document's curve style list and index, which
  // both go by type. The inherited setters work on them because AddCurveStyle numbers them above
  // 0x4000.
  explicit HatchLineStyleRecord(Store& store) : CurveStyleRecord(store, kHatchLineStyleType) {}
};

class HatchStyleRecord final : public StyleRecord<tvapi::IHatchStyle> {
 public:
  explicit HatchStyleRecord(Store& store) : StyleRecord(kHatchStyleType, store) {}
  TVHOST_RECORD_FACES(HatchStyleRecord, tvapi::IHatchStyle, tvapi::ITarvenAPIObject)
  double GetAngle() override { return real("angle"); }
  void SetAngle(double angle) override { change([&] { setReal("angle", angle); }); }
  double GetStep() override { return real("step"); }
  void SetStep(double step) override { change([&] { setReal("step", step); }); }
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { change([&] { setInt("color", color); }); }
  double GetWidth() override { return real("width"); }
  void SetWidth(double width) override { change([&] { setReal("width", width); }); }
  bool GetSheetAngle() override { return boolean("sheetAngle"); }
  void SetSheetAngle(bool sheetAngle) override { change([&] { setBool("sheetAngle", sheetAngle); }); }
  bool GetScalable() override { return boolean("scalable"); }
  void SetScalable(bool scalable) override { change([&] { setBool("scalable", scalable); }); }
  tvapi::ICurveStylePtr AddCurveStyle() override;
  // Lines lie flat in one list, six numbers each, so line i starts at position 6 * i: the second
  // line has its curve style at 6 and its dy at 11. The style number is stored as given, without a
  // look-up. A double holds any 32-bit integer exactly.
  void AddLine(int32_t curveStyle, double x, double y, double angle, double dx, double dy) override {
    change([&] {
      std::vector<double> lines = reals("lines");
      lines.insert(lines.end(), {double(curveStyle), x, y, angle, dx, dy});
      setReals("lines", lines);
    });
  }
  std::vector<double> GetLines() override { return reals("lines"); }
  tvapi::ICurveStylePtr GetLineStyle(int32_t number) override;
};

class TextStyleRecord;

// The font of a text style: part of the style, fixed with it.
class TextFontRecord final : public TarvenRecord<tvapi::ITextFont> {
 public:
  explicit TextFontRecord(Store& store) : TarvenRecord(kTextFontType, store) {}
  TVHOST_RECORD_FACES(TextFontRecord, tvapi::ITextFont, tvapi::ITarvenAPIObject)
  std::wstring GetName() override { return text("name"); }
  void SetName(const std::wstring& name) override { change([&] { setText("name", name); }); }
  double GetHeight() override { return real("height"); }
  void SetHeight(double height) override { change([&] { setReal("height", height); }); }
  double GetWidthFactor() override { return real("widthFactor", 1); }
  void SetWidthFactor(double factor) override { change([&] { setReal("widthFactor", factor); }); }
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { change([&] { setInt("color", color); }); }
  bool GetBold() override { return boolean("bold"); }
  void SetBold(bool bold) override { change([&] { setBool("bold", bold); }); }
  bool GetItalic() override { return boolean("italic"); }
  void SetItalic(bool italic) override { change([&] { setBool("italic", italic); }); }
  bool GetUnderline() override { return boolean("underline"); }
  void SetUnderline(bool underline) override { change([&] { setBool("underline", underline); }); }

 private:
  // The font has no number, so the style it refers to decides. A font that refers to no style can
  // be changed freely.
  template <class F>
  void change(F&& f) {
    const Record* style = ref("style");
    if (!style || !isSystem(int32_t(style->integer("number"))))
      f();
  }
};

class TextStyleRecord final : public StyleRecord<tvapi::ITextStyle> {
 public:
  explicit TextStyleRecord(Store& store) : StyleRecord(kTextStyleType, store) {}
  TVHOST_RECORD_FACES(TextStyleRecord, tvapi::ITextStyle, tvapi::ITarvenAPIObject)
  tvapi::ITextFontPtr GetFont() override {
    // The reference runs from font to style only, so the style has to search the store's fonts for
    // the one that points back to it. This walks the fonts one by one, and gives null when the
    // style is in no store.
    if (store())
      for (TextFontRecord* font : recordsOf<TextFontRecord>(*store(), kTextFontType))
        if (font->ref("style") == this)
          return font;
    return nullptr;
  }
  // Marks the font together with its style, and only once the base has accepted the update, so a
  // system style's font stays unmarked too.
  bool Update() override {
    if (!StyleRecord::Update())
      return false;
    // The downcast holds because GetFont hands out nothing but TextFontRecord objects.
    if (auto font = GetFont())
      static_cast<TextFontRecord*>(font.get())->markUpdated();
    return true;
  }
  double GetLineStep() override { return real("lineStep"); }
  void SetLineStep(double step) override { change([&] { setReal("lineStep", step); }); }
  int GetAlign() override { return int(integer("align", -1)); }
  void SetAlign(int align) override { change([&] { setInt("align", align); }); }
  double GetPosition() override { return real("position"); }
  void SetPosition(double position) override { change([&] { setReal("position", position); }); }
  double GetSpaceBefore() override { return real("spaceBefore"); }
  void SetSpaceBefore(double space) override { change([&] { setReal("spaceBefore", space); }); }
  double GetSpaceAfter() override { return real("spaceAfter"); }
  void SetSpaceAfter(double space) override { change([&] { setReal("spaceAfter", space); }); }
  double GetLeftIndent() override { return real("leftIndent"); }
  void SetLeftIndent(double indent) override { change([&] { setReal("leftIndent", indent); }); }
  double GetRightIndent() override { return real("rightIndent"); }
  void SetRightIndent(double indent) override { change([&] { setReal("rightIndent", indent); }); }
};

const RecordType& typeOf(StyleKind kind) {
  switch (kind) {
    case StyleKind::Curve: return kCurveStyleType;
    case StyleKind::Hatch: return kHatchStyleType;
    // Leaves the switch for the return below, so that the function returns a type on every path.
    case StyleKind::Text: break;
  }
  return kTextStyleType;
}

const std::vector<Record*>& stylesIn(const Store& store, StyleKind kind) { return store.ofType(typeOf(kind)); }

// Passes null through, so a failed look-up becomes a null answer without a check by the caller.
tvapi::ITarvenAPIObject* asObject(Record* style) {
  return style ? dynamic_cast<tvapi::ITarvenAPIObject*>(style->face()) : nullptr;
}

// Gives a style its number at once, as both the index and the setters' guard depend on it. A text
// style also gets its font here, tied to it by the reference GetFont searches for. The remaining
// fields are the caller's to fill.
Record* makeStyle(Store& store, StyleKind kind, int32_t number) {
  Record* style = typeOf(kind).make(store);
  style->setInt("number", number);
  if (kind == StyleKind::Text)
    makeRecord<TextFontRecord>(store)->setRef("style", style);
  return style;
}

// Styles enter in the order made: the first of a number answers to it.
void enter(Store::StyleIndex& index, Record& style) {
  const int64_t number = style.integer("number");
  // emplace leaves an existing entry alone, which is what makes the first style of a number win.
  index.byNumber.emplace(number, &style);
  // System styles stay out of this map, so the local id 0x8003 can lead to 0x4003 but not to
  // system style 3.
  if (!isSystem(int32_t(number)))
    index.byLowBits.emplace(number & kLowBits, &style);
  // System styles do count here: with system styles 1 to 10 and no others, the highest low part is
  // 10 and the next style added becomes 0x400B.
  index.highestLowBits = std::max(index.highestLowBits, number & kLowBits);
}

// The styles of the kind by number, rebuilt only when a style of the kind
// came or went since: a look-up or a new number walks none of them.
Store::StyleIndex& indexOf(const Store& store, StyleKind kind) {
  const RecordType& type = typeOf(kind);
  Store::StyleIndex& index = store.styleIndex(type);
  // The generation is the store's counter for this type. While it matches, the index is returned
  // as it stands.
  if (index.built && index.generation == store.generationOf(type))
    return index;
  // Starts from empty, since entering only adds: entries of removed styles and an outdated highest
  // low part would otherwise remain.
  index = {};
  for (Record* style : stylesIn(store, kind))
    enter(index, *style);
  index.built = true;
  index.generation = store.generationOf(type);
  return index;
}

// A style made just now joins the index, which was whole before it came.
void noteMade(const Store& store, Store::StyleIndex& index, Record& style) {
  enter(index, style);
  // Taking over the new generation tells indexOf that nothing has to be rebuilt. On an index that
  // was already behind, this would hide the styles it lacks.
  index.generation = store.generationOf(style.type());
}

// The next number for a style the store adds, 0 when the low bits are used up.
// A document's curve styles also stay clear of the numbers its library style
// definitions hold, as both answer to local ids.
int32_t nextUserNumber(Store& store, StyleKind kind) {
  int32_t low = 0;
  // The application's styles count along with the store's own, so a number given out in a document
  // doesn't share its low part with one of them. When the store is the application's, the same
  // index is simply read twice.
  for (Store* s : {&store, &application().styles()})
    low = std::max(low, int32_t(indexOf(*s, kind).highestLowBits));
  if (kind == StyleKind::Curve)
    if (const auto* document = dynamic_cast<const DocumentObject*>(&store))
      low = std::max(low, highestDefinitionNumber(*document));
  // Counts on from the highest low part and leaves gaps below it unfilled. A highest part of
  // 0x3FFE still gives 0x7FFF; from 0x3FFF on the answer is 0, as one more would spill into the
  // kind bits.
  return low < kLowBits ? kUserStyle | (low + 1) : 0;
}

// The style of that number; a local style id (kind bits 10) names the
// document's curve style with that low part, as the line-style table of an
// import hands such ids out.
Record* styleNumbered(const Store& store, StyleKind kind, int32_t number) {
  const Store::StyleIndex& index = indexOf(store, kind);
  // The exact number is tried first, for every kind. Only this store is searched.
  const auto found = index.byNumber.find(number);
  if (found != index.byNumber.end())
    return found->second;
  // The mask covers all bits above the low 14, so the number must be 0x8000 to 0xBFFF. 0x8003
  // passes and finds the style with low part 3, while a 16-bit id that was sign-extended to a
  // negative number does not.
  if (kind != StyleKind::Curve || (number & ~kLowBits) != kLocalStyle)
    return nullptr;
  const auto local = index.byLowBits.find(number & kLowBits);
  return local == index.byLowBits.end() ? nullptr : local->second;
}

class StylesObject final : public Counted, public tvapi::IStyles {
 public:
  // The cast gives a null keeper for a store that isn't counted. The raw pointer is the one used
  // for access, and the keeper only prolongs the store's life.
  StylesObject(Store& store, StyleKind kind, bool canAdd)
      : store_(&store), keeper_(dynamic_cast<Counted*>(&store)), kind_(kind), canAdd_(canAdd) {}
  TVHOST_FACES(StylesObject, tvapi::IStyles, tvapi::ITarvenAPIObject)
  bool IsValid() override { return true; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  // Asks the store each time, so a list obtained earlier also shows styles added since.
  std::size_t GetCount() override { return stylesIn(*store_, kind_).size(); }
  tvapi::ITarvenAPIObjectPtr GetItem(std::size_t index) override {
    const auto& styles = stylesIn(*store_, kind_);
    return index < styles.size() ? asObject(styles[index]) : nullptr;
  }
  tvapi::ITarvenAPIObjectPtr GetStyle(int32_t number) override {
    return asObject(styleNumbered(*store_, kind_, number));
  }
  tvapi::ITarvenAPIObjectPtr Add() override {
    // A list that may not add takes the same way out as a kind whose numbers are used up: 0, and
    // so a null answer.
    const int32_t number = canAdd_ ? nextUserNumber(*store_, kind_) : 0;
    if (!number)
      return nullptr;
    // Fetched before the style is made, while the index is still current. Asked for afterwards, it
    // would be seen as outdated and rebuilt by walking every style of the kind.
    Store::StyleIndex& index = indexOf(*store_, kind_);
    Record* style = makeStyle(*store_, kind_, number);
    noteMade(*store_, index, *style);
    return asObject(style);
  }

 private:
  // A document's store is the document, held here; the application's lives
  // as long as the process.
  Store* store_;
  Ref<Counted> keeper_;
  StyleKind kind_;
  bool canAdd_;
};

// Writes the field directly, because SetName would ignore the system numbers these styles carry.
void fill(Record* style, const wchar_t* name) {
  style->setText("name", name);
  style->markUpdated();
}

// The field names must match the strings the accessors of CurveStyleRecord use. The function at
// the end is what makeStyle runs, by way of typeOf, to create a record of this type.
const RecordType kCurveStyleType("CurveStyle",
                                 {{"number", Kind::Int},
                                  {"name", Kind::Text},
                                  {"kind", Kind::Int},
                                  {"color", Kind::Int},
                                  {"width", Kind::Real},
                                  {"strokes", Kind::Reals},
                                  {"screenWidth", Kind::Int},
                                  {"even", Kind::Bool},
                                  {"pictures", Kind::Reals}},
                                 [](Store& store) -> Record* {
                                   return makeRecord<CurveStyleRecord>(store);
                                 });

// The field "lines" is the flat list AddLine extends by six numbers at a time.
const RecordType kHatchStyleType("HatchStyle",
                                 {{"number", Kind::Int},
                                  {"name", Kind::Text},
                                  {"angle", Kind::Real},
                                  {"step", Kind::Real},
                                  {"color", Kind::Int},
                                  {"width", Kind::Real},
                                  {"sheetAngle", Kind::Bool},
                                  {"scalable", Kind::Bool},
                                  {"lines", Kind::Reals}},
                                 [](Store& store) -> Record* {
                                   return makeRecord<HatchStyleRecord>(store);
                                 });

// There is no field for the font, as the link is held by the font's own record.
const RecordType kTextStyleType("TextStyle",
                                {{"number", Kind::Int},
                                 {"name", Kind::Text},
                                 {"lineStep", Kind::Real},
                                 {"align", Kind::Int},
                                 {"position", Kind::Real},
                                 {"spaceBefore", Kind::Real},
                                 {"spaceAfter", Kind::Real},
                                 {"leftIndent", Kind::Real},
                                 {"rightIndent", Kind::Real}},
                                [](Store& store) -> Record* {
                                  return makeRecord<TextStyleRecord>(store);
                                });

// The first field ties the font to its style. Both GetFont and the guard on the font's setters
// read it.
const RecordType kTextFontType("TextFont",
                               {{"style", Kind::Ref, "TextStyle"},
                                {"name", Kind::Text},
                                {"height", Kind::Real},
                                {"widthFactor", Kind::Real},
                                {"color", Kind::Int},
                                {"bold", Kind::Bool},
                                {"italic", Kind::Bool},
                                {"underline", Kind::Bool}},
                               [](Store& store) -> Record* {
                                 return makeRecord<TextFontRecord>(store);
                               });

// Among the hatch style's referrers: a document of many hatch styles would
// otherwise walk all their line styles for each one it adds.
std::vector<HatchLineStyleRecord*> lineStylesOf(const Record& owner) {
  std::vector<HatchLineStyleRecord*> found;
  // The downcast relies on this type's records being made as HatchLineStyleRecord, as its factory
  // does. The third argument names the reference field that must point to the owner.
  for (Record* style : partsOf(owner, kHatchLineStyleType, "hatchStyle"))
    found.push_back(static_cast<HatchLineStyleRecord*>(style));
  return found;
}

// Numbered from 0x4001 within their hatch style.
tvapi::ICurveStylePtr HatchStyleRecord::AddCurveStyle() {
  // A system hatch style takes no line styles, in line with its setters, and a record outside a
  // store has nowhere to put them.
  if (!store() || fixed())
    return nullptr;
  // The count of line styles held gives the number: the first is 0x4001, the third 0x4003.
  const int32_t number = kUserStyle | int32_t(lineStylesOf(*this).size() + 1);
  // With 0x3FFF line styles held, the sum is 0x4000. Its low part is 0, which shows that the range
  // is used up.
  if ((number & kLowBits) == 0)
    return nullptr;
  auto* style = makeRecord<HatchLineStyleRecord>(*store());
  style->setInt("number", number);
  // This reference is what lineStylesOf goes by. Without it the style could not be found again,
  // and the next one added would get the same number.
  style->setRef("hatchStyle", this);
  return tvapi::ICurveStylePtr(static_cast<tvapi::ICurveStyle*>(style));
}

// Compares the full number. Local ids, which the document's curve styles also answer to, are not
// resolved here.
tvapi::ICurveStylePtr HatchStyleRecord::GetLineStyle(int32_t number) {
  if (store())
    for (HatchLineStyleRecord* style : lineStylesOf(*this))
      if (style->GetNumber() == number)
        return tvapi::ICurveStylePtr(static_cast<tvapi::ICurveStyle*>(style));
  return nullptr;
}

// Repeats the fields of the curve style type and adds the owner, because the record inherits the
// curve style accessors. A field added to one has to be added to the other.
const RecordType kHatchLineStyleType("HatchLineStyle",
                                     {{"number", Kind::Int},
                                      {"hatchStyle", Kind::Ref, "HatchStyle"},
                                      {"name", Kind::Text},
                                      {"kind", Kind::Int},
                                      {"color", Kind::Int},
                                      {"width", Kind::Real},
                                      {"strokes", Kind::Reals},
                                      {"screenWidth", Kind::Int},
                                      {"even", Kind::Bool},
                                      {"pictures", Kind::Reals}},
                                     [](Store& store) -> Record* {
                                       return makeRecord<HatchLineStyleRecord>(store);
                                     });

}  // namespace

// Each call makes a new list object, but all lists of a store and kind work on the same records
// and index. With canAdd false, Add answers null.
tvapi::IStylesPtr stylesOf(Store& store, StyleKind kind, bool canAdd) {
  return new StylesObject(store, kind, canAdd);
}

// Numbers follow the position in the tables, so a row put in the middle would renumber those after
// it. It starts from 1 without looking at what the store holds: a second run on the same store
// would add styles under numbers already taken, and look-ups would go on finding the first ones.
void addSystemCurveAndHatchStyles(Store& store) {
  const struct {
    const wchar_t* name;
    int kind;
    double width;
    std::vector<double> strokes;
  } curves[] = {
      {L"Basic", 0, 0.5, {}},          {L"Thin", 0, 0.25, {}},
      {L"Axial", 1, 0.25, {12, 3, 1, 3}}, {L"Dashed", 1, 0.25, {5, 2}},
      {L"Heavy", 0, 1.0, {}},          {L"Divide", 1, 0.5, {12, 3, 1, 3, 1, 3}},
      {L"Axial fat", 1, 0.5, {12, 3, 1, 3}}, {L"Dashed fat", 1, 0.5, {5, 2}},
      {L"Auxiliary", 0, 0.18, {}},     {L"Thin for hatch", 0, 0.18, {}},
  };
  int32_t number = 0;
  for (const auto& c : curves) {
    // Made without the index being told. The next look-up sees the changed generation and rebuilds
    // it, by which time the number is set.
    Record* style = makeStyle(store, StyleKind::Curve, ++number);
    style->setInt("kind", c.kind);
    style->setReal("width", c.width);
    // Rows of kind 0 have no strokes, and for them the field is left unwritten.
    if (!c.strokes.empty())
      style->setReals("strokes", c.strokes);
    fill(style, c.name);
  }
  const struct {
    const wchar_t* name;
    double angle;
    double step;
  } hatches[] = {{L"Metal", 45, 2}, {L"Non-metal", 45, 1}};
  // Each kind has its own count, so the hatch styles start from 1 again: Metal is 1 and Non-metal
  // 2.
  number = 0;
  for (const auto& h : hatches) {
    Record* style = makeStyle(store, StyleKind::Hatch, ++number);
    style->setReal("angle", h.angle);
    style->setReal("step", h.step);
    fill(style, h.name);
  }
}

void addSystemTextStyles(Store& store) {
  const struct {
    const wchar_t* name;
    double height;
  } texts[] = {{L"Normal", 3.5}, {L"Heading", 5}, {L"Small", 2.5}};
  int32_t number = 0;
  for (const auto& t : texts) {
    Record* style = makeStyle(store, StyleKind::Text, ++number);
    fill(style, t.name);
    // makeStyle has already made the font and linked it, so the search finds one for each of these
    // styles.
    auto* font = static_cast<TextStyleRecord*>(style)->GetFont().get();
    auto* record = static_cast<TextFontRecord*>(font);
    // The raw fields again, since the font's setters refuse to write while its style has a system
    // number. The font is a separate record and is marked separately from fill, so Heading, number
    // 2, ends with both its name and a font of height 5 marked.
    record->setText("name", L"Tarven Sans");
    record->setReal("height", t.height);
    record->markUpdated();
  }
}

}  // namespace tvhost::model
