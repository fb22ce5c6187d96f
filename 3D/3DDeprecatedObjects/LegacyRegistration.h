// The library's registrations with the kernel's stream registry and the
// model builder, and the names under which its objects are stored.
#pragma once

#include "LegacyExport.h"

#include <gmk/Tape.h>

#include <string>
#include <typeinfo>

namespace legacy {

// The class identifier of every legacy record: sixteen zero bytes, the trailing field 1.
LEGACY3D_API const GkUuid& LegacyClassId();

// The stored name of an object whose most-derived class is `exact`: the old
// name for the legacy classes, the kernel's default for any other class.
// Classes are compared by type_info, not by the address of their names,
// which differs between shared objects.
std::string LegacyPureName(const TapeBase& object, const std::type_info& exact, const VersionContainer& versions);

// The descriptor of a legacy object: its virtual GetPureName and the shared identifier.
ClassDescriptor LegacyClassDescriptor(const TapeBase& object, const VersionContainer& versions);

}  // namespace legacy

// The load-time initialiser.
extern "C" LEGACY3D_API void RegisterLegacyCurveClasses();
