/*
 * Model variables that keep their own value and pass each accepted change on to a linked,
 * reference-counted IfParVariable. Reading takes the parts in the order writing puts them: the
 * value, the linked variable behind a presence flag, then the name and the modified flag. The
 * linked variable is stored by value, so reading makes a new one.
 */
#include <tarven3d/core/VarParameter.h>

#include <gmk/Math.h>

#include <atomic>
#include <cmath>

namespace {

std::atomic<long>& liveVariables() {
  static std::atomic<long> count{0};
  return count;
}

}  // namespace

IfParVariable::IfParVariable(double value, bool external) : m_value(value), m_external(external) { ++liveVariables(); }

IfParVariable::~IfParVariable() { --liveVariables(); }

uint32_t IfParVariable::Release() const {
  // A count of zero deletes at once, so an object that was never counted can be dropped and the
  // count is not decremented from zero.
  if (m_count == 0 || --m_count == 0) {
    delete this;
    return 0;
  }
  return m_count;
}

long IfParVariable::LiveCount() { return liveVariables().load(); }

void WriteParVariable(writer& out, const CountedPtr<IfParVariable>& variable) {
  out.writeBool(bool(variable));
  if (variable)
    out.writeDouble(variable->GetValue());
}

void ReadParVariable(reader& in, CountedPtr<IfParVariable>& variable) {
  variable.reset();
  if (!in.readBool() || !in.good())
    return;
  const double value = in.readDouble();
  if (!in.good())
    return;
  variable = CountedPtr<IfParVariable>(new IfParVariable(value));
}

void VarParameter::UpdateUniqueName(IfUniqueName* names) {
  if (names)
    m_name = "v" + std::to_string(names->MakeUniqueId());
}

void VarParameter::SetParVariable(IfParVariable* variable) {
  log(variable ? "SetParVariable" : "SetParVariable null");
  m_linked = CountedPtr<IfParVariable>(variable);
}

void VarParameter::ForgetVariable() {
  log("ForgetVariable");
  m_linked.reset();
}

void VarParameter::ResetInformation() {
  log("ResetInformation");
  m_information = false;
}

void VarParameter::WriteVarPar(writer& out) const {
  out.writeCount(m_name.size());
  out.writeBlock(m_name.data(), m_name.size());
  out.writeBool(m_modified);
}

void VarParameter::ReadVarPar(reader& in) {
  const uint64_t size = in.readCount(1);
  std::string name(std::size_t(size), '\0');
  if (size && !in.readBlock(name.data(), name.size()))
    return;
  // Set only after the whole block has been read: a short read keeps the old name.
  m_name = name;
  m_modified = in.readBool();
}

void VarDouble::SetValue(double value) {
  // Compared with the last accepted value, so small steps add up until their sum passes LengthEps.
  if (std::fabs(value - m_value) <= Math::LengthEps)
    return;
  m_value = value;
  if (const auto& linked = GetParVariable())
    linked->SetValue(value);
  SetModified(true);
  // A value outside the bounds is still stored and passed on; only the flag tells.
  setInRange(m_lower <= value && value <= m_upper);
}

void VarDouble::Write(writer& out) const {
  out.writeDouble(m_value);
  WriteParVariable(out, GetParVariable());
  WriteVarPar(out);
}

void VarDouble::Read(reader& in, uint32_t limit) {
  m_value = in.readDouble();
  // Below `limit` no linked variable is read from the stream and the old link is dropped.
  if (int32_t(in.AppVersion()) >= int32_t(limit)) {
    CountedPtr<IfParVariable> linked;
    ReadParVariable(in, linked);
    SetParVariable(linked.get());
  } else {
    SetParVariable(nullptr);
  }
  ReadVarPar(in);
}

void VarBool::SetValue(bool value) {
  if (value == m_value)
    return;
  m_value = value;
  if (const auto& linked = GetParVariable())
    linked->SetValue(value ? 1.0 : 0.0);
  SetModified(true);
}
