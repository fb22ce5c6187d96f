/*
 * Derives 32-bit keys from the pairs of references that produce curves, and finds, numbers and
 * records curves by them. A key hashes the names and paths of both references; CutNames then tells
 * curves with the same key apart through cutIndex, and equality compares both numbers. An entry
 * holds a counted reference to its curve. On tape it is the curve object followed by key and
 * cutIndex, while secondKey is not recorded. The key set and the curve ordering at the end work
 * without the array.
 */
#include "NamedCurves.h"

#include "LegacyStream.h"

#include <tarven3d/core/RefByName.h>

#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Words are split low byte first, so a key does not depend on the machine's byte order: 0x01020304
// is hashed as 04 03 02 01.
uint32_t hashWords(const std::vector<uint32_t>& words) {
  std::vector<unsigned char> bytes;
  bytes.reserve(words.size() * 4);
  for (uint32_t word : words)
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<unsigned char>(word >> shift));
  return legacy::HashNameBytes(bytes.data(), bytes.size(), legacy::kNameHashSeed);
}

// The hash is kept in the name itself, even through a const reference, so later calls skip the
// work. kNoHash stands for not yet computed.
uint32_t nameHash(const GkName& name) {
  if (name.CachedHash() == GkName::kNoHash)
    name.SetHash(hashWords(name.Ids()));
  return name.CachedHash();
}

uint32_t pair(uint32_t a, uint32_t b) { return hashWords({a, b}); }

}  // namespace

// Both references need an object and a holder, otherwise all three fields stay kNone. The order of
// the references counts, since pair(a, b) and pair(b, a) hash different bytes. secondKey covers
// the second reference alone, which lets FindPair match curves whose first reference differs.
BaseNamedDeprecated::BaseNamedDeprecated(const RefByName& first, const RefByName& second) {
  const CompTrObject<IfSomething> a = first.GetWrapper();
  const CompTrObject<IfSomething> b = second.GetWrapper();
  if (!a.object || !a.holding || !b.object || !b.holding)
    return;
  const uint32_t nameFirst = nameHash(first.GetId());
  const uint32_t nameSecond = nameHash(second.GetId());
  const uint32_t pathFirst = hashWords(GkPath(first.Path()).Ids());
  const uint32_t pathSecond = hashWords(GkPath(second.Path()).Ids());
  secondKey = pair(nameSecond, pathSecond);
  key = pair(pair(nameFirst, nameSecond), pair(pathFirst, pathSecond));
}

// On a 16-bit tape the fields keep their present values. Elsewhere a failed read leaves 0 in the
// field, not kNone.
void BaseNamedDeprecated::Read(reader& in) {
  for (uint32_t* field : {&key, &cutIndex}) {
    if (IsVersion16bit(in.MathVersion())) {
      in.setState(io::fieldbit);
      continue;
    }
    uint32_t value = 0;
    legacy::ReadRaw32(in, value);
    *field = value;
  }
}

void BaseNamedDeprecated::Write(writer& out) const {
  for (uint32_t field : {key, cutIndex}) {
    if (IsVersion16bit(out.MathVersion())) {
      out.setState(io::fieldbit);
      continue;
    }
    legacy::WriteRaw32(out, field);
  }
}

reader& operator>>(reader& in, BaseNamedDeprecated& name) {
  name.Read(in);
  return in;
}

writer& operator<<(writer& out, const BaseNamedDeprecated& name) {
  name.Write(out);
  return out;
}

Curve3DNamedDeprecated::Curve3DNamedDeprecated(GkCurve3D& c, const RefByName& first, const RefByName& second)
    : BaseNamedDeprecated(first, second), curve(&c) {
  curve->AddRef();
}

// The copy takes a reference of its own, because each of the two destructors releases the curve.
Curve3DNamedDeprecated::Curve3DNamedDeprecated(const Curve3DNamedDeprecated& other)
    : BaseNamedDeprecated(other), curve(other.curve) {
  if (curve)
    curve->AddRef();
}

Curve3DNamedDeprecated::~Curve3DNamedDeprecated() { legacy::ReleaseItem(curve); }

// An object of another class is deleted, as nothing would hold it after the cast. The key is read
// even when no curve came, because its bytes follow in the record either way.
void Curve3DNamedDeprecated::Read(reader& in) {
  legacy::ReleaseItem(curve);
  TapeBase* read = in.readOwnedObject();
  auto* kernelCurve = dynamic_cast<GkCurve3D*>(read);
  if (read && !kernelCurve)
    delete read;
  BaseNamedDeprecated::Read(in);
  curve = kernelCurve;
  if (curve)
    curve->AddRef();
}

void Curve3DNamedDeprecated::Write(writer& out) const {
  out.writeObjectPointer(curve);
  BaseNamedDeprecated::Write(out);
}

// Matches by geometry and not by pointer, so a curve that was built anew can still find its entry.
// The first match wins.
Curve3DNamedDeprecated* CurveArrayDeprecated::Find(const GkCurve3D& c) const {
  for (Curve3DNamedDeprecated* entry : *this)
    if (entry && entry->curve && IsSameCurve(*entry->curve, c, kSameCurveEps))
      return entry;
  return nullptr;
}

Curve3DNamedDeprecated* CurveArrayDeprecated::Find(const BaseNamedDeprecated& name) const {
  for (Curve3DNamedDeprecated* entry : *this)
    if (entry && *entry == name)
      return entry;
  return nullptr;
}

// Ignores cutIndex, so all entries sharing the key are found. They are added to whatever out
// already holds.
void CurveArrayDeprecated::Find(RPArray<Curve3DNamedDeprecated>& out, uint32_t key) const {
  for (Curve3DNamedDeprecated* entry : *this)
    if (entry && entry->key == key)
      out.Add(entry);
}

Curve3DNamedDeprecated* CurveArrayDeprecated::FindPair(const Curve3DNamedDeprecated& named) const {
  for (Curve3DNamedDeprecated* entry : *this)
    if (entry && entry->secondKey == named.secondKey && entry->cutIndex == named.cutIndex)
      return entry;
  return nullptr;
}

void CurveArrayDeprecated::Delete(const GkCurve3D& c) {
  Curve3DNamedDeprecated* entry = Find(c);
  if (!entry)
    return;
  // Detached first, so that the array does not keep a pointer to the deleted entry.
  delete DetachAt(std::size_t(IndexOf(entry)));
}

void CurveArrayDeprecated::Synhronize(const IFC_Array<GkCurve3D>& curves) {
  std::vector<Curve3DNamedDeprecated*> kept;
  for (GkCurve3D* c : curves)
    if (c)
      if (const Curve3DNamedDeprecated* match = Find(*c))
        kept.push_back(new Curve3DNamedDeprecated(*match));
  // The copies had to be made before this point, while the matched entries were still there. A
  // curve without a match gets no entry, and two curves matching one entry get a copy each.
  Clear();
  for (Curve3DNamedDeprecated* entry : kept)
    Add(entry);
}

// With keys 7, 9, 7, 7 the first 7 and the 9 keep their cutIndex, and the other two get 1 and 2.
// The ordinals follow the array's order, so reordering the entries beforehand gives other names.
void CurveArrayDeprecated::CutNames() {
  std::set<uint32_t> handled;
  for (Curve3DNamedDeprecated* entry : *this) {
    if (!entry || !handled.insert(entry->key).second)
      continue;
    uint32_t ordinal = 0;
    for (Curve3DNamedDeprecated* other : *this)
      if (other && other->key == entry->key) {
        if (ordinal > 0)
          other->cutIndex = ordinal;
        ++ordinal;
      }
  }
}

void CurveArrayDeprecated::Read(reader& in) {
  const uint64_t count = legacy::ReadTapeCount(in);
  // A damaged count cannot make more entries than the tape backs: each
  // takes at least a byte, and reading stops when the tape fails.
  for (uint64_t i = 0; i < count && in.good() && !in.eof(); ++i) {
    auto* entry = new Curve3DNamedDeprecated;
    entry->Read(in);
    Add(entry);
  }
}

void CurveArrayDeprecated::Write(writer& out) const {
  legacy::WriteTapeCount(out, Count());
  for (const Curve3DNamedDeprecated* entry : *this)
    if (entry)
      entry->Write(out);
}

namespace legacy {

uint32_t NamePair(uint32_t a, uint32_t b) { return pair(a, b); }

void ReadNameKeySet(reader& in, SSArray<BaseNamedDeprecated>& keys) {
  keys.Clear();
  if (!in.good())
    return;
  const uint64_t count = ReadTapeCount(in);
  if (count == 0 || !in.good())
    return;
  // Storage only as far as the bytes left can back (eight a key).
  if (double(count) * double(sizeof(BaseNamedDeprecated)) >= 9.223372036854776e18 || count > in.left() / 8) {
    // Unlike ReadUIntArray, a count the tape cannot back gives an empty set and not a partial one.
    keys.Flush();
    in.setState(io::fieldbit);
    return;
  }
  // Keys go straight into the underlying vector in tape order. FindIndex relies on ascending order
  // in larger sets, so the record must already be sorted.
  std::vector<BaseNamedDeprecated>& items = keys.vector();
  items.reserve(std::size_t(count));
  for (uint64_t i = 0; i < count; ++i) {
    if (!in.good())
      break;
    BaseNamedDeprecated key;
    key.Read(in);
    items.push_back(key);
    if (in.eof())
      break;
  }
}

void WriteNameKeySet(writer& out, const SSArray<BaseNamedDeprecated>& keys) {
  WriteTapeCount(out, keys.Count());
  for (const BaseNamedDeprecated& key : keys)
    key.Write(out);
}

std::ptrdiff_t FindIndex(const SSArray<BaseNamedDeprecated>& keys, const BaseNamedDeprecated& key) {
  const std::size_t count = keys.Count();
  if (count <= 11) {
    for (std::size_t i = 0; i < count; ++i)
      if (keys[i] == key)
        return std::ptrdiff_t(i);
    return -1;
  }
  // Each round tests the middle and also the end that stays, so both ends are covered although the
  // loop stops once they are neighbours. With 12 keys and a match at index 11, mid is 5, keys[5]
  // is less, and the test of keys[hi] finds it.
  std::size_t lo = 0;
  std::size_t hi = count - 1;
  while (lo + 1 < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (keys[mid] < key) {
      if (keys[hi] == key)
        return std::ptrdiff_t(hi);
      lo = mid;
    } else if (key < keys[mid]) {
      if (keys[lo] == key)
        return std::ptrdiff_t(lo);
      hi = mid;
    } else {
      return std::ptrdiff_t(mid);
    }
  }
  return -1;
}

namespace {

// The first coordinate that differs by more than the tolerance e decides. For x values 0, 0.6e and
// 1.2e, with y and z equal, the neighbours compare equal, yet the first is less than the third.
int comparePoints(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  const double e = Math::region;
  for (const auto& [p, q] : {std::make_pair(a.x, b.x), std::make_pair(a.y, b.y), std::make_pair(a.z, b.z)}) {
    if (p - q > e)
      return 1;
    if (q - p > e)
      return -1;
  }
  return 0;
}

}  // namespace

// The middle is that of the parameter range. Comparing it first separates curves that share both
// ends, such as the two halves of a circle.
int CompareLegacyCurves(const GkCurve3D& a, const GkCurve3D& b) {
  const double ma = (a.GetTMin() + a.GetTMax()) * 0.5;
  const double mb = (b.GetTMin() + b.GetTMax()) * 0.5;
  if (int c = comparePoints(a.PointOn(ma), b.PointOn(mb)))
    return c;
  if (int c = comparePoints(a.StartPoint(), b.StartPoint()))
    return c;
  return comparePoints(a.EndPoint(), b.EndPoint());
}

// Entries are dereferenced untested, so the array must hold no null. Only a strictly greater
// neighbour is swapped, which keeps equal curves in their order.
void SortLegacyCurves(RPArray<GkCurve3D>& curves) {
  for (std::size_t i = 1; i < curves.Count(); ++i)
    for (std::size_t j = i; j > 0 && CompareLegacyCurves(*curves[j - 1], *curves[j]) > 0; --j)
      std::swap(curves[j - 1], curves[j]);
}

}  // namespace legacy
