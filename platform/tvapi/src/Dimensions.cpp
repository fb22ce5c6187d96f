// Dimensions and leaders hold what is set on them; a leader's branches are
// records of their own, in the order they were added.
#include "Dimensions.h"

#include <tarven/Core2D.h>

namespace tvhost::model {
namespace {

// Declared ahead because the two need each other: BranchRecord's constructor passes this type on,
// and the type's definition below names BranchRecord in its creator.
extern const RecordType kBranchType;

// One branch of a leader. It offers callers no interface of its own beyond the base object;
// LeaderRecord reads and writes its values by key.
class BranchRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit BranchRecord(Store& store) : TarvenRecord(kBranchType, store) {}
  TVHOST_RECORD_FACES(BranchRecord, tvapi::ITarvenAPIObject)
};

const RecordType kBranchType("LeaderBranch",
                             {{"leader", Kind::Ref, "Leader"}, {"index", Kind::Int}, {"points", Kind::Reals}},
                             [](Store& store) -> Record* { return makeRecord<BranchRecord>(store); });

// A leader keeps no list of its branches: they are found by their "leader" reference, so a branch
// without it belongs to no leader.
std::vector<Record*> branchesOf(const Record& leader) { return partsOf(leader, kBranchType, "leader"); }

// Returns the base pointer whatever R is, so that the creators of all the kinds share one function
// type and `&make<R>` can stand in a RecordType.
template <class R>
Record* make(Store& store) {
  return makeRecord<R>(store);
}

}  // namespace

// Pastes the class name into the constant's: LineDimensionRecord gives kLineDimensionRecordType,
// which must match the header's extern declaration. That declaration also gives the const external
// linkage. Braces don't shield commas from the preprocessor, so {"x1", Kind::Real} arrives as two
// arguments; __VA_ARGS__ joins them again unchanged.
#define TVHOST_DIMENSION_TYPE(Record_, name, ...)                                                     \
  const RecordType k##Record_##Type(name,                                                             \
                                    {{"layer", Kind::Ref, "Layer"},                                   \
                                     {"param", Kind::Int},                                            \
                                     {"group", Kind::Ref, "Group"},                                   \
                                     TVHOST_DIMENSION_PROPERTIES, ##__VA_ARGS__},                     \
                                    &make<Record_>);

// "basePoint", "coreOrientation", "withShelf" and "commonBase" have no accessor in
// LineDimensionRecord; addLineDimension writes them by key.
TVHOST_DIMENSION_TYPE(LineDimensionRecord, "LineDimension", {"x1", Kind::Real}, {"y1", Kind::Real},
                      {"x2", Kind::Real}, {"y2", Kind::Real}, {"x3", Kind::Real}, {"y3", Kind::Real},
                      {"orientation", Kind::Int}, {"shelfX", Kind::Real}, {"shelfY", Kind::Real},
                      {"dx", Kind::Real}, {"dy", Kind::Real}, {"basePoint", Kind::Bool},
                      {"coreOrientation", Kind::Int}, {"withShelf", Kind::Bool}, {"commonBase", Kind::Bool})

Record* addLineDimension(Record& view, const MdLinDim& dimension) {
  tvapi::ILineDimensionPtr made = lineDimensionsOf(view)->Add();
  // The record itself is needed, not its interface, since several of the keys below have no setter
  // there.
  auto* record = made ? dynamic_cast<LineDimensionRecord*>(made.get()) : nullptr;
  if (!record)
    return nullptr;
  record->setReal("x1", dimension.P1().x);
  record->setReal("y1", dimension.P1().y);
  record->setReal("x2", dimension.P2().x);
  record->setReal("y2", dimension.P2().y);
  // The offsets are taken as the core gives them; "x3" and "y3" are not set here.
  record->setReal("dx", dimension.Dx());
  record->setReal("dy", dimension.Dy());
  record->setBool("basePoint", dimension.BasePoint());
  // Kept twice: SetOrientation changes only "orientation", so "coreOrientation" still holds the
  // core's number afterwards.
  record->setInt("coreOrientation", dimension.Orientation());
  record->setInt("orientation", dimension.Orientation());
  record->setInt("textPos", dimension.TextPos());
  record->setInt("placeCode", dimension.Placement());
  record->setBool("commonBase", dimension.Common());
  record->setBool("withShelf", dimension.Pars().m_withShelf);
  record->setBool("manualText", dimension.Pars().m_textByHand);
  record->markUpdated();
  return record;
}
TVHOST_DIMENSION_TYPE(AngleDimensionRecord, "AngleDimension", {"kind", Kind::Int}, {"xc", Kind::Real},
                      {"yc", Kind::Real}, {"radius", Kind::Real}, {"angle1", Kind::Real}, {"angle2", Kind::Real},
                      {"x1", Kind::Real}, {"y1", Kind::Real}, {"x2", Kind::Real}, {"y2", Kind::Real},
                      {"direction", Kind::Bool}, {"angleType", Kind::Int})
TVHOST_DIMENSION_TYPE(DiametralDimensionRecord, "DiametralDimension", {"xc", Kind::Real}, {"yc", Kind::Real},
                      {"radius", Kind::Real}, {"angle", Kind::Real}, {"dimensionType", Kind::Bool})
TVHOST_DIMENSION_TYPE(RadialDimensionRecord, "RadialDimension", {"xc", Kind::Real}, {"yc", Kind::Real},
                      {"radius", Kind::Real}, {"angle", Kind::Real}, {"dimensionType", Kind::Bool})

const RecordType kLeaderRecordType("Leader",
                                   {{"layer", Kind::Ref, "Layer"},
                                    {"param", Kind::Int},
                                    {"group", Kind::Ref, "Group"},
                                    {"kind", Kind::Int},
                                    {"arrow", Kind::Int},
                                    {"shelfDirection", Kind::Int},
                                    {"x", Kind::Real},
                                    {"y", Kind::Real}},
                                   &make<LeaderRecord>);

bool LeaderRecord::AddBranchByPoints(int index, const std::vector<double>& points) {
  // Checked before a record is made, so a refusal leaves nothing behind. Points are x, y pairs: 4
  // numbers make two points, 5 are refused, and an empty list passes as a branch without points.
  if (!store() || points.size() % 2 != 0)
    return false;
  auto* branch = makeRecord<BranchRecord>(*store());
  branch->setRef("leader", this);
  // Stored as given; GetBranchPoints goes by the place in branchesOf, not by this number.
  branch->setInt("index", index);
  branch->setReals("points", points);
  branch->markUpdated();
  return true;
}

std::size_t LeaderRecord::GetCount() { return branchesOf(*this).size(); }

// Gathers the branches anew on each call. With two branches, index 2 gives an empty vector, the
// same answer as for a branch without points.
std::vector<double> LeaderRecord::GetBranchPoints(std::size_t index) {
  const std::vector<Record*> all = branchesOf(*this);
  return index < all.size() ? all[index]->reals("points") : std::vector<double>();
}

}  // namespace tvhost::model
