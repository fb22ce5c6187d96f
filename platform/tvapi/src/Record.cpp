#include "Record.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <stdexcept>

namespace tvhost::model {
namespace {

std::map<std::string_view, const RecordType*>& registry() {
  static auto* types = new std::map<std::string_view, const RecordType*>;
  return *types;
}

std::unordered_map<int, Record*>& liveRecords() {
  static auto* records = new std::unordered_map<int, Record*>;
  return *records;
}

}  // namespace

namespace {
int givenLast = 0;
// The values read and the referrers looked at, for tvhost::RecordReads.
uint64_t readsSoFar = 0;
}  // namespace

int nextReference() { return ++givenLast; }

int lastReference() { return givenLast; }

// The host's core keeps faces of records (Core2D.cpp); they go with the record.
void forgetCoreFaces(const Record* record);

RecordType::RecordType(const char* name, std::initializer_list<PropertySpec> properties, Maker make)
    : name_(name), properties_(properties), make_(make) {
  for (const PropertySpec& spec : properties_)
    names_.emplace_back(spec.name);
  registry()[name_] = this;
}

int RecordType::find(std::string_view property) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (property == names_[i])
      return int(i);
  return -1;
}

const RecordType* RecordType::byName(std::string_view name) {
  const auto found = registry().find(name);
  return found == registry().end() ? nullptr : found->second;
}

Record::Record(const RecordType& type, Store& store)
    : type_(type), store_(&store), reference_(nextReference()), values_(type.properties().size()) {
  liveRecords()[reference_] = this;
}

Record::~Record() {
  for (const auto& [set, value] : values_)
    if (set)
      unrefer(value);
  liveRecords().erase(reference_);
  forgetCoreFaces(this);
}

Record* Record::withReference(int reference) {
  const auto found = liveRecords().find(reference);
  return found == liveRecords().end() ? nullptr : found->second;
}

std::size_t Record::index(std::string_view property, Kind kind) const {
  const int at = type_.find(property);
  if (at < 0 || type_.properties()[at].kind != kind)
    throw std::logic_error(std::string(type_.name()) + " has no property " + std::string(property) +
                           " of that kind");
  return std::size_t(at);
}

void Record::setAt(std::size_t index, Value value) {
  if (index >= values_.size() || value.index() != std::size_t(type_.properties()[index].kind))
    throw std::logic_error(std::string(type_.name()) + ": value of the wrong kind");
  auto& held = values_[index];
  if (held.first)
    unrefer(held.second);
  held = {true, std::move(value)};
  refer(held.second);
}

void Record::appendText(std::string_view property, std::wstring_view more, std::wstring_view separator) {
  auto& held = values_[index(property, Kind::Text)];
  if (!held.first) {
    held = {true, Value(std::in_place_index<3>, std::wstring(more))};
    return;
  }
  std::wstring& text = std::get<std::wstring>(held.second);
  if (!text.empty() && !more.empty())
    text += separator;
  text += more;
}

void Record::refer(const Value& value) {
  if (value.index() == std::size_t(Kind::Ref))
    if (Record* target = std::get<RecordRef>(value).get())
      ++target->referrers_[this];
}

void Record::unrefer(const Value& value) {
  if (value.index() != std::size_t(Kind::Ref))
    return;
  Record* target = std::get<RecordRef>(value).get();
  if (!target)
    return;
  const auto found = target->referrers_.find(this);
  if (found != target->referrers_.end() && --found->second == 0)
    target->referrers_.erase(found);
}

void Record::dropValues() {
  for (const auto& [set, value] : values_)
    if (set)
      unrefer(value);
  values_.assign(values_.size(), {});
}

const Value* Record::valueAt(std::size_t index) const {
  ++readsSoFar;
  return index < values_.size() && values_[index].first ? &values_[index].second : nullptr;
}

void Record::set(std::string_view property, Value value) {
  const int at = type_.find(property);
  if (at < 0)
    throw std::logic_error(std::string(type_.name()) + " has no property " + std::string(property));
  setAt(std::size_t(at), std::move(value));
}

const Value* Record::get(std::string_view property) const {
  const int at = type_.find(property);
  return at < 0 ? nullptr : valueAt(std::size_t(at));
}

int64_t Record::integer(std::string_view property, int64_t absent) const {
  const Value* v = valueAt(index(property, Kind::Int));
  return v ? std::get<int64_t>(*v) : absent;
}

double Record::real(std::string_view property, double absent) const {
  const Value* v = valueAt(index(property, Kind::Real));
  return v ? std::get<double>(*v) : absent;
}

bool Record::boolean(std::string_view property, bool absent) const {
  const Value* v = valueAt(index(property, Kind::Bool));
  return v ? std::get<bool>(*v) : absent;
}

std::wstring Record::text(std::string_view property) const {
  const Value* v = valueAt(index(property, Kind::Text));
  return v ? std::get<std::wstring>(*v) : std::wstring();
}

Record* Record::ref(std::string_view property) const {
  const Value* v = valueAt(index(property, Kind::Ref));
  return v ? std::get<RecordRef>(*v).get() : nullptr;
}

std::vector<double> Record::reals(std::string_view property) const {
  const Value* v = valueAt(index(property, Kind::Reals));
  return v ? std::get<std::vector<double>>(*v) : std::vector<double>();
}

Store::~Store() { clear(); }

void Store::adopt(Record* record) {
  std::vector<Record*>& ofItsType = byType_[&record->type()];
  record->slot_ = records_.size();
  record->typeSlot_ = ofItsType.size();
  records_.emplace_back(record);
  ofItsType.push_back(record);
  typeGenerations_[&record->type()] = ++generation_;
}

uint64_t Store::generationOf(const RecordType& type) const {
  const auto found = typeGenerations_.find(&type);
  return found == typeGenerations_.end() ? 0 : found->second;
}

const std::vector<Record*>& Store::ofType(const RecordType& type) const {
  static const std::vector<Record*> none;
  const auto found = byType_.find(&type);
  return found == byType_.end() ? none : found->second;
}

void Store::erase(const std::vector<Record*>& records) {
  std::unordered_set<const Record*> leaving;
  std::vector<Record*> pending;
  for (Record* record : records)
    if (record && record->store_ == this && leaving.insert(record).second)
      pending.push_back(record);
  if (pending.empty())
    return;
  for (std::size_t i = 0; i < pending.size(); ++i)
    for (const auto& [referrer, count] : pending[i]->referrers_)
      if (referrer->store_ == this && leaving.insert(referrer).second)
        pending.push_back(referrer);
  // Each list closes up from its earliest record that leaves.
  std::size_t first = records_.size();
  std::unordered_map<const RecordType*, std::size_t> firstOfType;
  for (const Record* record : pending) {
    first = std::min(first, record->slot_);
    const auto [at, made] = firstOfType.emplace(&record->type(), record->typeSlot_);
    if (!made)
      at->second = std::min(at->second, record->typeSlot_);
  }
  std::vector<RecordRef> gone;
  gone.reserve(pending.size());
  std::size_t kept = first;
  for (std::size_t n = first; n < records_.size(); ++n) {
    if (leaving.count(records_[n].get())) {
      gone.push_back(std::move(records_[n]));
      continue;
    }
    records_[n]->slot_ = kept;
    if (kept != n)
      records_[kept] = std::move(records_[n]);
    ++kept;
  }
  records_.erase(records_.begin() + std::ptrdiff_t(kept), records_.end());
  for (const auto& [type, from] : firstOfType) {
    std::vector<Record*>& list = byType_[type];
    std::size_t stays = from;
    for (std::size_t n = from; n < list.size(); ++n) {
      if (leaving.count(list[n]))
        continue;
      list[n]->typeSlot_ = stays;
      list[stays++] = list[n];
    }
    list.resize(stays);
  }
  ++generation_;
  for (const auto& [type, from] : firstOfType)
    typeGenerations_[type] = generation_;
  for (RecordRef& r : gone)
    r->store_ = nullptr;
}

std::vector<Record*> Store::referringTo(const Record& target) const {
  std::vector<Record*> found;
  readsSoFar += target.referrers_.size();
  for (const auto& [referrer, count] : target.referrers_)
    if (referrer->store_ == this)
      found.push_back(referrer);
  std::sort(found.begin(), found.end(), [](const Record* a, const Record* b) { return a->slot_ < b->slot_; });
  return found;
}

std::vector<Record*> partsOf(const Record& owner, const RecordType& type, const char* property) {
  std::vector<Record*> parts;
  if (Store* store = owner.store())
    for (Record* part : store->referringTo(owner))
      if (&part->type() == &type && part->ref(property) == &owner)
        parts.push_back(part);
  return parts;
}

void Store::clear() {
  // References between records would keep each other alive.
  std::vector<RecordRef> leaving = std::move(records_);
  records_.clear();
  byType_.clear();
  openGroups_ = {};
  styleIndexes_.clear();
  typeGenerations_.clear();
  ++generation_;
  for (RecordRef& record : leaving) {
    record->store_ = nullptr;
    record->dropValues();
  }
}

}  // namespace tvhost::model

namespace tvhost {

uint64_t RecordReads() { return model::readsSoFar; }

}  // namespace tvhost
