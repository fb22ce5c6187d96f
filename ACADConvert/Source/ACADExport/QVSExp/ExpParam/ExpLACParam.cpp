#include "ExpLACParam.h"

#include <gmk/Math.h>

#include <typeinfo>

const char* const kExpConverterAppId = "06C514F6-E527-4B39-B930-BCF16E3A6566";

namespace {

TapeBase* make_ExpLACParam() { return new ExpLACParam; }

void* cast_ExpLACParam(const TapeBase* object) {
  return object ? const_cast<ExpLACParam*>(dynamic_cast<const ExpLACParam*>(object)) : nullptr;
}

void readExpLACParam(reader& in, void* object) { ExpLACParam::Read(in, static_cast<ExpLACParam*>(object)); }
void writeExpLACParam(writer& out, const void* object) {
  ExpLACParam::Write(out, static_cast<const ExpLACParam*>(object));
}

// Files name the empty application id; those of the converter's id are only read.
const TapeClass registration(typeid(ExpLACParam).name(), GkUuid(), &make_ExpLACParam, &cast_ExpLACParam,
                             &readExpLACParam, &writeExpLACParam);
const TapeClass converterRegistration(typeid(ExpLACParam).name(), GkUuid::FromText(kExpConverterAppId),
                                      &make_ExpLACParam, &cast_ExpLACParam, &readExpLACParam, nullptr);

}  // namespace

ClassDescriptor ExpLACParam::GetClassDescriptor(const VersionContainer& versions) const {
  return ClassDescriptor(GetPureName(versions), GkUuid());
}

void ExpLACParam::Read(reader& in, ExpLACParam* pObj) {
  if (!pObj)
    return;
  if (IsVersion16bit(in.MathVersion())) {
    // Such a stream cannot carry the 32-bit fields.
    in.setState(io::failbit);
    pObj->m_objLAC = ObjLAC(0);
    pObj->m_crColor = 0;
  } else {
    pObj->m_objLAC = ObjLAC(in.readInt32());
    pObj->m_crColor = in.readInt32();
  }
  pObj->m_bChangeLayer = in.readBool();
  pObj->m_strLayerName = in.readString();
}

void ExpLACParam::Write(writer& out, const ExpLACParam* pObj) {
  if (!pObj)
    return;
  if (IsVersion16bit(out.MathVersion())) {
    out.setState(io::failbit);
  } else {
    out.writeInt32(int32_t(pObj->m_objLAC));
    out.writeInt32(pObj->m_crColor);
  }
  out.writeBool(pObj->m_bChangeLayer);
  out.writeString(pObj->m_strLayerName);
}
