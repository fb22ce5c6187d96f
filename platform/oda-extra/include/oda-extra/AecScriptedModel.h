// The scripted AEC data of one database, which the stand-in's display
// objects read and change: a test sets what the drawing holds and reads
// back every call made. A database nobody scripted has no AEC data (no
// display-representation dictionary).
#pragma once

#include <oda-extra/AECDbDispRepConfig.h>
#include <oda-extra/AECDbDispRepSet.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class OdDbDatabase;

class AecScriptedModel {
 public:
  // The model of a database, made empty on first use.
  static AecScriptedModel& of(const OdDbDatabase* db);
  // Forgets every model.
  static void reset();

  // What the drawing holds.
  void setDictionary(bool present) { m_dictionary = present; }
  // The standard configuration, with the default set of that name (none
  // when empty); the set is made when missing.
  void setConfiguration(const std::wstring& defaultSetName);
  // A display set that exists before the import.
  AecObjectId addSet(const std::wstring& name);

  bool hasDictionary() const { return m_dictionary; }
  AecObjectId configurationId() { return AecObjectId(this, m_config ? m_config->value : 0); }
  AecObjectId setId(const std::wstring& name);
  AecObjectId createSet(const std::wstring& name);
  AecObjectId representationId(const std::wstring& className);
  AecObjectPtr open(unsigned id, OdDb::OpenMode mode);

  std::shared_ptr<AECDbDispRepConfig> configuration() const { return m_config ? m_config->object : nullptr; }
  std::shared_ptr<AECDbDispRepSet> set(const std::wstring& name) const;
  // Every call, in order ("open 3 for write", "close 3", ...).
  std::vector<std::string>& calls() { return m_calls; }
  void record(std::string call) { m_calls.push_back(std::move(call)); }

 private:
  template <class T>
  struct Entry {
    unsigned value;
    std::shared_ptr<T> object;
  };

  bool m_dictionary = false;
  unsigned m_next = 1;
  std::unique_ptr<Entry<AECDbDispRepConfig>> m_config;
  std::vector<Entry<AECDbDispRepSet>> m_sets;
  std::map<std::wstring, unsigned> m_representations;
  std::vector<std::string> m_calls;
};
