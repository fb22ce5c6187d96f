// Variable parameters of model objects: a value with its caption, its
// unique variable name, an optional linked model variable and its flags.
// The host operations a record calls on a parameter are logged in Calls().
#pragma once

#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/Something.h>

#include <gmk/Tape.h>

#include <cstdint>
#include <string>
#include <vector>

// 22009: a variable of the model that a parameter is linked to.
class IfParVariable {
 public:
  static constexpr unsigned int kId = 22009;
  explicit IfParVariable(double value = 0, bool external = false);
  IfParVariable(const IfParVariable&) = delete;
  IfParVariable& operator=(const IfParVariable&) = delete;

  uint32_t AddRef() const { return ++m_count; }
  uint32_t Release() const;
  double GetValue() const { return m_value; }
  void SetValue(double value) { m_value = value; }
  // The test records for old versions consult: such a variable is stored as none.
  bool IsExternal() const { return m_external; }
  static long LiveCount();

 private:
  ~IfParVariable();
  double m_value;
  bool m_external;
  mutable uint32_t m_count = 0;
};

// The record of a linked variable: whether there is one, then its value.
void WriteParVariable(writer& out, const CountedPtr<IfParVariable>& variable);
void ReadParVariable(reader& in, CountedPtr<IfParVariable>& variable);

class VarParameter {
 public:
  explicit VarParameter(unsigned int captionId = 0) : m_caption(captionId) {}
  VarParameter(const VarParameter&) = default;
  VarParameter& operator=(const VarParameter&) = default;
  virtual ~VarParameter() = default;

  unsigned int GetCaptionId() const { return m_caption; }
  const std::string& GetUniqueName() const { return m_name; }
  // A fresh name from the source (none without one).
  void UpdateUniqueName(IfUniqueName* names);
  const CountedPtr<IfParVariable>& GetParVariable() const { return m_linked; }
  // Logged as "SetParVariable" with "null" for none.
  void SetParVariable(IfParVariable* variable);
  void ForgetVariable();
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  bool IsInRange() const { return m_inRange; }
  bool IsInformation() const { return m_information; }
  void SetAsInformation(bool information) { m_information = information; }
  // The host operation an old record calls instead of reading the flag.
  void ResetInformation();
  // The tail of every parameter record: the unique name and the flags.
  void WriteVarPar(writer& out) const;
  void ReadVarPar(reader& in);
  const std::vector<std::string>& Calls() const { return m_calls; }

 protected:
  void setInRange(bool inRange) { m_inRange = inRange; }
  void log(std::string call) { m_calls.push_back(std::move(call)); }

 private:
  unsigned int m_caption;
  std::string m_name;
  CountedPtr<IfParVariable> m_linked;
  bool m_modified = false;
  bool m_inRange = true;
  bool m_information = false;
  std::vector<std::string> m_calls;
};

class VarDouble : public VarParameter {
 public:
  VarDouble(unsigned int captionId, double value, double lower, double upper)
      : VarParameter(captionId), m_value(value), m_lower(lower), m_upper(upper) {}
  double GetValue() const { return m_value; }
  // A change beyond Math::LengthEps is stored, passed to the linked
  // variable and marks the parameter modified; the range flag follows.
  void SetValue(double value);
  // The value, the linked variable (read from version `limit` on), the tail.
  void Write(writer& out) const;
  void Read(reader& in, uint32_t limit);

 private:
  double m_value;
  double m_lower;
  double m_upper;
};

class VarBool : public VarParameter {
 public:
  VarBool(unsigned int captionId, bool value) : VarParameter(captionId), m_value(value) {}
  bool GetValue() const { return m_value; }
  // The rule of VarDouble with the values 0 and 1.
  void SetValue(bool value);
  // Stores without the rule, as records do.
  void SetStoredValue(bool value) { m_value = value; }
  int GetLook() const { return m_look; }
  void SetLook(int look) { m_look = look; }

 private:
  bool m_value;
  int m_look = 0;
};

// The host's list of an object's variable parameters (not owned); one that
// keeps an index enters every appended parameter there too.
class VarParArray {
 public:
  explicit VarParArray(bool indexed = false) : m_indexed(indexed) {}
  void Add(VarParameter* parameter) {
    m_items.push_back(parameter);
    if (m_indexed)
      m_index.push_back(parameter);
  }
  std::size_t Count() const { return m_items.size(); }
  VarParameter* operator[](std::size_t i) const { return m_items[i]; }
  const std::vector<VarParameter*>& Index() const { return m_index; }

 private:
  bool m_indexed;
  std::vector<VarParameter*> m_items;
  std::vector<VarParameter*> m_index;
};
