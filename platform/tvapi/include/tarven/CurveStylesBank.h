// Tarven's bank of curve styles, walked by index, and the style definitions
// each document holds: styles taken from style libraries among them.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/WsStylesBank.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One style definition of a document.
class WsStyleDefinition {
 public:
  // The definition came from a style library.
  static constexpr uint32_t flagFromLibrary = 2;

  virtual ~WsStyleDefinition() = default;
  virtual std::unique_ptr<WsStyleDefinition> Clone() const = 0;
  WsStyleId GetStyleId() const { return m_id; }
  void SetStyleId(WsStyleId id) { m_id = id; }
  uint32_t GetFlags() const { return m_flags; }

 protected:
  explicit WsStyleDefinition(uint32_t flags) : m_flags(flags) {}

 private:
  WsStyleId m_id;
  uint32_t m_flags;
};

// A curve style of a library or a document: its number and name.
class GrUserCurveStyle {
 public:
  GrUserCurveStyle() = default;
  GrUserCurveStyle(int number, std::wstring name) : m_number(number), m_name(std::move(name)) {}
  int GetNumber() const { return m_number; }
  const std::wstring& GetName() const { return m_name; }

 private:
  int m_number = 0;
  std::wstring m_name;
};

// A definition taken from a style library: the style and the library's path.
class WsStyleLibDefinition : public WsStyleDefinition {
 public:
  // Null when the definition names no library.
  const std::wstring* GetPath() const { return m_path.empty() ? nullptr : &m_path; }
  // The style's number inside its library.
  double GetNumber() const { return m_number; }

 protected:
  WsStyleLibDefinition(double number, std::wstring path)
      : WsStyleDefinition(flagFromLibrary), m_number(number), m_path(std::move(path)) {}

 private:
  double m_number;
  std::wstring m_path;
};

class GrUserCurveStyleLibDefinition final : public WsStyleLibDefinition {
 public:
  GrUserCurveStyleLibDefinition(const GrUserCurveStyle& style, const std::wstring& path)
      : WsStyleLibDefinition(style.GetNumber(), path), m_style(style) {}
  std::unique_ptr<WsStyleDefinition> Clone() const override {
    return std::make_unique<GrUserCurveStyleLibDefinition>(*this);
  }
  const GrUserCurveStyle& GetStyle() const { return m_style; }

 private:
  GrUserCurveStyle m_style;
};

// The style definitions of one document; a copy holds copies of them.
class WsStyleDefinitionContainer {
 public:
  WsStyleDefinitionContainer() = default;
  WsStyleDefinitionContainer(const WsStyleDefinitionContainer& other);
  WsStyleDefinitionContainer& operator=(const WsStyleDefinitionContainer& other);

  std::size_t GetCount() const { return m_definitions.size(); }
  bool IsEmpty() const { return m_definitions.empty(); }
  // Null past the end.
  const WsStyleDefinition* GetDefinition(std::size_t i) const;
  // Takes the definition and gives it its id in the document: a style of a
  // library (kind cs_local) numbered one above those held, or the id of the
  // definition already held for the same library style.
  WsStyleId AddDefinition(std::unique_ptr<WsStyleDefinition> definition);

 private:
  std::vector<std::unique_ptr<WsStyleDefinition>> m_definitions;
};

class GrCurveStylesBank : public WsStylesBank {
 public:
  WsStyleId GetTrueId(WsStyleId id) const override;
  // The curve styles of the application, system styles first.
  int GetStyleCount() const;
  // The definitions of the active document; null without one.
  WsStyleDefinitionContainer* GetCurrentContainer();
  // The active document's curve style of that name, by its local id (kind
  // cs_local); the null id when it has none. `kind`, `scope` and `flags`
  // are Tarven's.
  WsStyleId FindStyle(const std::wstring& name, int kind, int scope, int flags) const;
};

GrCurveStylesBank& GetGrCurveStylesBank();
