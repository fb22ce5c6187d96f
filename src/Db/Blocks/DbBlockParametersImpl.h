// The implementations of the point parameters: points, node ids and
// connection lists of the one-point and two-point parameters, the texts,
// value and value set of the linear parameter and the texts and lookup id
// of the lookup parameter.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbBlockParamValueSet.h>
#include <QV/Ge/GePoint3d.h>

#include "Blocks/DbBlockElementImpl.h"

#include <cstdint>

class QVDbBlock1PtParameterImpl : public QVDbBlockParameterImpl {
 public:
  QVDbBlock1PtParameterImpl() = default;
  ~QVDbBlock1PtParameterImpl() override;

  static QVDbBlock1PtParameterImpl* getImpl(const QVDbObject* parameter);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Moving grips is not built: a parameter with a grip reports so.
  void updateConnections() override;

  QVGePoint3d definitionPoint() const { return m_definitionPoint; }
  QVGePoint3d point() const { return m_point; }
  QVGePoint3d updatedPoint() const { return m_updatedPoint; }
  // 0 for the grip's node, 4 for any other.
  int getComponentForGrip(unsigned long node) const { return node == m_gripNodeId ? 0 : 4; }

  QVGePoint3d m_definitionPoint;
  std::uint64_t m_gripNodeId = 0;
  PropertyInfo m_connectionsA;
  PropertyInfo m_connectionsB;
  QVGePoint3d m_point;
  QVGePoint3d m_updatedPoint;
};

class QVDbBlock2PtParameterImpl : public QVDbBlockParameterImpl {
 public:
  QVDbBlock2PtParameterImpl() = default;
  ~QVDbBlock2PtParameterImpl() override;

  static QVDbBlock2PtParameterImpl* getImpl(const QVDbObject* parameter);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVGePoint3d m_firstPoint;
  QVGePoint3d m_secondPoint;
  std::uint64_t m_nodeIds[4] = {0, 0, 0, 0};
  PropertyInfo m_connections[4];
  std::int16_t m_point2Value = 0;
  // Two copies of the first point, then two of the second; not filed.
  QVGePoint3d m_runtimePoints[4];

 private:
  void setRuntimePoints();
};

class QVDbBlockLinearParameterImpl : public QVDbBlock2PtParameterImpl {
 public:
  QVDbBlockLinearParameterImpl() = default;
  ~QVDbBlockLinearParameterImpl() override;

  static QVDbBlockLinearParameterImpl* getImpl(const QVDbObject* parameter);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDB::String m_firstText;
  QVDB::String m_secondText;
  QVDbBlockParamValueSet m_valueSet;
  double m_value = 0.0;
};

class QVDbBlockLookupParameterImpl : public QVDbBlock1PtParameterImpl {
 public:
  QVDbBlockLookupParameterImpl() = default;
  ~QVDbBlockLookupParameterImpl() override;

  static QVDbBlockLookupParameterImpl* getImpl(const QVDbObject* parameter);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDB::String m_firstText;
  QVDB::String m_secondText;
  QVDB::String m_runtimeText;
  std::int64_t m_lookupId = 0;
};
