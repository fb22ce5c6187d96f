// How the kernel's own classes join the stream registry, and the record
// forms of the values they hold.
#pragma once

#include <gmk/GkPlacement.h>
#include <gmk/Tape.h>

#include <typeinfo>

namespace gmk::detail {

// T needs a constructor taking TapeInit. The new object comes back as a raw pointer that the
// receiver has to own.
template <class T>
TapeBase* buildObject() {
  return new T(TapeInit{});
}

// The result is the address of the T itself, which under multiple inheritance can differ from that
// of its TapeBase, so the void pointer may only be cast back to T*. An object that is not a T
// gives null.
template <class T>
void* castObject(const TapeBase* object) {
  return const_cast<T*>(dynamic_cast<const T*>(object));
}

// A class of the kernel, registered under its pure name and the empty identifier.
template <class T>
struct KernelClass {
  TapeClass registration{typeid(T).name(), GkUuid(), &buildObject<T>, &castObject<T>, &T::Read, &T::Write};
};

inline void writePoint(writer& out, const GkCartPoint& p) {
  out.writeDouble(p.x);
  out.writeDouble(p.y);
}
inline GkCartPoint readPoint(reader& in) {
  // A separate statement for x keeps the reads in the order writePoint wrote them.
  const double x = in.readDouble();
  return {x, in.readDouble()};
}
inline void writeVector(writer& out, const GkVector& v) { writePoint(out, GkCartPoint(v.x, v.y)); }
inline GkVector readVector(reader& in) {
  const GkCartPoint p = readPoint(in);
  return {p.x, p.y};
}
inline void writePoint(writer& out, const GkCartPoint3D& p) {
  out.writeDouble(p.x);
  out.writeDouble(p.y);
  out.writeDouble(p.z);
}
inline GkCartPoint3D readPoint3D(reader& in) {
  const double x = in.readDouble();
  const double y = in.readDouble();
  return {x, y, in.readDouble()};
}
inline void writeVector(writer& out, const GkVector3D& v) { writePoint(out, GkCartPoint3D(v.x, v.y, v.z)); }
inline GkVector3D readVector3D(reader& in) {
  const GkCartPoint3D p = readPoint3D(in);
  return {p.x, p.y, p.z};
}

inline void writePlacement(writer& out, const GkPlacement& p) {
  writePoint(out, p.GetOrigin());
  writeVector(out, p.GetAxisX());
  writeVector(out, p.GetAxisY());
}
inline GkPlacement readPlacement(reader& in) {
  // Read into locals because the evaluation order of constructor arguments is unspecified. The
  // constructor makes the axes orthonormal again, with y kept on its side of x.
  const GkCartPoint origin = readPoint(in);
  const GkVector x = readVector(in);
  const GkVector y = readVector(in);
  return GkPlacement(origin, x, y);
}
// Nine doubles: origin, x axis, y axis. The z axis is not stored; readPlacement3D derives it as x
// × y.
inline void writePlacement(writer& out, const GkPlacement3D& p) {
  writePoint(out, p.GetOrigin());
  writeVector(out, p.GetAxisX());
  writeVector(out, p.GetAxisY());
}
inline GkPlacement3D readPlacement3D(reader& in) {
  const GkCartPoint3D origin = readPoint3D(in);
  const GkVector3D x = readVector3D(in);
  const GkVector3D y = readVector3D(in);
  return GkPlacement3D(origin, x, y);
}

// Points of a record: the count, then each point.
template <class Points>
void writePoints(writer& out, const Points& points) {
  // The count goes first so that a reader knows how many points follow.
  out.writeCount(points.Count());
  for (const auto& p : points)
    writePoint(out, p);
}

}  // namespace gmk::detail
