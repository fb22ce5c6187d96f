// Progress of long kernel work, and the messages it shows. A message
// (IStrData) is read by a visitor that knows its kind of content: the
// kernel's ids of a progress bar, or a text.
#pragma once

#include <cstddef>
#include <string>

class IStrVisitor {
 public:
  virtual ~IStrVisitor() = default;
};

// Reads messages whose content is an Id.
template <class Id>
class TStrVisitor : public virtual IStrVisitor {
 public:
  virtual bool Visit(const Id& id) = 0;
};

class IStrData {
 public:
  virtual ~IStrData() = default;
  // False when the visitor cannot read this kind of message.
  virtual bool Accept(IStrVisitor& visitor) const = 0;
};

template <class Id>
class TStrData : public IStrData {
 public:
  explicit TStrData(Id id) : m_id(std::move(id)) {}
  const Id& Get() const { return m_id; }
  bool Accept(IStrVisitor& visitor) const override {
    auto* reader = dynamic_cast<TStrVisitor<Id>*>(&visitor);
    return reader && reader->Visit(m_id);
  }

 private:
  Id m_id;
};

using GkTextMessage = TStrData<std::wstring>;

// The steps of the kernel's converters.
enum GkeProgBarId_Converters {
  pbarId_Cnv_Beg = 19,
  pbarId_Cnv_Parse_Data = 20,
  pbarId_Cnv_Create_Objects = 21,
  pbarId_Cnv_Process_Surfaces = 22,
  pbarId_Cnv_Process_Annotation = 23,
  pbarId_Cnv_Create_Model = 24,
  pbarId_Cnv_Write_Model = 25,
  pbarId_Cnv_End = 26,
};

using GkConverterMessage = TStrData<GkeProgBarId_Converters>;

class IGetMsg {
 public:
  virtual ~IGetMsg() = default;
  // The text of a message, null when there is none.
  virtual const wchar_t* Msg(IStrData& data) = 0;
};

class IProgressIndicator : public IGetMsg {
 public:
  virtual bool Initialize(std::size_t range, std::size_t step, IStrData& message) = 0;
  virtual bool Progress(std::size_t done) = 0;
  virtual bool Success() = 0;
  virtual bool IsCancel() = 0;
  virtual void SetCancel(bool cancel) = 0;
  virtual void Stop() = 0;
};

// How curves are stepped into points: the step type, the sag, the largest
// turn between steps, the longest step, the most steps (0: no bound).
struct GkStepData {
  int stepType = 1;
  double sag = 0;
  double angle = 0;
  double length = 1e10;
  std::size_t maxCount = 0;
  IProgressIndicator* progress = nullptr;
};
