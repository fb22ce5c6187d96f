// QVDbSubDMeshImpl: the data of a subdivision mesh, its filing (DWG, DXF,
// XML), its wireframe drawing and its explode into 3D faces. The face list
// holds per face its vertex count and then its vertex indices; edges are
// pairs of vertex indices with one crease value each.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Db/CmColor.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiMapper.h>

#include "Entity/EntityImpl.h"
#include "SubDMeshEngine/SubDMeshEngine.h"

#include <cstdint>
#include <variant>

class IQVXmlDBFiler;
class QVDbSubDMesh;
class QVGiFaceData;
class QVGiSubEntityTraits;

class QVDbSubDMeshImpl : public QVDbEntityImpl {
 public:
  // One override of a subentity's properties.
  struct QVOverrideElem {
    // The item's alternative index is its type: 0 colour, 1 material,
    // 2 transparency, 3 mapper.
    using Item = std::variant<QVCmColor, QVDbObjectId, QVCmTransparency, QVGiMapper>;
    std::int64_t marker = 0;
    QVArray<Item> data;

    QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
    void dwgOutFields(QVDbDwgFiler* filer) const;
    void dxfOutFields(QVDbDxfFiler* filer) const;
    void WriteXmlDump(IQVXmlDBFiler& filer) const;
  };

  QVDbSubDMeshImpl();
  ~QVDbSubDMeshImpl() override;

  static QVDbSubDMeshImpl* getImpl(const QVDbSubDMesh* mesh);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The wireframe; true also when nothing is drawn, so no viewport drawing
  // is asked for.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Appends new 3D faces with the mesh's properties; the caller owns them.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;

  void clear();
  // The distinct edges of the faces in order of first appearance, each with
  // the smaller index first and no crease; only when there are vertices and
  // no edges.
  void updateEdges();
  QVDB::ErrorStatus numOfFaces(int& count) const;
  QVDB::ErrorStatus numOfEdges(int& count) const;
  bool isEmpty() const { return m_vertices.isEmpty(); }

  bool subWorldDrawViaPolylines(QVGiWorldDraw* draw) const;
  // The mesh at its smoothing level: for levels 1 to 4 subdivided, with the
  // crease entries of the control edges; the control mesh otherwise.
  void getShellInfo(QVGiWorldDraw* draw, QVGePoint3dArray& outVertices, QVGeIntArray& outFaces,
                    QVGiFaceData* giFaceData, SUBDENGINE::FaceData& faceData,
                    SUBDENGINE::CreaseInfo& outCreases) const;
  void fillFaceData(SUBDENGINE::FaceData& faceData, const QVGiSubEntityTraits& traits) const;

  // Whether the face and edge lists only name vertices the mesh has, in
  // the form the engine assumes; checked once after each read (logged when
  // not), a mesh that fails draws and explodes nothing.
  bool isWellFormed() const;

  bool m_blendCrease = false;
  std::int32_t m_subDLevel = 0;
  QVGePoint3dArray m_vertices;
  QVGeIntArray m_faces;
  QVGeIntArray m_edges;
  QVArray<double> m_edgeCreases;
  QVArray<QVOverrideElem> m_overrides;

 private:
  // Called by every reader when it is done.
  void checkLists();

  enum class Check : std::uint8_t { kUnchecked, kWellFormed, kMalformed };
  mutable Check m_check = Check::kUnchecked;
};
