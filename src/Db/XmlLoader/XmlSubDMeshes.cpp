// The processor of subdivision meshes: one child element per array entry,
// each array announced by a count that only reserves room, and the
// subentity overrides, one "Override" element each.
#include "Solids/DbSubDMeshImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbSubDMesh.h>

namespace XmlProcessor {
namespace {

// The shortest entry children the writer makes, for the cap on counts.
constexpr std::size_t kSmallestNumber = 12;
constexpr std::size_t kSmallestPoint = 24;

// One subentity override: its marker, then per item its type and value.
class Override : public Base {
 public:
  explicit Override(QVDbSubDMeshImpl::QVOverrideElem* element) : m_element(element) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    using Item = QVDbSubDMeshImpl::QVOverrideElem::Item;
    QVArray<Item>& data = m_element->data;
    Item* last = data.empty() ? nullptr : &data[data.size() - 1];
    if (is(name, "Marker")) {
      m_element->marker = readTemporary<int>(handler, attributeCount, attributes);
    } else if (is(name, "DataSize")) {
      const int size = readTemporary<int>(handler, attributeCount, attributes);
      if (size > 0)
        data.reserve(static_cast<unsigned>(handler->capped(static_cast<unsigned>(size), kSmallestNumber)));
    } else if (is(name, "DataType")) {
      // An item of its type; its value element follows, but for a mapper.
      switch (readTemporary<int>(handler, attributeCount, attributes)) {
        case 0: data.push_back(Item(QVCmColor())); break;
        case 1: data.push_back(Item(QVDbObjectId())); break;
        case 2: data.push_back(Item(QVCmTransparency())); break;
        case 3: data.push_back(Item(QVGiMapper())); break;
        default: break;
      }
    } else if (last == nullptr) {
    } else if (is(name, "Color") && last->index() == 0) {
      handler->filer->ReadColor(std::get<QVCmColor>(*last), attributeCount, attributes);
    } else if (is(name, "ObjectId") && last->index() == 1) {
      std::get<QVDbObjectId>(*last) = handleId(handler, attributeCount, attributes);
    } else if (is(name, "Transparency") && last->index() == 2) {
      handler->filer->ReadTransparency(std::get<QVCmTransparency>(*last), attributeCount, attributes);
    }
    return nullptr;
  }

 private:
  QVDbSubDMeshImpl::QVOverrideElem* m_element;
};

class DbSubDMesh : public DbEntity<QVDbSubDMesh, QVDbSubDMeshImpl> {
 public:
  using DbEntity::DbEntity;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbSubDMeshImpl& mesh = *m_pImpl;
    // A count announces room only; it never truncates or pads.
    auto reserve = [&](auto& array, std::size_t itemBytes, unsigned multiple) {
      const std::int64_t count = readTemporary<unsigned>(handler, attributeCount, attributes);
      array.reserve(static_cast<unsigned>(handler->capped(static_cast<std::uint64_t>(count) * multiple, itemBytes)));
    };
    if (is(name, "BlendCrease")) {
      mesh.m_blendCrease = readTemporary<unsigned char>(handler, attributeCount, attributes) != 0;
    } else if (is(name, "SubDLevel")) {
      handler->filer->ReadInt32(mesh.m_subDLevel, attributeCount, attributes);
    } else if (is(name, "VertexesSize")) {
      reserve(mesh.m_vertices, kSmallestPoint, 1);
    } else if (is(name, "Vertex")) {
      mesh.m_vertices.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "FacesSize")) {
      reserve(mesh.m_faces, kSmallestNumber, 1);
    } else if (is(name, "Face")) {
      mesh.m_faces.push_back(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "EdgesSize")) {
      // The writer counts edges; two entries follow for each.
      reserve(mesh.m_edges, kSmallestNumber, 2);
    } else if (is(name, "Edge")) {
      mesh.m_edges.push_back(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "EdgeCreasesSize")) {
      reserve(mesh.m_edgeCreases, kSmallestNumber, 1);
    } else if (is(name, "EdgeCrease")) {
      mesh.m_edgeCreases.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "OverridedSize")) {
      reserve(mesh.m_overrides, kSmallestNumber, 1);
    } else if (is(name, "Override")) {
      return std::make_unique<Override>(mesh.m_overrides.append());
    }
    return nullptr;
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbSubDMesh", &entity<DbSubDMesh>},
});

}  // namespace
}  // namespace XmlProcessor
