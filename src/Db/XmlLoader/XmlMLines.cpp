// The processors of multilines: the entity's settings, its vertices and
// each vertex's segment parameters, stored as read. The multiline is not
// held against its style; counts only reserve room.
#include "Hatch/DbMlineImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbMline.h>

namespace XmlProcessor {
namespace {

// The shortest list child the writer makes, for the cap on announced counts.
constexpr std::size_t kSmallestItem = 8;

void reserveAnnounced(XmlfileSAXHandler* handler, QVArray<double>& list, int attributeCount,
                      const char** attributes) {
  const auto count = readTemporary<unsigned>(handler, attributeCount, attributes);
  list.reserve(static_cast<unsigned>(handler->capped(count, kSmallestItem)));
}

// One "MlSegment" of a vertex.
class MlSegment : public Base {
 public:
  explicit MlSegment(QVMLSegment* segment) : m_pSegment(segment) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVMLSegment& segment = *m_pSegment;
    // The writer spells the count of segment parameters so.
    if (is(name, "SegParamsSIze"))
      reserveAnnounced(handler, segment.m_segParams, attributeCount, attributes);
    else if (is(name, "SegParam"))
      segment.m_segParams.push_back(readTemporary<double>(handler, attributeCount, attributes));
    else if (is(name, "AreaFillParamsSize"))
      reserveAnnounced(handler, segment.m_areaFillParams, attributeCount, attributes);
    else if (is(name, "AreaFillParam"))
      segment.m_areaFillParams.push_back(readTemporary<double>(handler, attributeCount, attributes));
    return nullptr;
  }

 private:
  QVMLSegment* m_pSegment;
};

// One "Vertex" of the multiline.
class MlVertex : public Base {
 public:
  explicit MlVertex(MLVertex* vertex) : m_pVertex(vertex) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    MLVertex& vertex = *m_pVertex;
    if (is(name, "Point")) {
      filer.ReadPoint3d(vertex.m_position, attributeCount, attributes);
    } else if (is(name, "VertDir")) {
      filer.ReadVector3d(vertex.m_direction, attributeCount, attributes);
    } else if (is(name, "MiterDir")) {
      filer.ReadVector3d(vertex.m_miterDirection, attributeCount, attributes);
    } else if (is(name, "MlSegmentSize")) {
      const auto count = readTemporary<unsigned>(handler, attributeCount, attributes);
      vertex.m_segments.reserve(static_cast<unsigned>(handler->capped(count, kSmallestItem)));
    } else if (is(name, "MlSegment")) {
      // Segments are appended only between segment elements, so this one
      // keeps its place while its element is open.
      return std::make_unique<MlSegment>(vertex.m_segments.append());
    }
    return nullptr;
  }

 private:
  MLVertex* m_pVertex;
};

class DbMline : public DbEntity<QVDbMline, QVDbMlineImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbMlineImpl& mline = *m_pImpl;
    if (readRow(kValues, handler, mline, name, attributeCount, attributes))
      return nullptr;
    if (is(name, "VertexesSize")) {
      const auto count = readTemporary<unsigned>(handler, attributeCount, attributes);
      mline.m_vertices.reserve(static_cast<unsigned>(handler->capped(count, kSmallestItem)));
    } else if (is(name, "Vertex")) {
      return std::make_unique<MlVertex>(mline.m_vertices.append());
    }
    return nullptr;
  }

 private:
  // The style is kept by its id and not opened.
  static constexpr ValueRow<QVDbMlineImpl> kValues[] = {
      {"MlinestyleId", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_styleId>},
      {"Scale", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_scale>},
      {"Justification", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_justification>},
      {"Flags", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_flags>},
      {"LinesInStyle", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_lineCount>},
      {"BasePoint", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_basePoint>},
      {"Normal", &readMember<QVDbMlineImpl, &QVDbMlineImpl::m_normal>},
  };
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbMline", &entity<DbMline>},
});

}  // namespace
}  // namespace XmlProcessor
