// The processors of ellipses and leaders. An ellipse collects its values and
// builds its arc at the end from centre, major axis, ratio and normal; a
// leader's values go straight into the leader and its embedded context.
#include "Curves/DbEllipseImpl.h"
#include "Leaders/DbLeaderImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLeader.h>
#include <QV/Ge/GeContext.h>

#include <cmath>

namespace XmlProcessor {
namespace {

// The shortest point child, for the cap on the announced count.
constexpr std::size_t kSmallestPoint = 24;

class DbEllipse : public DbEntity<QVDbEllipse, QVDbEllipseImpl> {
 public:
  using DbEntity::DbEntity;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Center"))
      filer.ReadPoint3d(m_center, attributeCount, attributes);
    else if (is(name, "MajorAxisInt"))
      filer.ReadVector3d(m_majorAxis, attributeCount, attributes);
    else if (is(name, "Normal"))
      filer.ReadVector3d(m_normal, attributeCount, attributes);
    else if (is(name, "Ratio"))
      filer.ReadDouble(m_ratio, attributeCount, attributes);
    else if (is(name, "StartAngle"))
      filer.ReadDouble(m_startAngle, attributeCount, attributes);
    else if (is(name, "EndAngle"))
      filer.ReadDouble(m_endAngle, attributeCount, attributes);
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    const double length = m_majorAxis.length();
    // Without a major axis there is no arc to build: the element is left out
    // rather than an ellipse without geometry joining its block.
    if (!(std::fabs(length) > QVGeContext::gZeroTol.equalPoint())) {
      handler->refuse(QVDB::XmlLoaderMessages::kNoMajorAxis, m_pObject, m_handle);
      handler->unbind(m_pObject);
      return;
    }
    DbEntity::onEnd(handler, name);
    // The arc from the unit major axis, the normal x major axis and the two
    // radii; the ellipse keeps the file's own values for its next save.
    m_pImpl->setFromFile(m_center, m_majorAxis, m_normal, m_ratio, m_startAngle, m_endAngle);
  }

 private:
  QVGePoint3d m_center{0.0, 0.0, 0.0};
  QVGeVector3d m_majorAxis{0.0, 0.0, 0.0};
  QVGeVector3d m_normal{0.0, 0.0, 0.0};
  double m_ratio = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};

class DbLeader : public DbEntity<QVDbLeader, QVDbLeaderImpl> {
 public:
  using DbEntity::DbEntity;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbLeaderImpl& leader = *m_pImpl;
    // The entity's own context: a leader being read has no scales yet.
    QVDbLeaderObjectContextDataImpl& context = leader.m_defaultContext;
    if (is(name, "AnnoType")) {
      filer.ReadUInt8(leader.m_annoType, attributeCount, attributes);
    } else if (is(name, "SplinePath")) {
      filer.ReadBool(leader.m_isSplined, attributeCount, attributes);
    } else if (is(name, "PointsSize")) {
      unsigned count = 0;
      filer.ReadUInt32(count, attributeCount, attributes);
      context.m_vertices.reserve(static_cast<unsigned>(handler->capped(count, kSmallestPoint)));
    } else if (is(name, "Point")) {
      context.m_vertices.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "Origin")) {
      filer.ReadPoint3d(leader.m_origin, attributeCount, attributes);
    } else if (is(name, "Normal")) {
      filer.ReadVector3d(leader.m_normal, attributeCount, attributes);
    } else if (is(name, "XDir")) {
      filer.ReadVector3d(context.m_xDirection, attributeCount, attributes);
    } else if (is(name, "OffsetToBlkInsPt")) {
      filer.ReadVector3d(context.m_blockOffset, attributeCount, attributes);
    } else if (is(name, "TextOffset")) {
      filer.ReadVector3d(context.m_textOffset, attributeCount, attributes);
    } else if (is(name, "AnnoHeight")) {
      filer.ReadDouble(leader.m_annoHeight, attributeCount, attributes);
    } else if (is(name, "AnnoWidth")) {
      filer.ReadDouble(leader.m_annoWidth, attributeCount, attributes);
    } else if (is(name, "ByBlockColor")) {
      filer.ReadUInt16(leader.m_byBlockColor, attributeCount, attributes);
    } else if (is(name, "HooklineOnXDir")) {
      filer.ReadBool(context.m_hookLineOnXDirection, attributeCount, attributes);
    } else if (is(name, "HasArrowHead")) {
      filer.ReadBool(leader.m_hasArrowHead, attributeCount, attributes);
    } else if (is(name, "AnnoId")) {
      leader.m_annotation = handleId(handler, attributeCount, attributes);
    } else if (is(name, "DimStyleId")) {
      leader.m_dimStyle = handleId(handler, attributeCount, attributes);
    }
    return nullptr;
  }

  // Whether the last segment is a hook line follows from the points, as
  // after a DWG read.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    m_pImpl->updateHookLine(m_pImpl->m_defaultContext);
    DbEntity::onEnd(handler, name);
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbEllipse", &entity<DbEllipse>},
    {"QvDbLeader", &entity<DbLeader>},
});

}  // namespace
}  // namespace XmlProcessor
