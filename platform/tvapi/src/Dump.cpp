// The document dump: "TVDOC 1" and the document type, one record a line in
// creation order ("<n> <Type> U|N key=value ..."; N: never updated), and
// "END <count>". Values: integers, reals as "%.17g", 0 or 1, quoted texts,
// "#n" for record n (#0 none), "[r,r,...]" for lists of reals.
#include "Document.h"

#include "Text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace tvhost::model {
namespace {

// The blank at the end is part of the match, so the type name starts right after it, as in "TVDOC
// 1 drawing".
constexpr std::string_view kMagic = "TVDOC 1 ";
// A record line starts with its number, so it cannot be taken for the end line.
constexpr std::string_view kEnd = "END ";

// Used in both directions, by dump() to write the name and by read() to find the type, so a
// changed name breaks existing dumps.
const struct {
  tvapi::DocumentTypeEnum type;
  const char* name;
} kDocumentTypes[] = {
    {tvapi::tvDocumentDrawing, "drawing"},
    {tvapi::tvDocumentFragment, "fragment"},
    {tvapi::tvDocumentPartsList, "partslist"},
};

// The map gives each record its line number, counted from 1.
std::string writeValue(const Value& value, const std::map<const Record*, std::size_t>& numbers) {
  // Relies on Kind listing the kinds in the order of the variant's alternatives; the numbered
  // emplace calls in readValue rely on the same order.
  switch (Kind(value.index())) {
    case Kind::Int:
      return std::to_string(std::get<int64_t>(value));
    case Kind::Real:
      return text::real(std::get<double>(value));
    case Kind::Bool:
      return std::get<bool>(value) ? "1" : "0";
    case Kind::Text:
      return text::quote(std::get<std::wstring>(value));
    case Kind::Ref: {
      // A null reference, or one to a record outside this document, is not in the map and becomes
      // #0.
      const auto found = numbers.find(std::get<RecordRef>(value).get());
      return "#" + std::to_string(found == numbers.end() ? 0 : found->second);
    }
    case Kind::Reals: {
      std::string out = "[";
      // More than one character means a number already follows the bracket: 1 and 2.5 give
      // "[1,2.5]", an empty list "[]".
      for (double r : std::get<std::vector<double>>(value))
        out += (out.size() > 1 ? "," : "") + text::real(r);
      return out + "]";
    }
  }
  return {};
}

// Reads one line's values in turn; every take checks the line's end first.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  bool atEnd() const { return pos_ >= line_.size(); }
  // Looks back at the character just taken, so readValue can tell whether '0' or '1' matched.
  bool lastWas(char c) const { return pos_ > 0 && line_[pos_ - 1] == c; }
  // Moves on only when the character matches, which lets callers try alternatives in turn.
  bool take(char c) {
    if (atEnd() || line_[pos_] != c)
      return false;
    ++pos_;
    return true;
  }
  // Up to the next blank, '=' or ',' / ']' for reals.
  std::string_view word(std::string_view stops) {
    // The stop character is left for the caller: "x=1.5" read up to '=' gives "x" with '=' still
    // to take. The word can be empty.
    const std::size_t start = pos_;
    while (!atEnd() && stops.find(line_[pos_]) == std::string_view::npos)
      ++pos_;
    return line_.substr(start, pos_ - start);
  }
  std::optional<int64_t> integer(std::string_view stops) {
    const std::string_view digits = word(stops);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole word must be a number, so "12x" is refused, as is a value too large for the type.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      return std::nullopt;
    return value;
  }
  std::optional<double> real(std::string_view stops) {
    const std::string_view digits = word(stops);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      return std::nullopt;
    return value;
  }
  std::optional<std::wstring> quoted() { return text::unquote(line_, pos_); }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

struct PendingValue {
  std::size_t index;
  Value value;
  std::size_t ref = 0;  // the record a reference names, until all are made
};

// Lines are first parsed into these, so a badly formed dump is turned down before any document
// exists.
struct PendingRecord {
  const RecordType* type;
  bool updated;
  std::vector<PendingValue> values;
};

// A case that reads its value returns at once; each failure breaks out to the shared reason at the
// end.
std::optional<PendingValue> readValue(LineReader& in, const PropertySpec& spec, std::size_t index,
                                      std::string& reason) {
  PendingValue v{index, Value()};
  switch (spec.kind) {
    case Kind::Int:
      if (auto i = in.integer(" ")) {
        v.value.emplace<0>(*i);
        return v;
      }
      break;
    case Kind::Real:
      if (auto r = in.real(" ")) {
        v.value.emplace<1>(*r);
        return v;
      }
      break;
    case Kind::Bool:
      if (in.take('0') || in.take('1')) {
        v.value.emplace<2>(in.lastWas('1'));
        return v;
      }
      break;
    case Kind::Text:
      if (auto t = in.quoted()) {
        v.value.emplace<3>(std::move(*t));
        return v;
      }
      break;
    case Kind::Ref:
      if (in.take('#'))
        if (auto n = in.integer(" "); n && *n >= 0) {
          // Holds a null reference for now, just to mark the kind; read() puts in the record once
          // all are made.
          v.value.emplace<4>();
          v.ref = std::size_t(*n);
          return v;
        }
      break;
    case Kind::Reals:
      if (in.take('[')) {
        std::vector<double> reals;
        // Tested first because the loop below expects a number after the bracket.
        if (in.take(']')) {
          v.value.emplace<5>();
          return v;
        }
        for (;;) {
          // An empty word is no number, so "[1,]" fails here. The blank among the stops makes "[1
          // 2]" fail at the comma test.
          auto r = in.real(",] ");
          if (!r)
            break;
          reals.push_back(*r);
          if (in.take(']')) {
            v.value.emplace<5>(std::move(reals));
            return v;
          }
          if (!in.take(','))
            break;
        }
      }
      break;
  }
  reason = std::string("bad value of ") + spec.name;
  return std::nullopt;
}

std::optional<PendingRecord> readRecord(std::string_view line, std::size_t number, std::string& reason) {
  LineReader in(line);
  const auto n = in.integer(" ");
  // Numbers must run 1, 2, 3 without gaps, since references find their record by position.
  if (!n || *n < 0 || std::size_t(*n) != number || !in.take(' ')) {
    reason = "records out of order";
    return std::nullopt;
  }
  PendingRecord record{RecordType::byName(in.word(" ")), false, {}};
  if (!record.type || !in.take(' ')) {
    reason = "unknown record type";
    return std::nullopt;
  }
  if (in.take('U'))
    record.updated = true;
  else if (!in.take('N')) {
    reason = "bad record state";
    return std::nullopt;
  }
  std::vector<bool> seen(record.type->properties().size());
  while (!in.atEnd()) {
    if (!in.take(' ')) {
      reason = "bad record line";
      return std::nullopt;
    }
    const int index = record.type->find(in.word("= "));
    // The test for an unknown name has to come before seen[index], which a negative index would
    // overrun.
    if (index < 0 || seen[index] || !in.take('=')) {
      reason = "unknown or repeated property";
      return std::nullopt;
    }
    seen[index] = true;
    const PropertySpec& spec = record.type->properties()[index];
    auto value = readValue(in, spec, std::size_t(index), reason);
    if (!value)
      return std::nullopt;
    // Only properties present on the line are kept; the others stay unset in the new record.
    record.values.push_back(std::move(*value));
  }
  return record;
}

}  // namespace

std::string DocumentObject::dump() const {
  std::string out(kMagic);
  for (const auto& t : kDocumentTypes)
    if (t.type == type_)
      out += t.name;
  out += '\n';
  std::map<const Record*, std::size_t> numbers;
  // All numbers are given out before the first line is written, because a record can refer to one
  // that comes later.
  for (const RecordRef& record : records())
    numbers.emplace(record.get(), numbers.size() + 1);
  for (const RecordRef& record : records()) {
    out += std::to_string(numbers[record.get()]) + " " + record->type().name() +
           (record->updated() ? " U" : " N");
    const auto& properties = record->type().properties();
    for (std::size_t i = 0; i < properties.size(); ++i)
      if (const Value* value = record->valueAt(i)) {
        // Such a list holds process-wide reference numbers stored as reals, so each is swapped for
        // its record's line number. One that names no record here becomes 0, which read() drops.
        if (properties[i].kind == Kind::Reals && properties[i].target == kReferenceList) {
          // References change from process to process: the records they name stay.
          std::vector<double> named;
          for (double reference : std::get<std::vector<double>>(*value)) {
            const auto found = numbers.find(Record::withReference(int(reference)));
            named.push_back(double(found == numbers.end() ? 0 : found->second));
          }
          out += std::string(" ") + properties[i].name + "=" + writeValue(Value(std::in_place_index<5>, named), numbers);
          continue;
        }
        out += std::string(" ") + properties[i].name + "=" + writeValue(*value, numbers);
      }
    out += '\n';
  }
  return out + std::string(kEnd) + std::to_string(numbers.size()) + "\n";
}

Ref<DocumentObject> DocumentObject::read(std::string_view dump, int serial, std::string& reason) {
  // Every line ends in a newline: a dump cut anywhere lacks its end line.
  // Lines are taken one at a time, so a damaged dump costs no more than its
  // good records.
  std::size_t pos = 0;
  // Gives false when no newline is left, even if some text remains, so a half-written last line is
  // never used.
  const auto nextLine = [&dump, &pos](std::string_view& line) {
    const std::size_t end = dump.find('\n', pos);
    if (end == std::string_view::npos)
      return false;
    line = dump.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line.substr(0, kMagic.size()) != kMagic) {
    reason = "not a document of this host";
    return {};
  }
  const std::string_view typeName = line.substr(kMagic.size());
  const tvapi::DocumentTypeEnum* type = nullptr;
  for (const auto& t : kDocumentTypes)
    if (typeName == t.name)
      type = &t.type;
  if (!type) {
    reason = "unknown document type";
    return {};
  }
  std::vector<PendingRecord> pending;
  for (;;) {
    if (!nextLine(line)) {
      reason = "cut off";
      return {};
    }
    if (line.substr(0, kEnd.size()) == kEnd) {
      // The count must match and nothing may follow: after three records only "END 3" as the very
      // last line is accepted.
      if (line.substr(kEnd.size()) != std::to_string(pending.size()) || pos != dump.size()) {
        reason = "cut off";
        return {};
      }
      break;
    }
    auto record = readRecord(line, pending.size() + 1, reason);
    if (!record) {
      reason = "record " + std::to_string(pending.size() + 1) + ": " + reason;
      return {};
    }
    pending.push_back(std::move(*record));
  }
  const std::size_t count = pending.size();
  Ref<DocumentObject> document(new DocumentObject(*type, serial, false));
  std::vector<Record*> made;
  // Every record is made before any value is set, so references can point forward. Record n is
  // made[n - 1].
  for (const PendingRecord& p : pending)
    made.push_back(p.type->make(*document));
  for (std::size_t i = 0; i < count; ++i) {
    for (PendingValue& v : pending[i].values) {
      if (v.value.index() == std::size_t(Kind::Ref)) {
        const PropertySpec& spec = pending[i].type->properties()[v.index];
        // Refuses numbers past the last record and records of the wrong type, such as a "layer"
        // that names a Point. #0 passes and becomes null.
        if (v.ref > count || (v.ref > 0 && spec.target && std::string_view(made[v.ref - 1]->type().name()) != spec.target)) {
          reason = "record " + std::to_string(i + 1) + ": " + spec.name + " names no fitting record";
          document->clear();
          return {};
        }
        v.value.emplace<4>(v.ref ? made[v.ref - 1] : nullptr);
      } else if (pending[i].type->properties()[v.index].target == kReferenceList) {
        std::vector<double> references;
        // Unlike single references, unfit entries are dropped, not refused: with four records,
        // [2,0,5] keeps only 2, so the list can come back shorter.
        for (double number : std::get<std::vector<double>>(v.value))
          if (number >= 1 && number <= double(count) && number == std::floor(number))
            references.push_back(double(made[std::size_t(number) - 1]->reference()));
        v.value.emplace<5>(std::move(references));
      }
      made[i]->setAt(v.index, std::move(v.value));
    }
    // Done after the record's values are set, so that it ends in the state its line gave.
    if (pending[i].updated)
      made[i]->markUpdated();
  }
  return document;
}

}  // namespace tvhost::model
