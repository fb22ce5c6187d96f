// The processors of the nine dimension kinds. One template reads the
// elements every dimension shares until "UcsXAngle" closes them; each kind
// then reads its own points. Values go straight into the implementation:
// nothing is measured, placed or regenerated, and no per-scale data is
// consulted while the elements are read.
#include "Dimensions/Db2LineAngularDimensionImpl.h"
#include "Dimensions/Db3PointAngularDimensionImpl.h"
#include "Dimensions/DbAlignedDimensionImpl.h"
#include "Dimensions/DbArcDimensionImpl.h"
#include "Dimensions/DbDiametricDimensionImpl.h"
#include "Dimensions/DbOrdinateDimensionImpl.h"
#include "Dimensions/DbRadialDimensionImpl.h"
#include "Dimensions/DbRadialDimensionLargeImpl.h"
#include "XmlLoader/XmlAnnotationData.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbArcDimension.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRadialDimensionLarge.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Ge/GeMatrix3d.h>

namespace XmlProcessor {

// The stored fields of the dimension implementations, which the classes
// keep to themselves; one overload of `kind` per class, so that a kind never
// reads the elements of the class it derives from by mistake.
struct DimensionFields {
  // The elements every dimension shares; true once "UcsXAngle" ends them.
  static bool common(XmlfileSAXHandler* handler, QVDbDimensionImpl& d, const char* name, int n, const char** a) {
    // Takes one child element per call and matches it by name. A member changes when its element
    // turns up, so what the document leaves out keeps the value the implementation already had.
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Version")) {
      // The version passes through unsigned char on the way in and signed char on the way back, so
      // a version of -1 is handed over as 255 and a 255 read returns as -1.
      d.m_version = static_cast<signed char>(readOver(handler, static_cast<unsigned char>(d.m_version), n, a));
    } else if (is(name, "Normal")) {
      filer.ReadVector3d(d.m_normal, n, a);
    } else if (is(name, "DimLineDefPoint")) {
      filer.ReadPoint3d(d.m_defPoint, n, a);
    } else if (is(name, "OcsDimTextMidPt")) {
      // One element feeds two members. The point starts from their present values, so a coordinate
      // the element lacks keeps its old value; reading (3, 4, 5) leaves the position at (3, 4) and
      // the elevation at 5.
      QVGePoint3d point(d.m_textPosition.x, d.m_textPosition.y, d.m_elevation);
      filer.ReadPoint3d(point, n, a);
      d.m_textPosition = QVGePoint2d(point.x, point.y);
      d.m_elevation = point.z;
    } else if (is(name, "SingleReferencedBlock")) {
      filer.ReadBool(d.m_singleReferenced, n, a);
    } else if (is(name, "XOrd")) {
      filer.ReadBool(d.m_xOrdinate, n, a);
    } else if (is(name, "UserDefinedTextPosition")) {
      filer.ReadBool(d.m_userTextPosition, n, a);
    } else if (is(name, "DimText")) {
      filer.ReadString(d.m_text, n, a);
    } else if (is(name, "AttachPoint")) {
      filer.ReadInt32(d.m_attachPoint, n, a);
    } else if (is(name, "LinespacingStyle")) {
      filer.ReadInt32(d.m_lineSpacingStyle, n, a);
    } else if (is(name, "LinespacingFactor")) {
      filer.ReadDouble(d.m_lineSpacingFactor, n, a);
    } else if (is(name, "Measurement")) {
      filer.ReadDouble(d.m_measurement, n, a);
    } else if (is(name, "FlipArrow1")) {
      filer.ReadBool(d.m_flipArrow1, n, a);
    } else if (is(name, "FlipArrow2")) {
      filer.ReadBool(d.m_flipArrow2, n, a);
    } else if (is(name, "DimCloneInsPt")) {
      filer.ReadPoint2d(d.m_blockPosition, n, a);
    } else if (is(name, "DimStyleId")) {
      // The style and the block below are assigned whatever handleId returns, unlike the
      // references among the header variables, which a null handle leaves as they are.
      d.m_dimStyle = QVDbHardPointerId(handleId(handler, n, a));
    } else if (is(name, "BlockRecordId")) {
      d.m_dimBlock = QVDbHardPointerId(handleId(handler, n, a));
    } else if (is(name, "OverallRotation")) {
      filer.ReadDouble(d.m_blockRotation, n, a);
    } else if (is(name, "UcsXAngle")) {
      filer.ReadDouble(d.m_horizontalRotation, n, a);
      return true;
    }
    // An element read above and a name unknown here both give false. The result says whether the
    // shared part has ended, not whether the element was taken.
    return false;
  }

  // What the writer puts after "UcsXAngle" and every kind keeps: the
  // oblique angle and the text rotation.
  static bool late(XmlfileSAXHandler* handler, QVDbDimensionImpl& d, const char* name, int n, const char** a) {
    // Tried for elements before "UcsXAngle" as well, since onStart does not ask whether the shared
    // part has ended.
    if (is(name, "Oblique"))
      handler->filer->ReadDouble(d.m_oblique, n, a);
    else if (is(name, "TextRot"))
      handler->filer->ReadDouble(d.m_textRotation, n, a);
    else
      return false;
    // Here true does mean that the element was taken, and it keeps onStart from offering it to the
    // kind.
    return true;
  }

  // "DimLineDefPt" writes the same member as the shared "DimLineDefPoint", so whichever comes
  // later in the document stands. "DefPointCenter" fills the chord point.
  static void kind(XmlfileSAXHandler* handler, QVDbRadialDimensionImpl& d, const char* name, int n,
                   const char** a) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DimLineDefPt"))
      filer.ReadPoint3d(d.m_defPoint, n, a);
    else if (is(name, "DefPointCenter"))
      filer.ReadPoint3d(d.m_chordPoint, n, a);
    else if (is(name, "LeaderLen"))
      filer.ReadDouble(d.m_leaderLength, n, a);
  }

  // The chord point has an element of its own name here, where the radial and diametric kinds take
  // it from "DefPointCenter". The definition point comes from the shared elements alone.
  static void kind(XmlfileSAXHandler* handler, QVDbRadialDimensionLargeImpl& d, const char* name, int n,
                   const char** a) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "CenterPoint"))
      filer.ReadPoint3d(d.m_center, n, a);
    else if (is(name, "OverrideCenterPoint"))
      filer.ReadPoint3d(d.m_overrideCenter, n, a);
    else if (is(name, "JogPoint"))
      filer.ReadPoint3d(d.m_jogPoint, n, a);
    else if (is(name, "ChordPoint"))
      filer.ReadPoint3d(d.m_chordPoint, n, a);
  }

  // No "DimLineDefPt" here: an aligned dimension keeps the definition point that the shared
  // "DimLineDefPoint" gave it.
  static void kind(XmlfileSAXHandler* handler, QVDbAlignedDimensionImpl& d, const char* name, int n,
                   const char** a) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DefPoint1"))
      filer.ReadPoint3d(d.m_xLine1Point, n, a);
    else if (is(name, "DefPoint2"))
      filer.ReadPoint3d(d.m_xLine2Point, n, a);
  }

  // The aligned kind's points, then its own.
  static void kind(XmlfileSAXHandler* handler, QVDbRotatedDimensionImpl& d, const char* name, int n,
                   const char** a) {
    // The cast picks the aligned overload. Without it the call would resolve to this same function
    // and recurse without end.
    kind(handler, static_cast<QVDbAlignedDimensionImpl&>(d), name, n, a);
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DimLineDefPt"))
      filer.ReadPoint3d(d.m_defPoint, n, a);
    else if (is(name, "RotAngle"))
      filer.ReadDouble(d.m_rotation, n, a);
  }

  // The flags and the values they go with are stored independently: the leader points are read
  // whatever "HasLeader" says, and the two parameters whatever "Partial" says, so the order of the
  // elements does not matter.
  static void kind(XmlfileSAXHandler* handler, QVDbArcDimensionImpl& d, const char* name, int n, const char** a) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "ArcPoint"))
      filer.ReadPoint3d(d.m_arcPoint, n, a);
    else if (is(name, "XLine1Point"))
      filer.ReadPoint3d(d.m_xLine1Point, n, a);
    else if (is(name, "XLine2Point"))
      filer.ReadPoint3d(d.m_xLine2Point, n, a);
    else if (is(name, "CenterPoint"))
      filer.ReadPoint3d(d.m_centerPoint, n, a);
    else if (is(name, "Partial"))
      filer.ReadBool(d.m_isPartial, n, a);
    else if (is(name, "StartParam"))
      filer.ReadDouble(d.m_arcStartParam, n, a);
    else if (is(name, "EndParam"))
      filer.ReadDouble(d.m_arcEndParam, n, a);
    else if (is(name, "HasLeader"))
      filer.ReadBool(d.m_hasLeader, n, a);
    else if (is(name, "LeaderPoint1"))
      filer.ReadPoint3d(d.m_leader1Point, n, a);
    else if (is(name, "LeaderPoint2"))
      filer.ReadPoint3d(d.m_leader2Point, n, a);
  }

  static void kind(XmlfileSAXHandler* handler, QVDbDiametricDimensionImpl& d, const char* name, int n,
                   const char** a) {
    // Both values belong to the radial base. "DimLineDefPt", which the radial overload reads, is
    // left unread here; without this overload a diametric dimension would bind to the radial one
    // and take it.
    QVDbRadialDimensionImpl& radial = d;
    if (is(name, "DefPointCenter"))
      handler->filer->ReadPoint3d(radial.m_chordPoint, n, a);
    else if (is(name, "LeaderLen"))
      handler->filer->ReadDouble(radial.m_leaderLength, n, a);
  }

  // The first two points belong to the extension lines, the third is the centre of the angle. The
  // two-line kind reuses this overload for the same three elements.
  static void kind(XmlfileSAXHandler* handler, QVDb3PointAngularDimensionImpl& d, const char* name, int n,
                   const char** a) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DefPoint1"))
      filer.ReadPoint3d(d.m_xLine1Point, n, a);
    else if (is(name, "DefPoint2"))
      filer.ReadPoint3d(d.m_xLine2Point, n, a);
    else if (is(name, "DefPoint3"))
      filer.ReadPoint3d(d.m_centerPoint, n, a);
  }

  // The three-point kind's points, then its own.
  static void kind(XmlfileSAXHandler* handler, QVDb2LineAngularDimensionImpl& d, const char* name, int n,
                   const char** a) {
    // As with the rotated kind, the cast selects the base's overload and prevents endless
    // recursion.
    kind(handler, static_cast<QVDb3PointAngularDimensionImpl&>(d), name, n, a);
    // Stored as written, in plane coordinates; finish converts it once the whole element has been
    // read.
    if (is(name, "ArcDefPoint"))
      handler->filer->ReadPoint3d(d.m_arcPoint, n, a);
  }

  // The element names are those of the aligned and angular kinds with another meaning: here
  // "DefPoint1" is the measured feature and "DefPoint2" the end of the leader.
  static void kind(XmlfileSAXHandler* handler, QVDbOrdinateDimensionImpl& d, const char* name, int n,
                   const char** a) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DefPoint1"))
      filer.ReadPoint3d(d.m_definingPoint, n, a);
    else if (is(name, "DefPoint2"))
      filer.ReadPoint3d(d.m_leaderEndPoint, n, a);
  }

  // The end of the element: only the two-line angular kind has a value in
  // plane coordinates, its arc point, which the class keeps in world ones.
  static void finish(QVDbDimensionImpl&) {}
  // Overload resolution brings the two-line kind here and the other kinds to the empty version
  // above. It must run once per dimension, as a second run would transform a point already in
  // world coordinates.
  static void finish(QVDb2LineAngularDimensionImpl& d) {
    // For a normal along Z, plane and world coordinates are taken as the same and the point stays
    // as read.
    if (!d.m_normal.isEqualTo(QVGeVector3d::kZAxis))
      d.m_arcPoint.transformBy(QVGeMatrix3d::planeToWorld(d.m_normal));
  }
};

namespace {

// One processor for all kinds: TImpl selects the kind and finish overloads at compile time. A new
// kind needs its own kind overload in DimensionFields and an entry in kRegistered; if it derives
// from a listed implementation and has no overload, it still compiles but reads the base's
// elements.
template <class T, class TImpl>
class TDbDimesion : public DbEntity<T, TImpl> {
  using Entity = DbEntity<T, TImpl>;

 public:
  explicit TDbDimesion(XmlfileSAXHandler* handler) : Entity(handler) {}

  // Offers an element first to the shared fields, then to the entity's common children, then to
  // the late fields and last to the kind.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Once "UcsXAngle" has been seen, a further "Measurement" or "DimText" no longer reaches
    // DimensionFields::common.
    if (!m_dimensionFinished)
      onCreate(handler, name, attributeCount, attributes);
    // A processor returned here takes over the element, so the late and kind fields do not see it.
    if (std::unique_ptr<IBase> child = this->commonChild(handler, name, attributeCount, attributes))
      return child;
    if (!DimensionFields::late(handler, *this->m_pImpl, name, attributeCount, attributes))
      DimensionFields::kind(handler, *this->m_pImpl, name, attributeCount, attributes);
    // The values are in the attributes and have been read by now, so the element needs no
    // processor of its own.
    return nullptr;
  }

  // The entity's common children, then the dimension's.
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) override {
    // There is no else: while the entity's part is open, an element goes to the entity and to the
    // dimension's shared fields as well.
    if (!this->m_commonFinished)
      Entity::onCreate(handler, name, attributeCount, attributes);
    // The flag is set here and not cleared again; a false result merely means that the shared part
    // goes on.
    if (DimensionFields::common(handler, *this->m_pImpl, name, attributeCount, attributes))
      m_dimensionFinished = true;
  }

  // The entity end (a handle of 0 or an owner that is no block record
  // leaves the dimension out, logged), then the kind's conversion and the
  // per-scale data of the extension dictionary.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The base must go first, because the object id tested next shows whether the dimension was
    // kept.
    Entity::onEnd(handler, name);
    if (this->m_pObject->objectId().isNull())
      return;
    // Normal and arc point are both final at this stage, whichever of them came first in the
    // document.
    DimensionFields::finish(*this->m_pImpl);
    if (!this->m_noXDictionary)
      refreshContextData(this->m_pObject, this->m_pImpl);
  }

 private:
  // False while the elements still belong to the shared part; onCreate sets it and onStart tests
  // it.
  bool m_dimensionFinished = false;
};

using DbRadialDimension = TDbDimesion<QVDbRadialDimension, QVDbRadialDimensionImpl>;
using DbRadialDimensionLarge = TDbDimesion<QVDbRadialDimensionLarge, QVDbRadialDimensionLargeImpl>;
using DbRotatedDimension = TDbDimesion<QVDbRotatedDimension, QVDbRotatedDimensionImpl>;
using DbAlignedDimension = TDbDimesion<QVDbAlignedDimension, QVDbAlignedDimensionImpl>;
using DbArcDimension = TDbDimesion<QVDbArcDimension, QVDbArcDimensionImpl>;
using DbDiametricDimension = TDbDimesion<QVDbDiametricDimension, QVDbDiametricDimensionImpl>;
using Db2LineAngularDimension = TDbDimesion<QVDb2LineAngularDimension, QVDb2LineAngularDimensionImpl>;
using Db3PointAngularDimension = TDbDimesion<QVDb3PointAngularDimension, QVDb3PointAngularDimensionImpl>;
using DbOrdinateDimension = TDbDimesion<QVDbOrdinateDimension, QVDbOrdinateDimensionImpl>;

// The constant gives the call a place to run during static initialization; no code here reads it,
// hence maybe_unused. Each entry ties an element name to the factory of its processor, and the
// registration happens only if this object file is linked into the program.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbRadialDimension", &entity<DbRadialDimension>},
    {"QvDbRadialDimensionLarge", &entity<DbRadialDimensionLarge>},
    {"QvDbRotatedDimension", &entity<DbRotatedDimension>},
    {"QvDbAlignedDimension", &entity<DbAlignedDimension>},
    {"QvDbArcDimension", &entity<DbArcDimension>},
    {"QvDbDiametricDimension", &entity<DbDiametricDimension>},
    {"QvDb2LineAngularDimension", &entity<Db2LineAngularDimension>},
    {"QvDb3PointAngularDimension", &entity<Db3PointAngularDimension>},
    {"QvDbOrdinateDimension", &entity<DbOrdinateDimension>},
});

}  // namespace
}  // namespace XmlProcessor
