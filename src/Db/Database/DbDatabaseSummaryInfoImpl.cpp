#include <QV/Db/DbDatabaseSummaryInfoImpl.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <string>

namespace {

std::wstring wide(const QVDB::String& text) { return std::wstring(text.c_str(), text.length()); }

QVDB::ErrorStatus setText(QVDB::String& field, const wchar_t* text) {
  if (text == nullptr)
    return QVDB::eNullPtr;
  field = text;
  return QVDB::eOk;
}

QVDB::ErrorStatus getText(const QVDB::String& field, QVDB::String& out) {
  out = field;
  return QVDB::eOk;
}

}  // namespace

void QVDbDatabaseSummaryInfoImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* node = filer.AddChildFiler(L"QvSummaryInfo");
  node->WriteString(wide(m_title), L"Title", -1, false);
  node->WriteString(wide(m_subject), L"Subject", -1, false);
  node->WriteString(wide(m_author), L"Author", -1, false);
  node->WriteString(wide(m_keywords), L"Keywordlist", -1, false);
  node->WriteString(wide(m_comments), L"Comments", -1, false);
  node->WriteString(wide(m_lastSavedBy), L"LastSavedBy", -1, false);
  node->WriteString(wide(m_revisionNumber), L"RevisionNumber", -1, false);
  node->WriteString(wide(m_hyperlinkBase), L"HyperlinkBase", -1, false);
  for (const CustomPair& pair : m_custom) {
    IQVXmlDBFiler* property = node->AddChildFiler(L"CustomProperty");
    if (property == nullptr)
      continue;
    property->WriteString(wide(pair.first), L"key", -1, true);
    property->WriteString(wide(pair.second), L"val", -1, true);
  }
}

const QVDbDatabaseSummaryInfoImpl::Text QVDbDatabaseSummaryInfoImpl::kTexts[8] = {
    {&QVDbDatabaseSummaryInfo::getTitle, "Title"},
    {&QVDbDatabaseSummaryInfo::getSubject, "Subject"},
    {&QVDbDatabaseSummaryInfo::getAuthor, "Author"},
    {&QVDbDatabaseSummaryInfo::getKeywords, "Keywords"},
    {&QVDbDatabaseSummaryInfo::getComments, "Comments"},
    {&QVDbDatabaseSummaryInfo::getLastSavedBy, "LastSavedBy"},
    {&QVDbDatabaseSummaryInfo::getRevisionNumber, "RevisionNumber"},
    {&QVDbDatabaseSummaryInfo::getHyperlinkBase, "HyperlinkBase"},
};

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getTitle(QVDB::String& title) const { return getText(m_title, title); }
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setTitle(const wchar_t* title) { return setText(m_title, title); }
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getSubject(QVDB::String& subject) const {
  return getText(m_subject, subject);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setSubject(const wchar_t* subject) {
  return setText(m_subject, subject);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getAuthor(QVDB::String& author) const {
  return getText(m_author, author);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setAuthor(const wchar_t* author) { return setText(m_author, author); }
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getKeywords(QVDB::String& keywords) const {
  return getText(m_keywords, keywords);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setKeywords(const wchar_t* keywords) {
  return setText(m_keywords, keywords);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getComments(QVDB::String& comments) const {
  return getText(m_comments, comments);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setComments(const wchar_t* comments) {
  return setText(m_comments, comments);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getLastSavedBy(QVDB::String& name) const {
  return getText(m_lastSavedBy, name);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setLastSavedBy(const wchar_t* name) {
  return setText(m_lastSavedBy, name);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getRevisionNumber(QVDB::String& revision) const {
  return getText(m_revisionNumber, revision);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setRevisionNumber(const wchar_t* revision) {
  return setText(m_revisionNumber, revision);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getHyperlinkBase(QVDB::String& base) const {
  return getText(m_hyperlinkBase, base);
}
QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setHyperlinkBase(const wchar_t* base) {
  return setText(m_hyperlinkBase, base);
}

int QVDbDatabaseSummaryInfoImpl::numCustomInfo() const { return static_cast<int>(m_custom.size()); }

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::addCustomSummaryInfo(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr || value == nullptr)
    return QVDB::eNullPtr;
  m_custom.push_back(CustomPair(name, value));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::deleteCustomSummaryInfo(int index) {
  if (index < 0 || index >= numCustomInfo())
    return QVDB::eInvalidIndex;
  m_custom.erase(m_custom.begin() + index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::deleteCustomSummaryInfo(const wchar_t* name) {
  const int index = indexOf(name);
  if (index < 0)
    return QVDB::eKeyNotFound;
  m_custom.erase(m_custom.begin() + index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getCustomSummaryInfo(int index, QVDB::String& name,
                                                                    QVDB::String& value) const {
  if (index < 0 || index >= numCustomInfo())
    return QVDB::eInvalidIndex;
  name = m_custom[static_cast<unsigned>(index)].first;
  value = m_custom[static_cast<unsigned>(index)].second;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setCustomSummaryInfo(int index, const wchar_t* name,
                                                                    const wchar_t* value) {
  if (index < 0)
    return QVDB::eInvalidIndex;
  if (name == nullptr || value == nullptr)
    return QVDB::eNullPtr;
  // Both texts first, so that a failed copy leaves the list as it was.
  CustomPair pair(name, value);
  if (index >= numCustomInfo())
    m_custom.resize(static_cast<unsigned>(index) + 1);
  m_custom[static_cast<unsigned>(index)] = std::move(pair);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::getCustomSummaryInfo(const wchar_t* name, QVDB::String& value) const {
  const int index = indexOf(name);
  if (index < 0)
    return QVDB::eKeyNotFound;
  value = m_custom[static_cast<unsigned>(index)].second;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseSummaryInfoImpl::setCustomSummaryInfo(const wchar_t* name, const wchar_t* value) {
  const int index = indexOf(name);
  if (index < 0)
    return QVDB::eKeyNotFound;
  if (value == nullptr)
    return QVDB::eNullPtr;
  m_custom[static_cast<unsigned>(index)].second = value;
  return QVDB::eOk;
}

QVDbDatabase* QVDbDatabaseSummaryInfoImpl::database() const { return m_database; }

void QVDbDatabaseSummaryInfoImpl::setDatabase(QVDbDatabase* database) { m_database = database; }

int QVDbDatabaseSummaryInfoImpl::indexOf(const wchar_t* name) const {
  if (name == nullptr)
    return -1;
  for (unsigned i = 0; i < m_custom.size(); ++i) {
    if (m_custom[i].first == name)
      return static_cast<int>(i);
  }
  return -1;
}
