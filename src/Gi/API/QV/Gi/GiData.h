// Per-edge, per-face and per-vertex attributes of a shell or mesh, as optional
// parallel arrays, and the iterator over a shell's face list.
//
// The data objects do not know how many items they hold: whoever copies or
// dumps one gives the count. They own what they are handed (array new; the
// destructor and the next setter free it). A caller that keeps owning its
// buffers, such as a view into a proxy-graphics stream, either calls clear()
// before the object goes or, safer, marks the arrays lent with setArraysLent:
// lent arrays are never freed, also when an exception leaves before clear().
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/Gi.h>

#include <cstdint>

class IQVXmlDBFiler;

// Which arrays a data object may not free; one bit per array.
class QVGiLentArrays {
 public:
  // Arrays set from now on are lent (true) or handed over (false).
  void setArraysLent(bool lent) { m_lending = lent; }
  bool arraysLent() const { return m_lending; }

 protected:
  // Frees the old array unless it was lent, then remembers how the new one came.
  template <class T>
  void replace(const T*& slot, const T* array, unsigned bit) {
    if (slot && slot != array && !(m_lent & bit))
      delete[] slot;
    slot = array;
    if (m_lending)
      m_lent |= bit;
    else
      m_lent &= ~bit;
  }
  template <class T>
  void release(const T*& slot, unsigned bit) {
    if (slot && !(m_lent & bit))
      delete[] slot;
    slot = nullptr;
  }
  void forgetAll() { m_lent = 0; }

 private:
  unsigned m_lent = 0;
  bool m_lending = false;
};

class QVGiEdgeData : public QVGiLentArrays {
 public:
  QVGiEdgeData() = default;
  // Fresh arrays of count items for each array the source holds.
  QVGiEdgeData(const QVGiEdgeData& source, unsigned long count);
  QVGiEdgeData(const QVGiEdgeData&) = delete;
  QVGiEdgeData& operator=(const QVGiEdgeData&) = delete;
  ~QVGiEdgeData();

  void setColors(const unsigned short* colors);
  void setTrueColors(const QVCmEntityColor* colors);
  void setLayers(QVDbObjectId* layers);
  void setLinetypes(QVDbObjectId* linetypes);
  void setSelectionMarkers(const long* markers);
  void setVisibility(const unsigned char* visibility);

  const unsigned short* colors() const { return m_colors; }
  const QVCmEntityColor* trueColors() const { return m_trueColors; }
  QVDbObjectId* layerIds() const { return const_cast<QVDbObjectId*>(m_layers); }
  QVDbObjectId* linetypeIds() const { return const_cast<QVDbObjectId*>(m_linetypes); }
  const long* selectionMarkers() const { return m_markers; }
  const unsigned char* visibility() const { return m_visibility; }

  // Forgets every array without freeing anything.
  void clear();
  void WriteXmlDump(IQVXmlDBFiler& filer, unsigned long count);

 private:
  void releaseAll();

  const unsigned short* m_colors = nullptr;
  const QVCmEntityColor* m_trueColors = nullptr;
  const QVDbObjectId* m_layers = nullptr;
  const QVDbObjectId* m_linetypes = nullptr;
  const long* m_markers = nullptr;
  const unsigned char* m_visibility = nullptr;
};

class QVGiFaceData : public QVGiLentArrays {
 public:
  QVGiFaceData() = default;
  QVGiFaceData(const QVGiFaceData& source, unsigned long count);
  QVGiFaceData(const QVGiFaceData&) = delete;
  QVGiFaceData& operator=(const QVGiFaceData&) = delete;
  ~QVGiFaceData();

  void setColors(const unsigned short* colors);
  void setTrueColors(const QVCmEntityColor* colors);
  void setLayers(QVDbObjectId* layers);
  void setSelectionMarkers(const long* markers);
  void setVisibility(const unsigned char* visibility);
  void setNormals(const QVGeVector3d* normals);
  void setMaterials(QVDbObjectId* materials);
  // From an array new of QVCmTransparency.
  void setTransparency(const QVCmTransparency* transparency);
  void setFillOrigins(const QVGePoint2d* origins);
  void setFillDirections(const QVGeVector2d* directions);

  const unsigned short* colors() const { return m_colors; }
  const QVCmEntityColor* trueColors() const { return m_trueColors; }
  QVDbObjectId* layerIds() const { return const_cast<QVDbObjectId*>(m_layers); }
  const long* selectionMarkers() const { return m_markers; }
  const unsigned char* visibility() const { return m_visibility; }
  const QVGeVector3d* normals() const { return m_normals; }
  QVDbObjectId* materials() const { return const_cast<QVDbObjectId*>(m_materials); }
  const QVCmTransparency* transparency() const { return m_transparency; }
  const QVGePoint2d* fillOrigins() const { return m_fillOrigins; }
  const QVGeVector2d* fillDirections() const { return m_fillDirections; }

  void clear();
  void WriteXmlDump(IQVXmlDBFiler& filer, unsigned long count);

 private:
  void releaseAll();

  const unsigned short* m_colors = nullptr;
  const QVCmEntityColor* m_trueColors = nullptr;
  const QVDbObjectId* m_layers = nullptr;
  const long* m_markers = nullptr;
  const unsigned char* m_visibility = nullptr;
  const QVGeVector3d* m_normals = nullptr;
  const QVDbObjectId* m_materials = nullptr;
  const QVCmTransparency* m_transparency = nullptr;
  const QVGePoint2d* m_fillOrigins = nullptr;
  const QVGeVector2d* m_fillDirections = nullptr;
};

class QVGiVertexData : public QVGiLentArrays {
 public:
  // One set of mapping coordinates: every channel reads and writes it.
  enum MapChannel : int { kAllChannels = 0 };

  QVGiVertexData() = default;
  // Takes the orientation flag too.
  QVGiVertexData(const QVGiVertexData& source, unsigned long count);
  QVGiVertexData(const QVGiVertexData&) = delete;
  QVGiVertexData& operator=(const QVGiVertexData&) = delete;
  ~QVGiVertexData();

  void setNormals(const QVGeVector3d* normals);
  void setTrueColors(const QVCmEntityColor* colors);
  void setMappingCoords(MapChannel channel, const QVGePoint3d* coords);
  void setOrientationFlag(QVGiOrientationType flag) { m_orientation = flag; }

  const QVGeVector3d* normals() const { return m_normals; }
  QVGiOrientationType orientationFlag() const { return m_orientation; }
  const QVCmEntityColor* trueColors() const { return m_trueColors; }
  const QVGePoint3d* mappingCoords(MapChannel channel) const;

  // Forgets the arrays; the orientation flag stays.
  void clear();
  void WriteXmlDump(IQVXmlDBFiler& filer, unsigned long count);

 private:
  void releaseAll();

  const QVGeVector3d* m_normals = nullptr;
  QVGiOrientationType m_orientation = kQVGiNoOrientation;
  const QVCmEntityColor* m_trueColors = nullptr;
  const QVGePoint3d* m_mappingCoords = nullptr;
};

// Walks the vertex indices of a shell's face list and yields the vertices.
class QVGiShellFaceIterator {
 public:
  QVGiShellFaceIterator() = default;
  QVGiShellFaceIterator(const QVGePoint3d* vertices, const std::int32_t* faceListPos)
      : m_vertices(vertices), m_pos(faceListPos) {}
  void set(const QVGePoint3d* vertices, const std::int32_t* faceListPos) {
    m_vertices = vertices;
    m_pos = faceListPos;
  }

  const std::int32_t* faceListPos() const { return m_pos; }

  const QVGePoint3d& operator*() const { return m_vertices[*m_pos]; }
  const QVGePoint3d* operator->() const { return m_vertices + *m_pos; }
  operator const QVGePoint3d*() const { return m_vertices + *m_pos; }

  QVGiShellFaceIterator& operator++() {
    ++m_pos;
    return *this;
  }
  QVGiShellFaceIterator operator++(int) {
    QVGiShellFaceIterator old(*this);
    ++m_pos;
    return old;
  }
  QVGiShellFaceIterator& operator--() {
    --m_pos;
    return *this;
  }
  QVGiShellFaceIterator operator--(int) {
    QVGiShellFaceIterator old(*this);
    --m_pos;
    return old;
  }
  QVGiShellFaceIterator& operator+=(int n) {
    m_pos += n;
    return *this;
  }
  QVGiShellFaceIterator& operator-=(int n) {
    m_pos -= n;
    return *this;
  }
  QVGiShellFaceIterator operator+(int n) const { return QVGiShellFaceIterator(m_vertices, m_pos + n); }
  QVGiShellFaceIterator operator-(int n) const { return QVGiShellFaceIterator(m_vertices, m_pos - n); }

  bool operator<(const QVGiShellFaceIterator& other) const { return m_pos < other.m_pos; }
  bool operator<(const std::int32_t* pos) const { return m_pos < pos; }

 private:
  const QVGePoint3d* m_vertices = nullptr;
  const std::int32_t* m_pos = nullptr;
};
