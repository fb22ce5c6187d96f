// Small XML drawings for the loader's tests: a document around a body, the
// least drawing the loader accepts (header, block table, model space) around
// some entity elements, and the load of such text into a database.
#pragma once

#include <QV/Base/ErrorStatus.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QVDbDatabase;
class QVDbObject;
class QVDbObjectId;

namespace qvtest {

// The id's handle; 0 for the null id.
std::uint64_t handleOf(const QVDbObjectId& id);

// The attributes every object element carries, for `handle` and `owner`.
std::string objectAttributes(std::uint64_t handle, std::uint64_t owner);
// An object element `name` with those attributes around `children`, ending
// its line.
std::string objectElement(const std::string& name, std::uint64_t handle, std::uint64_t owner,
                          const std::string& children);

// A drawing whose model space (handle 0x1F in block table 0x1) holds
// `entities`; `header` goes into the "SysVars" element's attributes, `tables`
// beside the block table.
std::string xmlDrawing(const std::string& entities, const std::string& header = std::string(),
                       const std::string& tables = std::string());

// Writes `text` into a fresh temporary file named `name` and reads it with
// the database's file reading.
QVDB::ErrorStatus readXmlText(QVDbDatabase& db, const std::string& text, const std::string& name = "drawing.xml");

// Attributes as libxml2's SAX2 parser hands them to the loader: five
// pointers each (name, prefix, namespace, value start, value end), the
// values not terminated at their end.
class SaxAttributes {
 public:
  SaxAttributes(std::initializer_list<std::pair<std::string, std::string>> attributes);
  SaxAttributes(const SaxAttributes&) = delete;
  SaxAttributes& operator=(const SaxAttributes&) = delete;
  int count() const { return static_cast<int>(m_names.size()); }
  const char** data() { return m_pointers.data(); }

 private:
  std::vector<std::string> m_names;
  // One buffer for all values, each followed by a character that is not
  // part of it.
  std::string m_values;
  std::vector<const char*> m_pointers;
};

// The object of `handle`, null when there is none.
QVDbObject* objectAt(QVDbDatabase& db, std::uint64_t handle);
// The handles of the entities of the block table record `record`, in order.
std::vector<std::uint64_t> entityHandles(QVDbDatabase& db, std::uint64_t record);

}  // namespace qvtest
