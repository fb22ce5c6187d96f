// The interactive processes that shape one review mark with three clicks
// (where it stands, how large it is, where its label goes), new or a copy
// of a mark under edit; one process class per mark kind.
#pragma once

#include "Model/Model.h"

namespace reviewer {

class IProcess {
 public:
  IProcess(int type, IModel& model, IObject* inition) : m_type(type), m_model(model), m_inition(inition) {}
  virtual ~IProcess();
  IProcess(const IProcess&) = delete;
  IProcess& operator=(const IProcess&) = delete;

  int Type() const { return m_type; }
  virtual void Run();
  virtual void Stop();
  virtual bool IsReadyForStop() { return m_inition && m_ready; }
  virtual void Draw(I_DrawTool& tool);
  virtual bool ChangeValue(double value, int id);
  virtual bool MouseEvent(I_DrawTool& tool, short nButton, short nShiftState, int x, int y, int mEvent);
  virtual bool Move(double x, double y, double z);
  virtual bool Click(double x, double y, double z);
  virtual void CreateObject() = 0;

  void AddToModel();
  IObject* GetObject() const { return m_object; }
  IObject* GetInition() const { return m_inition; }

 protected:
  int m_type;
  IModel& m_model;
  IObject* m_object = nullptr;
  IObject* m_inition;
  If_PlaceObject* m_placeObject = nullptr;
  bool m_ready = false;
};

// The click states.
enum clic { cl_1 = 0, cl_2 = 1, cl_3 = 2 };

// What the four kinds share: the three clicks and the moves between them;
// the kind sets the mark's size from the cursor in state cl_2.
template <class Kind>
class KindProcess : public IProcess {
 public:
  using IProcess::IProcess;
  void CreateObject() override;
  bool Move(double x, double y, double z) override;
  bool Click(double x, double y, double z) override;
  clic Regim() const { return m_regim; }

 protected:
  virtual void SetSize(const GkPlacement& place, const GkCartPoint& p) = 0;
  // The placement a new origin gets.
  virtual GkPlacement PlaceAt(const GkCartPoint& p) const;

  clic m_regim = cl_1;
  Kind* m_kind = nullptr;
};

class CircleProcess : public KindProcess<If_CircleObject> {
 public:
  CircleProcess(IModel& model, IObject* inition) : KindProcess(pt_circle, model, inition) {}
  bool ChangeValue(double value, int id) override;

 protected:
  void SetSize(const GkPlacement& place, const GkCartPoint& p) override;
  GkPlacement PlaceAt(const GkCartPoint& p) const override;
};

class RectProcess : public KindProcess<If_RectObject> {
 public:
  RectProcess(IModel& model, IObject* inition) : KindProcess(pt_rect, model, inition) {}

 protected:
  void SetSize(const GkPlacement& place, const GkCartPoint& p) override;
};

class RectCircleProcess : public KindProcess<If_RectCircleObject> {
 public:
  RectCircleProcess(IModel& model, IObject* inition) : KindProcess(pt_rectCircle, model, inition) {}

 protected:
  void SetSize(const GkPlacement& place, const GkCartPoint& p) override;
};

class ElipceProcess : public KindProcess<If_ElipceObject> {
 public:
  ElipceProcess(IModel& model, IObject* inition) : KindProcess(pt_elipce, model, inition) {}

 protected:
  void SetSize(const GkPlacement& place, const GkCartPoint& p) override;
};

// The process of a type (16 to 19) for a new mark (null) or for `mark`, run;
// null for other types.
IProcess* RunProcess(int type, IObject* mark, IModel& model);
// The process of a type, not yet run; null for other types.
IProcess* MakeProcess(int type, IObject* mark, IModel& model);
// The edit process type of a mark kind; -1 for a kind without one.
int EditProcessType(unsigned kind);

}  // namespace reviewer
