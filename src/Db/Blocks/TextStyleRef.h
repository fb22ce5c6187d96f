// TextStyleRef: the text style record an entity's text is drawn with, put in
// front of the entity implementation of texts, attributes, multi-line texts
// and arc-aligned texts. Unset, the reference falls back to the first style
// of the drawing. A save whose file leaves out the style gives the entity
// one the file holds.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTypedOpen.h>

#include "Database/SaveLeftOut.h"
#include "SymbolTables/NamedRecordMark.h"
#include "SymbolTables/StandardNames.h"

#include <stdexcept>

template <class Base>
class TextStyleRef : public Base {
 public:
  ~TextStyleRef() override = default;

  // The stored style; unset, the first live record of the text style table
  // of the object's database is stored and answered. Without a database,
  // or while the table holds no record or does not open, the null id, and
  // the next call looks again.
  QVDbObjectId textStyleId() const {
    if (m_textStyleId.isNull() && this->database() != nullptr)
      m_textStyleId = this->database()->getTextStyleStandardId();
    return m_textStyleId;
  }

  // The record of the name (case-insensitive) in the text style table of
  // the object's database, else of the filer's; true when one was found and
  // stored. A name the table lacks keeps the stored style. logic_error "No
  // database" when neither has a database.
  bool setTextStyleWithCheck(const QVDB::String& name, QVDbFiler* filer) {
    QVDbDatabase* db = this->database();
    if (db == nullptr && filer != nullptr)
      db = filer->database();
    if (db == nullptr)
      throw std::logic_error(QVDB::DbMessages::kNoDatabase);
    auto* table = db->textStyleTableId().template openObject<QVDbSymbolTable>(QVDB::kForRead);
    if (table == nullptr)
      return false;
    QVDbObjectId found;
    if (table->getAt(name.c_str(), found, false) != QVDB::eOk || found.isNull())
      return false;
    m_textStyleId = found;
    QVDB::markNamedRecord(filer, found);
    return true;
  }

  // A style the file leaves out (its record was not read) gives way to one
  // it holds: the drawing's current style, else "Standard".
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override {
    if (QVDbDatabase* db = this->database(); db != nullptr && leftOutBySave(m_textStyleId))
      takeRecordTheFileHolds(object, m_textStyleId,
                             recordTheFileHolds(db->textStyleTableId(), db->textstyle(), QVDB::StandardNames::kStandard));
    Base::convertOnSave(object, type, version);
  }

  // The reference as stored, without the fallback.
  const QVDbObjectId& storedTextStyleId() const { return m_textStyleId; }
  void setTextStyleId(const QVDbObjectId& id) { m_textStyleId = id; }

 protected:
  void copyTextStyle(const TextStyleRef& source) { m_textStyleId = source.m_textStyleId; }

  mutable QVDbObjectId m_textStyleId;
};
