// The copies copyFrom makes of dimensions: the common fields, then each
// kind's points. A copy keeps the original's block and style ids; it is in
// no database until it is appended.
#include "Dimensions/Db2LineAngularDimensionImpl.h"
#include "Dimensions/Db3PointAngularDimensionImpl.h"
#include "Dimensions/DbAlignedDimensionImpl.h"
#include "Dimensions/DbArcDimensionImpl.h"
#include "Dimensions/DbDimensionImpl.h"
#include "Dimensions/DbOrdinateDimensionImpl.h"
#include "Dimensions/DbRadialDimensionImpl.h"
#include "Dimensions/DbRadialDimensionLargeImpl.h"

// Copies the fields common to the dimension kinds. The list is written by hand, so a member added
// to QVDbDimensionImpl must be added here as well, or copies will silently keep their own value
// for it.
void QVDbDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  DimStyleRef<QVDbEntityImpl>::deepCopy(source);
  const auto* other = dynamic_cast<const QVDbDimensionImpl*>(source);
  // A source that is no dimension has given its entity part by now and has nothing more to give; a
  // copy onto itself needs no work.
  if (other == nullptr || other == this)
    return;
  m_dimStyle = other->m_dimStyle;
  m_dimBlock = other->m_dimBlock;
  m_defPoint = other->m_defPoint;
  m_blockPosition = other->m_blockPosition;
  m_text = other->m_text;
  m_horizontalRotation = other->m_horizontalRotation;
  m_textRotation = other->m_textRotation;
  m_normal = other->m_normal;
  for (int i = 0; i < 3; ++i)
    m_blockScale[i] = other->m_blockScale[i];
  m_blockRotation = other->m_blockRotation;
  // The stored measurement is taken over as it is, not computed again from the points.
  m_measurement = other->m_measurement;
  m_lineSpacingStyle = other->m_lineSpacingStyle;
  m_lineSpacingFactor = other->m_lineSpacingFactor;
  m_attachPoint = other->m_attachPoint;
  m_oblique = other->m_oblique;
  m_userTextPosition = other->m_userTextPosition;
  m_singleReferenced = other->m_singleReferenced;
  m_dwgFlag6 = other->m_dwgFlag6;
  m_xOrdinate = other->m_xOrdinate;
  m_flipArrow1 = other->m_flipArrow1;
  m_flipArrow2 = other->m_flipArrow2;
  m_textDefinedWidth = other->m_textDefinedWidth;
  m_textDefinedHeight = other->m_textDefinedHeight;
  m_textPosition = other->m_textPosition;
  m_elevation = other->m_elevation;
  m_ndbrBlock = other->m_ndbrBlock;
  m_version = other->m_version;
}

// The pattern of the kinds below: the base copies first from the same source, then the own fields
// follow if the source has them. A source of another dimension kind thus still gives its common
// fields, while the own points here stay as they were.
void QVDbAlignedDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbAlignedDimensionImpl*>(source)) {
    m_xLine1Point = other->m_xLine1Point;
    m_xLine2Point = other->m_xLine2Point;
  }
}

// Runs through the aligned kind, which brings both extension line points. From a source that is
// aligned but not rotated, the points are copied and m_rotation keeps its value.
void QVDbRotatedDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbAlignedDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbRotatedDimensionImpl*>(source))
    m_rotation = other->m_rotation;
}

void QVDb3PointAngularDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDb3PointAngularDimensionImpl*>(source)) {
    m_xLine1Point = other->m_xLine1Point;
    m_xLine2Point = other->m_xLine2Point;
    m_centerPoint = other->m_centerPoint;
  }
}

// Builds on the three-point kind, so a three-point source gives its three points and leaves
// m_arcPoint alone.
void QVDb2LineAngularDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDb3PointAngularDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDb2LineAngularDimensionImpl*>(source))
    m_arcPoint = other->m_arcPoint;
}

// The leader length is a stored field here, unlike in the large radial kind, so it has to be
// copied.
void QVDbRadialDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbRadialDimensionImpl*>(source)) {
    m_chordPoint = other->m_chordPoint;
    m_leaderLength = other->m_leaderLength;
  }
}

void QVDbOrdinateDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbOrdinateDimensionImpl*>(source)) {
    m_definingPoint = other->m_definingPoint;
    m_leaderEndPoint = other->m_leaderEndPoint;
  }
}

// The centre is copied besides the base's m_defPoint because the writers overwrite the definition
// point with m_center. Were it left out, a copy would look right until its first save and then put
// its old centre in the file.
void QVDbRadialDimensionLargeImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbRadialDimensionLargeImpl*>(source)) {
    m_center = other->m_center;
    m_chordPoint = other->m_chordPoint;
    m_overrideCenter = other->m_overrideCenter;
    m_jogPoint = other->m_jogPoint;
  }
}

// Flags and the values that go with them are copied together, so that m_isPartial and m_hasLeader
// describe the copy's own parameters and leader points.
void QVDbArcDimensionImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbDimensionImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbArcDimensionImpl*>(source)) {
    m_xLine1Point = other->m_xLine1Point;
    m_xLine2Point = other->m_xLine2Point;
    m_centerPoint = other->m_centerPoint;
    m_isPartial = other->m_isPartial;
    m_arcStartParam = other->m_arcStartParam;
    m_arcEndParam = other->m_arcEndParam;
    m_hasLeader = other->m_hasLeader;
    m_leader1Point = other->m_leader1Point;
    m_leader2Point = other->m_leader2Point;
    m_arcPoint = other->m_arcPoint;
  }
}
