// QVDbXrefGraphNode: one drawing of an external-reference graph: its
// database (the node's data), its name, its block table record in the host
// and its reference status.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbGraphNode.h>
#include <QV/Db/XrefNotificationStatus.h>
#include <QV/Db/XrefStatus.h>

class QVDbDatabase;

class QVDbXrefGraphNode : public QVDbGraphNode {
 public:
  QVDbXrefGraphNode();
  ~QVDbXrefGraphNode() override;

  const wchar_t* name() const { return m_name.c_str(); }
  // Keeps a copy; eOk.
  QVDB::ErrorStatus setName(const wchar_t* name);
  QVDbObjectId btrId() const { return m_btrId; }
  void setBtrId(const QVDbObjectId& id) { m_btrId = id; }
  QVDbDatabase* database() const { return static_cast<QVDbDatabase*>(data()); }
  void setDatabase(QVDbDatabase* database) { setData(database); }
  QVDB::XrefStatus xrefStatus() const { return m_status; }
  void setXrefStatus(QVDB::XrefStatus status) { m_status = status; }
  // Whether the host drawing does not refer to this drawing directly.
  bool isNested() const;

  // Not implemented.
  void setXrefNotificationStatus(QVDB::XrefNotificationStatus status);
  QVDB::XrefNotificationStatus xrefNotificationStatus() const;
  QVDB::ErrorStatus xrefReadSubstatus() const;

 private:
  QVDB::String m_name;
  QVDbObjectId m_btrId;
  QVDB::XrefStatus m_status = QVDB::kXrfNotAnXref;
};
