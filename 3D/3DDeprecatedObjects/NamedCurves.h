// Legacy name keys: 32-bit hashes of the two references that produced a
// curve, by which the crossing objects recognise their curves after every
// rebuild; named curves, their owning array, and the sorted set of the keys
// of removed curves.
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/References.h>

#include <gmk/GkArrays.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkRefArrays.h>
#include <gmk/Tape.h>

#include <cstddef>
#include <cstdint>

class RefByName;

class LEGACY3D_API BaseNamedDeprecated {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;

  BaseNamedDeprecated() = default;
  BaseNamedDeprecated(const RefByName& first, const RefByName& second);
  BaseNamedDeprecated(const BaseNamedDeprecated&) = default;
  BaseNamedDeprecated& operator=(const BaseNamedDeprecated&) = default;
  virtual ~BaseNamedDeprecated() = default;

  bool operator==(const BaseNamedDeprecated& other) const { return key == other.key && cutIndex == other.cutIndex; }
  bool operator!=(const BaseNamedDeprecated& other) const { return !(*this == other); }
  bool operator<(const BaseNamedDeprecated& other) const {
    return key != other.key ? key < other.key : cutIndex < other.cutIndex;
  }

  void Read(reader& in);
  void Write(writer& out) const;

  uint32_t key = kNone;
  uint32_t cutIndex = kNone;
  uint32_t secondKey = kNone;
};

LEGACY3D_API reader& operator>>(reader& in, BaseNamedDeprecated& name);
LEGACY3D_API writer& operator<<(writer& out, const BaseNamedDeprecated& name);

class LEGACY3D_API Curve3DNamedDeprecated : public BaseNamedDeprecated {
 public:
  Curve3DNamedDeprecated() = default;
  // Holds one reference of the curve.
  Curve3DNamedDeprecated(GkCurve3D& curve, const RefByName& first, const RefByName& second);
  Curve3DNamedDeprecated(const Curve3DNamedDeprecated& other);
  Curve3DNamedDeprecated& operator=(const Curve3DNamedDeprecated&) = delete;
  ~Curve3DNamedDeprecated() override;

  GkCurve3D* GetCurve() const { return curve; }
  void Read(reader& in);
  void Write(writer& out) const;

  GkCurve3D* curve = nullptr;
};

class LEGACY3D_API CurveArrayDeprecated : public PArray<Curve3DNamedDeprecated> {
 public:
  // The kernel's sameness tolerance for curves.
  static constexpr double kSameCurveEps = 1e-7;

  Curve3DNamedDeprecated* Find(const GkCurve3D& curve) const;
  Curve3DNamedDeprecated* Find(const BaseNamedDeprecated& name) const;
  void Find(RPArray<Curve3DNamedDeprecated>& out, uint32_t key) const;
  Curve3DNamedDeprecated* FindPair(const Curve3DNamedDeprecated& named) const;
  void Delete(const GkCurve3D& curve);
  // Keeps the entries that match the curves, in the curves' order.
  void Synhronize(const IFC_Array<GkCurve3D>& curves);
  // Curves that share a key get the ordinals 1, 2, ... after the first.
  void CutNames();
  void Read(reader& in);
  void Write(writer& out) const;
};

namespace legacy {

// The name-key hash of two 32-bit values.
LEGACY3D_API uint32_t NamePair(uint32_t a, uint32_t b);

// The set of removed keys: its record is a legacy count, then the keys.
LEGACY3D_API void ReadNameKeySet(reader& in, SSArray<BaseNamedDeprecated>& keys);
LEGACY3D_API void WriteNameKeySet(writer& out, const SSArray<BaseNamedDeprecated>& keys);
// The index of the key in the set, or -1; sets of 12 keys or more are searched by halves.
LEGACY3D_API std::ptrdiff_t FindIndex(const SSArray<BaseNamedDeprecated>& keys, const BaseNamedDeprecated& key);

// The legacy curve order: the middle points, then the start points, then the
// end points, coordinate by coordinate within Math::region. It is no strict
// weak order, so curves are sorted by a stable insertion sort.
LEGACY3D_API int CompareLegacyCurves(const GkCurve3D& a, const GkCurve3D& b);
LEGACY3D_API void SortLegacyCurves(RPArray<GkCurve3D>& curves);

}  // namespace legacy
