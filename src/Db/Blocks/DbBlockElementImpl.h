// QVDbBlockElementImpl and QVDbBlockParameterImpl: the name, version stamp
// and value every element files after its expression data, and the two
// flags and the connection lists of parameters.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>
#include <QV/Db/DbBlockElement.h>

#include "Blocks/DbEvalExprImpl.h"

#include <cstdint>

class QVDbDxfFiler;
class QVDbDwgFiler;
class IQVXmlDBFiler;

class QVDbBlockElementImpl : public QVDbEvalExprImpl {
 public:
  QVDbBlockElementImpl() = default;
  ~QVDbBlockElementImpl() override;

  static QVDbBlockElementImpl* getImpl(const QVDbObject* element);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  virtual bool isModified() const;
  virtual void updateConnections();

  QVDB::String name() const { return m_name; }

  QVDB::String m_name;
  // As read; the writers stamp the version of the file instead.
  std::int32_t m_savedVersion = 33;
  std::int32_t m_savedMaintenance = 76;
  std::int32_t m_elementValue = 0;
};

class QVDbBlockParameterImpl : public QVDbBlockElementImpl {
 public:
  // The connections of one parameter property to other nodes. A count of 1
  // or more equals the number of entries; 0 or below stands for an empty
  // list and is written back as it was.
  struct PropertyInfo {
    std::int16_t m_count = 0;
    QVArray<QVDbConnectionPoint> m_entries;

    // Bounded by the record's data: a damaged count fails the read.
    bool dwgIn(QVDbDwgFiler* filer, const QVDbObjectImpl& owner);
    void dwgOut(QVDbDwgFiler* filer) const;
    // Leaves the list as it was, the group handed back, when the next group
    // is not `countCode`. A list cut short keeps the entries read, its count
    // equal to them, and hands the interrupting group back.
    void dxfIn(QVDbDxfFiler* filer, int countCode, int idCode, int nameCode);
    void dxfOut(QVDbDxfFiler* filer, int countCode, int idCode, int nameCode) const;
    // A child "ConnectionList" numbered `index`, with the count and one
    // "Entry" per entry.
    void WriteXmlDump(IQVXmlDBFiler& filer, unsigned index) const;
  };

  QVDbBlockParameterImpl() = default;
  ~QVDbBlockParameterImpl() override;

  static QVDbBlockParameterImpl* getImpl(const QVDbObject* parameter);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  virtual void getProperties(QVArray<QVDbBlkParamPropertyDescriptor>& descriptors) const;
  virtual resbuf* getPropertyValue(const QVDB::String& name, const QVGeMatrix3d& transform) const;
  virtual bool chainActions() const { return m_chainActions; }
  virtual bool showProperties() const { return m_showProperties; }

  bool m_showProperties = true;
  bool m_chainActions = false;
};

namespace qvdynblock {

// The instance-data check of an element of the class `className`.
bool isInstanceData(const QVDB::String& className, const resbuf* data);

}  // namespace qvdynblock
