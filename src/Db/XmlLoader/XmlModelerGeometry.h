// The processors of an ACIS body's nested element "QvDbModelerGeometry" and
// of its cached wires and silhouettes. 3D solids, regions and the surfaces
// create DbModelerGeometry on their implementation object; the body's bytes
// are taken as they are and never parsed here.
#pragma once

#include "XmlLoader/XmlDbObject.h"

#include <cstdint>

class QVDbModelerGeometryImpl;
class QVDbObject;
class QVSilhouette;
class QVWire;

namespace XmlProcessor {

class DbModelerGeometry : public DbObject {
 public:
  // `entity` and `handle` name the element in the log.
  DbModelerGeometry(QVDbModelerGeometryImpl* geometry, const QVDbObject* entity, std::uint64_t handle);
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  // The body, then the edges data, from their blocks; the blocks of the
  // data-storage forms are dropped.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  QVDbModelerGeometryImpl* m_geometry;
  const QVDbObject* m_entity;
  std::uint64_t m_entityHandle;
  const char* m_acisName = "Acis";
  const char* m_edgesName = "EdgesData";
  const char* m_dataName = "Data";
};

class Silhouette : public DbObject {
 public:
  explicit Silhouette(QVSilhouette* silhouette) : m_silhouette(silhouette) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;

 private:
  QVSilhouette* m_silhouette;
};

class Wire : public Base {
 public:
  explicit Wire(QVWire* wire) : m_wire(wire) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;

 private:
  QVWire* m_wire;
};

}  // namespace XmlProcessor
