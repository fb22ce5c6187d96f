// The core's services by reference, the transfer service and the drawing options.
#include "Application.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/ApiCore.h>
#include <tvapi/TransferService.h>
#include <tvhost/Host.h>

#include <gmk/GkCurve.h>
#include <gmk/GkMatrix.h>
#include <gmk/Math.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace tvhost::model {
namespace {

// Resolves the integer references that plug-ins pass around to the host's records and documents,
// and reads, moves, transforms or measures what they name. A reference counts only while its
// record still belongs to a document, so the entry points below go through one look-up and answer
// null, false, 0 or -1 for a dead one. Drawing options come in two layers: a document's own values
// sit in a record of its store, and the project's values stand in where that record is absent. The
// project layer and the per-document wrappers live in one process-wide object that a reset hook
// clears.
Record* liveRecord(int reference) {
  Record* record = Record::withReference(reference);
  return record && documentOf(*record) ? record : nullptr;
}

Record* recordOf(LtDescriptor* descriptor) { return descriptor ? liveRecord(descriptor->GetReference()) : nullptr; }

// --------------------------------------------------------------- transfer service

class TransferServiceObject final : public Counted, public tvapi::ITransferService {
 public:
  TVHOST_FACES(TransferServiceObject, tvapi::ITransferService)

  int GetReference(const tvapi::IAPIObjectPtr& object) override {
    // Documents are tried before records. A null object fails both casts and gives 0, as does a
    // document no longer valid or a record that has left its document.
    if (auto* document = dynamic_cast<DocumentObject*>(object.get()))
      return document->IsValid() ? document->reference() : 0;
    auto* record = dynamic_cast<Record*>(object.get());
    return record && documentOf(*record) ? record->reference() : 0;
  }

  tvapi::IAPIObjectPtr GetObject(int reference, int documentReference) override {
    for (const auto& document : application().documents()) {
      if (document->reference() != documentReference)
        continue;
      // A document's own reference names the document itself, so it is answered before any record
      // look-up.
      if (reference == documentReference)
        return static_cast<tvapi::ITarvenDocument2D*>(document.get());
      Record* record = liveRecord(reference);
      // Records held by the environment are withheld here even when their reference is live.
      if (isEnvironmentHeld(reference))
        return nullptr;
      // The record must lie in the store of the document asked for; a live reference from another
      // open document gives null.
      return record && record->store() == document.get() ? record->face() : nullptr;
    }
    return nullptr;
  }
};

// --------------------------------------------------------------- drawing options

constexpr std::array<int, 6> kOptionDefaults{2, 0, 51, 51, 51, 51};
// Indexed by GrDocOpt::Option, as is kOptionDefaults, so the two arrays must keep the same order
// and length. The names are also the property keys of the saved record and appear in the log, so
// renaming one changes both.
constexpr const char* kOptionNames[] = {"dimensionDecimals",          "backgroundFill",
                                        "dimensionTerminator",        "leaderTerminator",
                                        "angularDimensionTerminator", "radialDimensionTerminator"};
// What the filter of a terminator option offers beside its default.
constexpr std::array<float, 2> kRealDefaults{10.0f, 3.5f};
// Indexed by RealOption in step with kRealDefaults. The record type below spells the same two
// names out again, so a change here must be made there too.
constexpr const char* kRealNames[] = {"leaderShelfLength", "toleranceTextHeight"};
constexpr const wchar_t* kTerminatorsOffered = L"51;52;53;54;55;70;71;72;73;74;75;76;77;78";

// Declared ahead because the record's constructor names the type, while the type's factory in turn
// needs the complete record class.
extern const RecordType kDrawingOptionsType;

// A document's options, a record of its own once one is set, so that
// documents that set none are saved as before.
class DrawingOptionsRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit DrawingOptionsRecord(Store& store) : TarvenRecord(kDrawingOptionsType, store) {}
  TVHOST_RECORD_FACES(DrawingOptionsRecord, tvapi::ITarvenAPIObject)
};

const RecordType kDrawingOptionsType("DrawingOptions",
                                     {{kOptionNames[0], Kind::Int},
                                      {kOptionNames[1], Kind::Int},
                                      {kOptionNames[2], Kind::Int},
                                      {kOptionNames[3], Kind::Int},
                                      {kOptionNames[4], Kind::Int},
                                      {kOptionNames[5], Kind::Int},
                                      {"defaultFont", Kind::Text},
                                      {"leaderShelfLength", Kind::Real},
                                      {"toleranceTextHeight", Kind::Real}},
                                     [](Store& store) -> Record* { return makeRecord<DrawingOptionsRecord>(store); });

// A view onto one document's options that holds no values itself: each call looks the record up
// again, so a record that appears or goes between calls is noticed.
class DocumentOptions final : public GrDocOpt {
 public:
  explicit DocumentOptions(DocumentObject& document) : document_(&document) {}
  int GetInt(Option option) const override {
    const auto records = document_->ofType(kDrawingOptionsType);
    // The project's current value, not a fixed default, is what an unset option answers. With the
    // project at 3 decimals and no record in the document, dimensionDecimals reads 3, and it
    // follows later project changes.
    const int fallback = PrjOpt()->GetInt(option);
    return records.empty() ? fallback : int(records.front()->integer(kOptionNames[option], fallback));
  }
  void SetInt(Option option, int value) override {
    const auto records = document_->ofType(kDrawingOptionsType);
    // The first value set creates the record; later ones reuse the first of its type, so setters
    // called in turn share one record.
    Record* record = records.empty() ? makeRecord<DrawingOptionsRecord>(*document_) : records.front();
    record->setInt(kOptionNames[option], value);
    record->markUpdated();
  }
  std::wstring GetDefaultFont() const override {
    const auto records = document_->ofType(kDrawingOptionsType);
    return records.empty() ? PrjOpt()->GetDefaultFont() : records.front()->text("defaultFont");
  }
  float GetReal(RealOption option) const override {
    const auto records = document_->ofType(kDrawingOptionsType);
    const float fallback = PrjOpt()->GetReal(option);
    return records.empty() ? fallback : float(records.front()->real(kRealNames[option], fallback));
  }
  void SetReal(RealOption option, float value) override {
    const auto records = document_->ofType(kDrawingOptionsType);
    Record* record = records.empty() ? makeRecord<DrawingOptionsRecord>(*document_) : records.front();
    record->setReal(kRealNames[option], value);
    record->markUpdated();
  }
  void SetDefaultFont(const std::wstring& font) override {
    const auto records = document_->ofType(kDrawingOptionsType);
    Record* record = records.empty() ? makeRecord<DrawingOptionsRecord>(*document_) : records.front();
    record->setText("defaultFont", font);
    record->markUpdated();
  }

 private:
  DocumentObject* document_;
};

// The project-wide values, kept in memory and not in any document. Each setter logs a line such as
// "project-option dimensionDecimals=3", even when the value does not change; reset restores the
// defaults without logging.
class ProjectOptions final : public GrDocOpt {
 public:
  int GetInt(Option option) const override { return values_[option]; }
  void SetInt(Option option, int value) override {
    values_[option] = value;
    LogEvent(std::string("project-option ") + kOptionNames[option] + "=" + std::to_string(value));
  }
  float GetReal(RealOption option) const override { return reals_[option]; }
  void SetReal(RealOption option, float value) override {
    reals_[option] = value;
    LogEvent(std::string("project-option ") + kRealNames[option] + "=" + Real(value));
  }
  std::wstring GetDefaultFont() const override { return defaultFont_; }
  void SetDefaultFont(const std::wstring& font) override {
    defaultFont_ = font;
    LogEvent("project-option defaultFont=" + Quote(font));
  }
  void reset() {
    values_ = kOptionDefaults;
    reals_ = kRealDefaults;
    defaultFont_.clear();
  }

 private:
  std::array<int, 6> values_ = kOptionDefaults;
  std::array<float, 2> reals_ = kRealDefaults;
  std::wstring defaultFont_;
};

// The document wrappers are keyed by document reference and owned here. They are held by pointer,
// so one already given out stays at its address when the map grows.
struct Options {
  ProjectOptions project;
  std::unordered_map<int, std::unique_ptr<DocumentOptions>> documents;
};

void resetOptions();

Options& options() {
  // Runs once, on first use: the reset hook is registered together with the object it resets. The
  // object is never deleted, so it outlives static destruction at exit.
  static Options* all = [] {
    state::addResetHook(&resetOptions);
    return new Options;
  }();
  return *all;
}

void resetOptions() {
  options().project.reset();
  // Destroys the document wrappers, so a pointer obtained from DocOpt must not be kept across a
  // reset. The project object is only refilled, and its pointer stays good.
  options().documents.clear();
}

// Moves a record's own coordinates; false for a kind that has none.
bool moveRecord(Record& r, double dx, double dy) {
  // Adds to the stored value, so moving twice by 5 shifts the key by 10.
  const auto shift = [&r](const char* key, double d) { r.setReal(key, r.real(key) + d); };
  if (isType(r, "Point") || isType(r, "View") || isType(r, "DrawingText") || isType(r, "Line")) {
    shift("x", dx);
    shift("y", dy);
  } else if (isType(r, "Group")) {
    // A group moves what it holds.
    bool all = true;
    // The recursive call stands left of && so that every member is tried even after one has
    // failed. A false answer for a group can therefore mean that some members did move.
    for (Record* member : groupMembers(r))
      all = moveRecord(*member, dx, dy) && all;
    return all;
  } else if (isType(r, "LineSegment")) {
    shift("x1", dx);
    shift("y1", dy);
    shift("x2", dx);
    shift("y2", dy);
  } else if (isType(r, "Arc") || isType(r, "Circle")) {
    shift("xc", dx);
    shift("yc", dy);
  } else if (isType(r, "Curve")) {
    // A curve is stored as text: it is parsed, moved and written back. Text that gives no curve
    // answers false and leaves the record as it was.
    std::unique_ptr<GkCurve> curve = curveOf(r.text("curve"));
    if (!curve)
      return false;
    GkMatrix move;
    move.Move(dx, dy);
    curve->Transform(move);
    r.setText("curve", curveText(*curve));
  } else if (isType(r, "Colouring") || isType(r, "Hatch")) {
    // Their boundaries are their own.
    GkMatrix move;
    move.Move(dx, dy);
    placeRecord(r, move);
  } else {
    return false;
  }
  return true;
}

// A record's own coordinates through a matrix; false for a kind that has none.
bool transformRecord(Record& r, const GkMatrix& matrix) {
  const auto point = [&r, &matrix](const char* x, const char* y) {
    GkCartPoint p(r.real(x), r.real(y));
    matrix.Transform(p);
    r.setReal(x, p.x);
    r.setReal(y, p.y);
  };
  // The determinant of the linear part: its size is the factor by which areas grow, and a negative
  // sign means that the matrix mirrors.
  const double det = matrix.Get(0, 0) * matrix.Get(1, 1) - matrix.Get(0, 1) * matrix.Get(1, 0);
  if (isType(r, "Point")) {
    point("x", "y");
  } else if (isType(r, "Line")) {
    // The direction goes through as a vector, apart from the line's point. The new angle comes
    // from atan2 and so lies between -180 and 180 degrees: 170 turned by 90 is stored as -100, not
    // 260.
    const double a = r.real("angle") * Math::DEGRAD;
    GkVector along(std::cos(a), std::sin(a));
    matrix.Transform(along);
    point("x", "y");
    r.setReal("angle", std::atan2(along.y, along.x) * Math::RADDEG);
  } else if (isType(r, "LineSegment")) {
    point("x1", "y1");
    point("x2", "y2");
  } else if (isType(r, "Arc") || isType(r, "Circle")) {
    // Centre and radius are copied first, because the record's own values are overwritten below
    // while the arc's ends must be reckoned from the old ones.
    const GkCartPoint centre(r.real("xc"), r.real("yc"));
    const double radius = r.real("radius");
    // The arc's ends go through the matrix; its angles follow them.
    const auto end = [&](const char* key) {
      const double a = r.real(key) * Math::DEGRAD;
      GkCartPoint p(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
      matrix.Transform(p);
      return p;
    };
    const bool arc = isType(r, "Arc");
    const GkCartPoint p1 = arc ? end("angle1") : GkCartPoint(), p2 = arc ? end("angle2") : GkCartPoint();
    point("xc", "yc");
    // The root of the area factor is the length factor: scaling by 2 gives a determinant of 4, so
    // a radius of 5 becomes 10. The absolute value keeps the root real for a mirroring matrix.
    r.setReal("radius", radius * std::sqrt(std::fabs(det)));
    if (arc) {
      // Angles are measured again about the new centre. Mirroring x about the origin takes a unit
      // arc from 0 to 90 degrees to one from 180 to 90; its sense of travel is reversed, which is
      // why the direction flips when the determinant is negative.
      const double xc = r.real("xc"), yc = r.real("yc");
      r.setReal("angle1", std::atan2(p1.y - yc, p1.x - xc) * Math::RADDEG);
      r.setReal("angle2", std::atan2(p2.y - yc, p2.x - xc) * Math::RADDEG);
      if (det < 0)
        r.setBool("direction", !r.boolean("direction"));
    }
  } else if (isType(r, "Curve")) {
    std::unique_ptr<GkCurve> curve = curveOf(r.text("curve"));
    if (!curve)
      return false;
    curve->Transform(matrix);
    r.setText("curve", curveText(*curve));
  } else if (isType(r, "Colouring") || isType(r, "Hatch")) {
    placeRecord(r, matrix);
  } else {
    return false;
  }
  return true;
}

}  // namespace
}  // namespace tvhost::model

using namespace tvhost;
using namespace tvhost::model;

tvapi::ITransferService* GetTransferService() {
  // Lives as long as the process; the pointer carries no reference.
  static TransferServiceObject* service = [] {
    auto* made = new TransferServiceObject;
    // A reference held for good, so that callers taking and dropping their own do not end the
    // service.
    made->retain();
    return made;
  }();
  return service;
}

// The options of the active document, or null when there is none or it is not 2D. The wrapper is
// made on the first request for a document reference and the same one is given afterwards, until a
// reset.
GrDocOpt* GrDocOpt::DocOpt() {
  DocumentObject* document = application().active();
  if (!document || !document->is2D())
    return nullptr;
  auto& slot = options().documents[document->reference()];
  if (!slot)
    slot = std::make_unique<DocumentOptions>(*document);
  return slot.get();
}

GrDocOpt* GrDocOpt::PrjOpt() { return &options().project; }

// The current value leads, followed by the offered list: 51 gives "51;51;52;53;...".
// GetDefaultIdFromFilterStr reads that first entry back.
std::wstring GrDocOpt::GetFilterStr(Option option) const {
  return std::to_wstring(GetInt(option)) + L";" + kTerminatorsOffered;
}

// Takes the text before the first semicolon, or the whole text without one, and answers -1 unless
// all of it is a number. "51;52" gives 51; "5a;52" gives -1, since stoi stops after one of two
// characters.
int GetDefaultIdFromFilterStr(const std::wstring& filter) {
  const std::wstring head = filter.substr(0, filter.find(L';'));
  if (head.empty())
    return -1;
  std::size_t used = 0;
  try {
    const int id = std::stoi(head, &used);
    return used == head.size() ? id : -1;
  } catch (const std::exception&) {
    // stoi throws both for text that does not start with a number and for one too large for an
    // int.
    return -1;
  }
}

bool api_core::GetObjectsGabarit(LtDescriptor* descriptor, GkRect& rect) {
  // Emptied before any check, so a failed call leaves an empty rectangle rather than the caller's
  // old one.
  rect.SetEmpty();
  Record* record = recordOf(descriptor);
  if (!record)
    return false;
  if (descriptor->GetDescrType() == dtObject2D) {
    if (MdViewObj* object = descriptor->GetMdViewObj())
      object->GetGabarit(rect);
    return !rect.IsEmpty();
  }
  // A view or a layer: what lies in it.
  for (const RecordRef& r : record->store()->records()) {
    // Only records with a layer property can lie in a view or on a layer. Views are left out, so
    // they do not add themselves to the extents.
    const Value* layer = r->get("layer");
    if (!layer || isType(*r, "View"))
      continue;
    Record* on = std::get<RecordRef>(*layer).get();
    // One test serves both cases: a layer matches through the record's layer, a view through
    // viewOf.
    if (on != record && viewOf(*r) != record)
      continue;
    if (LtDescriptor* own = LtDescrUtils::GetObjectDescriptor(r->reference(), nullptr))
      if (MdViewObj* object = own->GetMdViewObj()) {
        GkRect part;
        object->GetGabarit(part);
        rect.Include(part);
      }
  }
  return !rect.IsEmpty();
}

bool api_core::MoveObjByReference(int reference, double dx, double dy) {
  Record* record = liveRecord(reference);
  // False means either a dead reference or a record that could not be moved, or not entirely in
  // the case of a group.
  return record && moveRecord(*record, dx, dy);
}

bool api_core::TransformObjByReference(int reference, const GkMatrix& matrix) {
  Record* record = liveRecord(reference);
  if (!record || !transformRecord(*record, matrix))
    return false;
  // Reached only after the transformation succeeded; a refused one is not marked as an update.
  record->markUpdated();
  return true;
}

int api_core::GetLayerNumber(int reference, GrDocumentEditor* editor) {
  Record* record = liveRecord(reference);
  // A null editor skips the document check; with one given, a record of another document answers
  // -1.
  if (!record || (editor && documentOf(*record)->reference() != editor->GetReference()))
    return -1;
  if (isType(*record, "Layer"))
    return int(record->integer("number"));
  // A view answers the number of its current layer, while other objects answer the number of the
  // layer they lie on.
  if (isType(*record, "View"))
    return int(record->integer("currentLayer"));
  const Value* layer = record->get("layer");
  return layer ? layerNumber(std::get<RecordRef>(*layer).get()) : -1;
}

// Logs the request and changes no geometry. Null descriptors are written as reference 0, and the
// document is looked up only to name it in the line.
void api_core::ClearRegion(GrDocumentEditor* editor, LtDescriptor* region, LtDescriptor* clear, bool inside) {
  DocumentObject* document = nullptr;
  for (const auto& open : application().documents())
    if (editor && open->reference() == editor->GetReference())
      document = open.get();
  LogEvent("clear-region doc=" + documentTag(document) + " region=" +
           std::to_string(region ? region->GetReference() : 0) + " clear=" +
           std::to_string(clear ? clear->GetReference() : 0) + " inside=" + (inside ? "1" : "0"));
}

// Answers false and leaves the caller's matrix untouched, so its content means nothing new after
// the call.
bool api_core::macro::GetAllMacroObjMatrix(const MdViewObj*, GkMatrix&, void*) { return false; }
