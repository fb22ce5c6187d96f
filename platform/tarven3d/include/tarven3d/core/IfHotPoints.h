// 2127: an object that offers hot points to drag and driving dimensions made from them.
#pragma once

#include <tarven3d/core/GenerativeDimensionsOwner.h>
#include <tarven3d/core/HotPointParam.h>
#include <tarven3d/core/Something.h>

// A variant of how an operation lays its dimensions out (not looked into by the stand-in).
struct OperationSpecificDispositionVariant {};

class IfHotPoints : public IfSomething {
 public:
  static constexpr unsigned int kId = 2127;
  // Appends new hot points the list's user deletes.
  virtual void GetHotPoints(RPArray<HotPointParam>& list, IfComponent& first, IfComponent& second,
                            ActiveHotPoints active) = 0;
  virtual void UpdateHotPoints(RPArray<HotPointParam>& list, ActiveHotPoints active, D3Draw& draw) = 0;
  virtual bool BeginDragHotPoint(HotPointParam& hotPoint) = 0;
  virtual bool ChangeHotPoint(HotPointParam& hotPoint, const GkVector3D& drag, double step, D3Draw& draw) = 0;
  virtual bool EndDragHotPoint(HotPointParam& hotPoint, D3Draw& draw) = 0;
  virtual bool IsDimensionsAllowed() const = 0;
  virtual void CreateDimensionsByHotPoints(IfUniqueName* names, SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                           const RPArray<HotPointParam>& list) = 0;
  virtual void UpdateDimensionsByHotPoints(const SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                           const RPArray<HotPointParam>& list,
                                           const PArray<OperationSpecificDispositionVariant>* variants) = 0;
  virtual void AssignDimensionsVariables(const SFDPArray<PartObject>& objects) = 0;
};
