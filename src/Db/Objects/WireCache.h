// The wire-frame curves that the ACIS-based entities keep beside their body:
// QVWire, one wire with its colour, marker, points and optional placement;
// QVTransformStore, a transform accumulated since the wires were read; and
// QVWiresCache, the wires of one body with their isoline count. The wires'
// geometry builders and most comparisons are not implemented.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>
#include <memory>

class QVWire {
 public:
  // The colour word of a wire.
  class Color : public QVCmEntityColor {
   public:
    Color() : QVCmEntityColor(QVCmEntityColor::kNone) {}
    explicit Color(const QVCmEntityColor& color) : QVCmEntityColor(color) {}
  };

  // A wire's placement: its axes, translation and scale, and what they do.
  class Transform {
   public:
    Transform() = default;

    // Not implemented.
    Transform& operator=(const QVGeMatrix3d& matrix);
    operator QVGeMatrix3d() const;
    bool operator!=(const Transform& other) const;

    QVGeVector3d xAxis;
    QVGeVector3d yAxis;
    QVGeVector3d zAxis;
    QVGeVector3d translation;
    double scale = 1.0;
    bool hasRotation = false;
    bool hasReflection = false;
    bool hasShear = false;
  };

  QVWire() = default;

  // Not implemented.
  bool operator!=(const QVWire& other) const;
  void circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal);
  void circle(const QVGePoint3d& first, const QVGePoint3d& second, const QVGePoint3d& third);
  void circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                   const QVGeVector3d& reference, double angle);
  void circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end);
  void polyline(unsigned count, const QVGePoint3d* points);
  void nurbs();

  std::uint8_t type = 0;
  Color color;
  std::int64_t selectionMarker = -1;
  std::int32_t acisIndex = -1;
  QVArray<QVGePoint3d> points;
  // Shared between copies of the wire.
  std::shared_ptr<Transform> transform;
};

// Not implemented.
QVWire::Transform addTransform(const QVGeMatrix3d& matrix);

class QVTransformStore {
 public:
  QVTransformStore() = default;

  // The stored matrix becomes `matrix` times itself.
  void transformBy(const QVGeMatrix3d& matrix);
  void clearTransform();
  const QVGeMatrix3d& transform() const { return m_transform; }

  // Not implemented.
  QVGeMatrix3d getTransform() const;
  void setTransform(const QVGeMatrix3d& matrix);
  bool isTransformIdentity() const;

 private:
  QVGeMatrix3d m_transform;
};

class QVWiresCache : public QVTransformStore {
 public:
  QVWiresCache() = default;

  // The count becomes `isolines`; every wire goes; the transform becomes the
  // identity.
  void clearCache(long isolines);
  // The same with the count unknown (-1).
  void invalidateCache();
  bool empty() const { return m_wires.empty(); }
  unsigned size() const { return m_wires.size(); }
  const QVWire* begin() const { return m_wires.begin(); }
  const QVWire* end() const { return m_wires.end(); }
  std::int64_t isolines() const { return m_isolines; }
  QVArray<QVWire>& wires() { return m_wires; }
  const QVArray<QVWire>& wires() const { return m_wires; }

  // Not implemented.
  void setColor(const QVCmEntityColor& color);
  bool isUninit() const;

 private:
  std::int64_t m_isolines = -1;
  QVArray<QVWire> m_wires;
  bool m_flag = false;
};
