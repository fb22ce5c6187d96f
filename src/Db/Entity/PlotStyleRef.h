// PlotStyleRef: the three references that entities and layers share, put in
// front of their implementation base: the plot style (an entry of the
// plot-style-name dictionary), the linetype and the material. The getters
// give database defaults for unset references and keep what they give.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionaryWithDefault.h>

#include <stdexcept>

// True while a walk over the objects asks what they refer to: a getter then
// answers what is stored, and makes or keeps no default.
bool defaultsHeldBack(const QVDbDatabase* db);

template <class Base>
class PlotStyleRef : public Base {
 public:
  // The linetype; unset, the database's ByLayer linetype, which is kept
  // when it is of the object's own database. A drawing without a linetype
  // table has none to give.
  virtual QVDbObjectId linetypeId() const {
    if (!m_linetypeId.isNull() || this->database() == nullptr || defaultsHeldBack(this->database()))
      return m_linetypeId;
    try {
      return keepDefault(m_linetypeId, this->database()->getLinetypeByLayerId());
    } catch (const std::logic_error&) {
      return m_linetypeId;
    }
  }
  // An object outside a database takes the database of the id. The flag is
  // not used.
  virtual void setLinetype(QVDbObjectId id, bool) {
    m_linetypeId = id;
    if (this->database() == nullptr && !id.isNull())
      this->setDatabase(id.database());
  }
  virtual QVDbObjectId materialId() const { return m_materialId; }

  // The stored plot style; unset, the default entry of the database's
  // plot-style-name dictionary, kept when it is of the object's own
  // database. A drawing without that dictionary gets it, with its "Normal"
  // default, unless a file is being read or written: that pass finds it as
  // it is.
  QVDbObjectId plotStyleId() const {
    QVDbDatabase* db = this->database();
    if (!m_plotStyleId.isNull() || db == nullptr || defaultsHeldBack(db))
      return m_plotStyleId;
    QVDbObjectId dictionaryId;
    try {
      dictionaryId = db->getPlotStyleNameDictionaryId(db->filerController() == nullptr);
    } catch (const std::logic_error&) {
      // A drawing without its named-objects dictionary names no default.
      return m_plotStyleId;
    }
    auto* names = dynamic_cast<QVDbDictionaryWithDefault*>(dictionaryId.openObject(QVDB::kForRead));
    if (names == nullptr)
      return m_plotStyleId;
    return keepDefault(m_plotStyleId, names->defaultId());
  }
  void setPlotStyleId(const QVDbObjectId& id) { m_plotStyleId = id; }
  void setMaterialId(const QVDbObjectId& id) { m_materialId = id; }
  // The references as they are stored, without defaults.
  const QVDbObjectId& storedPlotStyleId() const { return m_plotStyleId; }
  const QVDbObjectId& storedLinetypeId() const { return m_linetypeId; }
  const QVDbObjectId& storedMaterialId() const { return m_materialId; }

 protected:
  // Keeps `found` in `field` when it belongs to the object's database.
  QVDbObjectId keepDefault(QVDbObjectId& field, const QVDbObjectId& found) const {
    if (!found.isNull() && found.database() == this->database())
      field = found;
    return found;
  }

  mutable QVDbObjectId m_plotStyleId;
  mutable QVDbObjectId m_linetypeId;
  mutable QVDbObjectId m_materialId;
};
