// TextStyleRef: an entity implementation that refers to a text style record
// of its drawing (multi-line texts, texts, attributes, arc-aligned texts).
// The id is kept apart from any style name the kind files.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTypedOpen.h>

#include <memory>
#include <stdexcept>

template <class Base>
class TextStyleRef : public Base {
 public:
  ~TextStyleRef() override = default;

  // The stored style; an entity of a drawing that has none takes the first
  // record of the drawing's text style table.
  QVDbObjectId textStyleId() const {
    if (m_textStyleId.isNull())
      m_textStyleId = firstStyle(Base::database());
    return m_textStyleId;
  }
  void setTextStyleId(const QVDbObjectId& id) { m_textStyleId = id; }
  const QVDbObjectId& storedTextStyleId() const { return m_textStyleId; }

  // The record of the name in the entity's drawing (else the filer's); the
  // id changes only when one is found. logic_error "No database" when
  // neither has a drawing.
  bool setTextStyleWithCheck(const QVDB::String& name, QVDbFiler* filer) {
    QVDbDatabase* db = Base::database();
    if (db == nullptr && filer != nullptr)
      db = filer->database();
    if (db == nullptr)
      throw std::logic_error(QVDB::DbMessages::kNoDatabase);
    auto* table = db->textStyleTableId().template openObject<QVDbTextStyleTable>(QVDB::kForRead);
    if (table == nullptr)
      return false;
    QVDbObjectId id;
    if (table->getAt(name.c_str(), id) != QVDB::eOk || id.isNull())
      return false;
    m_textStyleId = id;
    return true;
  }

 protected:
  void copyTextStyle(const TextStyleRef& source) { m_textStyleId = source.m_textStyleId; }

 private:
  static QVDbObjectId firstStyle(QVDbDatabase* db) {
    if (db == nullptr)
      return QVDbObjectId();
    auto* table = db->textStyleTableId().template openObject<QVDbTextStyleTable>(QVDB::kForRead);
    if (table == nullptr)
      return QVDbObjectId();
    QVDbSymbolTableIterator* raw = nullptr;
    if (table->newIterator(raw) != QVDB::eOk)
      return QVDbObjectId();
    const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
    QVDbObjectId id;
    if (it == nullptr || it->done() || it->getRecordId(id) != QVDB::eOk)
      return QVDbObjectId();
    return id;
  }

  mutable QVDbObjectId m_textStyleId;
};
