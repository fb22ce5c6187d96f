// The fixed table of the seventeen standard sections of an R2004-layout file
// with the values each is written with. Names compare exactly, case
// sensitive.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DwgSectionR32Params.h>

#include <map>
#include <memory>

class QVDbFileSectionR32;

class QVPagedStreamR32ParamsMap {
 public:
  QVPagedStreamR32ParamsMap();
  ~QVPagedStreamR32ParamsMap();
  QVPagedStreamR32ParamsMap(const QVPagedStreamR32ParamsMap&) = delete;
  QVPagedStreamR32ParamsMap& operator=(const QVPagedStreamR32ParamsMap&) = delete;

  // Null for a name the table does not hold.
  const QVDwgSectionR32Params* GetPagedStreamR32Params(const wchar_t* name) const;
  // Gives the section the row's name, size, page size, reserved word,
  // compression and encryption; false, leaving the section as it is, for a
  // name the table does not hold.
  bool SetParamsByName(QVDbFileSectionR32& section, const wchar_t* name) const;
  unsigned size() const { return static_cast<unsigned>(m_rows.size()); }

 private:
  std::map<QVDB::String, std::unique_ptr<QVDwgSectionR32Params>> m_rows;
};
