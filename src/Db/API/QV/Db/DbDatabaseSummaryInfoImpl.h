// QVDbDatabaseSummaryInfoImpl: the engine's summary information. A database
// holds one by value; the XML loader makes free-standing ones, whose database
// is null until they are put into a database.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>

#include <utility>

class QVDbDatabaseSummaryInfoImpl : public QVDbDatabaseSummaryInfo {
 public:
  using CustomPair = std::pair<QVDB::String, QVDB::String>;
  // The eight texts in the order a file holds them, each with the name a
  // save's report gives it.
  struct Text {
    QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*get)(QVDB::String&) const;
    const char* name;
  };
  static const Text kTexts[8];

  QVDbDatabaseSummaryInfoImpl() = default;
  QVDbDatabaseSummaryInfoImpl(const QVDbDatabaseSummaryInfoImpl&) = default;
  QVDbDatabaseSummaryInfoImpl& operator=(const QVDbDatabaseSummaryInfoImpl&) = default;
  ~QVDbDatabaseSummaryInfoImpl() override = default;

  // Appends "QvSummaryInfo" with the eight texts and a "CustomProperty" per pair.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // A null text is refused with eNullPtr and changes nothing.
  QVDB::ErrorStatus getTitle(QVDB::String& title) const override;
  QVDB::ErrorStatus setTitle(const wchar_t* title) override;
  QVDB::ErrorStatus getSubject(QVDB::String& subject) const override;
  QVDB::ErrorStatus setSubject(const wchar_t* subject) override;
  QVDB::ErrorStatus getAuthor(QVDB::String& author) const override;
  QVDB::ErrorStatus setAuthor(const wchar_t* author) override;
  QVDB::ErrorStatus getKeywords(QVDB::String& keywords) const override;
  QVDB::ErrorStatus setKeywords(const wchar_t* keywords) override;
  QVDB::ErrorStatus getComments(QVDB::String& comments) const override;
  QVDB::ErrorStatus setComments(const wchar_t* comments) override;
  QVDB::ErrorStatus getLastSavedBy(QVDB::String& name) const override;
  QVDB::ErrorStatus setLastSavedBy(const wchar_t* name) override;
  QVDB::ErrorStatus getRevisionNumber(QVDB::String& revision) const override;
  QVDB::ErrorStatus setRevisionNumber(const wchar_t* revision) override;
  QVDB::ErrorStatus getHyperlinkBase(QVDB::String& base) const override;
  QVDB::ErrorStatus setHyperlinkBase(const wchar_t* base) override;

  int numCustomInfo() const override;
  QVDB::ErrorStatus addCustomSummaryInfo(const wchar_t* name, const wchar_t* value) override;
  QVDB::ErrorStatus deleteCustomSummaryInfo(int index) override;
  QVDB::ErrorStatus deleteCustomSummaryInfo(const wchar_t* name) override;
  QVDB::ErrorStatus getCustomSummaryInfo(int index, QVDB::String& name, QVDB::String& value) const override;
  QVDB::ErrorStatus setCustomSummaryInfo(int index, const wchar_t* name, const wchar_t* value) override;
  QVDB::ErrorStatus getCustomSummaryInfo(const wchar_t* name, QVDB::String& value) const override;
  QVDB::ErrorStatus setCustomSummaryInfo(const wchar_t* name, const wchar_t* value) override;

  QVDbDatabase* database() const override;
  // The back reference, set by the database that embeds the object; not owned.
  void setDatabase(QVDbDatabase* database);

 private:
  // The first pair with exactly that name; -1 when none has it.
  int indexOf(const wchar_t* name) const;

  QVDB::String m_title;
  QVDB::String m_subject;
  QVDB::String m_author;
  QVDB::String m_keywords;
  QVDB::String m_comments;
  QVDB::String m_lastSavedBy;
  QVDB::String m_revisionNumber;
  QVDB::String m_hyperlinkBase;
  QVArray<CustomPair> m_custom;
  QVDbDatabase* m_database = nullptr;
};
