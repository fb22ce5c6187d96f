/*
 * Ties the legacy curve classes to the names under which they are stored, in both directions. For
 * reading, each name is registered with four functions that build, cast, read and write a record;
 * for writing, the exact type is looked up in a table of stored names. Two classes also get a
 * creator in the model builder, which is withdrawn again at unload. All of it is set off by one
 * constant initialised when the library loads.
 */
#include "LegacyRegistration.h"

#include "AnyCopyDeprecated.h"
#include "Curve2ProjectionDeprecated.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/Registrar.h>

#include <type_traits>

namespace legacy {

// The id is shared by all classes registered here, so the name alone tells them apart.
const GkUuid& LegacyClassId() {
  static const GkUuid id = [] {
    GkUuid value;
    value.data = 1;
    return value;
  }();
  return id;
}

// The stored names are in the form of the compiler's type names, a length and then the name, but
// lack the Deprecated ending: the class itself would give 25ProjectionCurveDeprecated, while the
// stored name is 15ProjectionCurve. Renaming a class therefore must not touch these strings, or
// stored models no longer match.
std::string LegacyPureName(const TapeBase& object, const std::type_info& exact, const VersionContainer& versions) {
  static const struct {
    const std::type_info* type;
    const char* storedName;
  } kNames[] = {
      {&typeid(ProjectionCurveDeprecated), "15ProjectionCurve"},
      {&typeid(AnyCopyBase_ProjectionCurveDeprecated), "27AnyCopyBase_ProjectionCurve"},
      {&typeid(OutLineCurveDeprecated), "12OutLineCurve"},
      {&typeid(AnyCopyBase_OutLineCurveDeprecated), "24AnyCopyBase_OutLineCurve"},
      {&typeid(CurveCrossingDeprecated), "13CurveCrossing"},
      {&typeid(AnyCopyBase_CurveCrossingDeprecated), "28AnyCopyBase_CurveCrossingSub"},
      {&typeid(Curve2ProjectionDeprecated), "16Curve2Projection"},
      {&typeid(OffsetCurve3DDeprecated), "13OffsetCurve3D"},
      {&typeid(AnyCopyBase_OffsetCurve3DDeprecated), "25AnyCopyBase_OffsetCurve3D"},
  };
  // The types are compared exactly, so a class derived from a listed one does not take over its
  // name.
  for (const auto& entry : kNames)
    if (*entry.type == exact)
      return pureName(entry.storedName);
  // The qualified call goes straight to the base version without virtual dispatch, so an override
  // that leads here is not entered again.
  return object.TapeBase::GetPureName(versions);
}

ClassDescriptor LegacyClassDescriptor(const TapeBase& object, const VersionContainer& versions) {
  return ClassDescriptor(object.GetPureName(versions), LegacyClassId());
}

namespace {

template <class T>
TapeBase* buildRecord() {
  T* object;
  // A class with a TapeInit constructor is built through it, to be filled by reading afterwards;
  // the others use their default constructor. The branch not chosen is not compiled, so a class
  // needs only one of the two.
  if constexpr (std::is_constructible_v<T, TapeInit>)
    object = new T(TapeInit{});
  else
    object = new T();
  // The conversion is made while the type is still known, since the TapeBase part need not lie at
  // the start of the object.
  return static_cast<TapeBase*>(object);
}

template <class T>
void* castRecord(const TapeBase* object) {
  // Gives null when the object is not a T. The result has to be exactly a T pointer, because the
  // read and write functions cast the bare pointer straight back to T.
  return const_cast<T*>(dynamic_cast<const T*>(object));
}

template <class T>
void readRecord(reader& in, void* object) {
  T::Read(in, static_cast<T*>(object));
}

template <class T>
void writeRecord(writer& out, const void* object) {
  T::Write(out, static_cast<const T*>(object));
}


// Removes a creator from the model builder when the library is unloaded.
class RegisteredFactory {
 public:
  explicit RegisteredFactory(unsigned int id) : m_id(id) {}
  // A copy would unregister the same id a second time when destroyed, so copying is ruled out.
  RegisteredFactory(const RegisteredFactory&) = delete;
  RegisteredFactory& operator=(const RegisteredFactory&) = delete;
  ~RegisteredFactory() { model::builder::impl::PartObjectRegistrar::Get().Unregister(m_id); }

 private:
  unsigned int m_id;
};

}  // namespace

}  // namespace legacy

// The statics are built only once, however often this is called. A new class needs its TapeClass
// here and, where its type name differs from the stored one, a row in LegacyPureName.
extern "C" void RegisterLegacyCurveClasses() {
  using namespace legacy;
  using Copy = AnyCopyBase_ProjectionCurveDeprecated;
  // Called first so that the id is built before the class records that use it and outlives them at
  // unload.
  LegacyClassId();
  // Function statics: built in this order at load, destroyed in reverse at unload.
  static const TapeClass projection("15ProjectionCurve", LegacyClassId(), buildRecord<ProjectionCurveDeprecated>,
                                    castRecord<ProjectionCurveDeprecated>, readRecord<ProjectionCurveDeprecated>,
                                    writeRecord<ProjectionCurveDeprecated>);
  static const TapeClass projectionCopy("37AnyCopyBase_ProjectionCurveDeprecated", LegacyClassId(),
                                        buildRecord<Copy>, castRecord<Copy>, readRecord<Copy>, writeRecord<Copy>);
  // Both names lead to the same four functions, so a record stored under either is read as the
  // same class.
  static const TapeClass projectionCopyOld("27AnyCopyBase_ProjectionCurve", LegacyClassId(), buildRecord<Copy>,
                                           castRecord<Copy>, readRecord<Copy>, writeRecord<Copy>);
  using OutlineCopy = AnyCopyBase_OutLineCurveDeprecated;
  static const TapeClass outline("12OutLineCurve", LegacyClassId(), buildRecord<OutLineCurveDeprecated>,
                                 castRecord<OutLineCurveDeprecated>, readRecord<OutLineCurveDeprecated>,
                                 writeRecord<OutLineCurveDeprecated>);
  static const TapeClass outlineCopy("34AnyCopyBase_OutLineCurveDeprecated", LegacyClassId(), buildRecord<OutlineCopy>,
                                     castRecord<OutlineCopy>, readRecord<OutlineCopy>, writeRecord<OutlineCopy>);
  static const TapeClass outlineCopyOld("24AnyCopyBase_OutLineCurve", LegacyClassId(), buildRecord<OutlineCopy>,
                                        castRecord<OutlineCopy>, readRecord<OutlineCopy>, writeRecord<OutlineCopy>);
  using CrossingCopy = AnyCopyBase_CurveCrossingDeprecated;
  static const TapeClass crossing("13CurveCrossing", LegacyClassId(), buildRecord<CurveCrossingDeprecated>,
                                  castRecord<CurveCrossingDeprecated>, readRecord<CurveCrossingDeprecated>,
                                  writeRecord<CurveCrossingDeprecated>);
  static const TapeClass crossingCopy("35AnyCopyBase_CurveCrossingDeprecated", LegacyClassId(),
                                      buildRecord<CrossingCopy>, castRecord<CrossingCopy>, readRecord<CrossingCopy>,
                                      writeRecord<CrossingCopy>);
  static const TapeClass crossingCopyOld("28AnyCopyBase_CurveCrossingSub", LegacyClassId(), buildRecord<CrossingCopy>,
                                         castRecord<CrossingCopy>, readRecord<CrossingCopy>,
                                         writeRecord<CrossingCopy>);
  RegisterCurveCrossingFactory();
  // Made right after the creator is registered, so its destructor has something to withdraw. Being
  // built later than the crossing's class records, it is destroyed before them, and the creator
  // goes first.
  static const RegisteredFactory crossingFactory(IfCurveCrossingBaseDeprecated::kId);
  static const TapeClass twoProjections("16Curve2Projection", LegacyClassId(), buildRecord<Curve2ProjectionDeprecated>,
                                        castRecord<Curve2ProjectionDeprecated>,
                                        readRecord<Curve2ProjectionDeprecated>,
                                        writeRecord<Curve2ProjectionDeprecated>);
  using OffsetCopy = AnyCopyBase_OffsetCurve3DDeprecated;
  static const TapeClass offset("13OffsetCurve3D", LegacyClassId(), buildRecord<OffsetCurve3DDeprecated>,
                                castRecord<OffsetCurve3DDeprecated>, readRecord<OffsetCurve3DDeprecated>,
                                writeRecord<OffsetCurve3DDeprecated>);
  static const TapeClass offsetCopy("35AnyCopyBase_OffsetCurve3DDeprecated", LegacyClassId(), buildRecord<OffsetCopy>,
                                    castRecord<OffsetCopy>, readRecord<OffsetCopy>, writeRecord<OffsetCopy>);
  static const TapeClass offsetCopyOld("25AnyCopyBase_OffsetCurve3D", LegacyClassId(), buildRecord<OffsetCopy>,
                                       castRecord<OffsetCopy>, readRecord<OffsetCopy>, writeRecord<OffsetCopy>);
  // The same pairing as for the crossing: register the creator, then build the static that
  // unregisters it.
  RegisterOffsetCurveFactory();
  static const RegisteredFactory offsetFactory(IfOffsetCurve3DDeprecated::kId);
  (void)offset;
  (void)offsetCopy;
  (void)offsetCopyOld;
  (void)offsetFactory;
  (void)twoProjections;
  (void)crossing;
  (void)crossingCopy;
  (void)crossingCopyOld;
  (void)crossingFactory;
  (void)projection;
  (void)projectionCopy;
  (void)projectionCopyOld;
  (void)outline;
  (void)outlineCopy;
  (void)outlineCopyOld;
}

namespace {

// The value itself is of no interest; initialising it makes the call when the library is loaded,
// and the comma expression supplies the true.
const bool registeredAtLoad = (RegisterLegacyCurveClasses(), true);

}  // namespace
