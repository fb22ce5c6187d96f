// Names of properties and attributes that the handlers treat apart.
#pragma once

namespace productData {

// Its changes are checked, and its resets done, on kMaterialName.
inline constexpr wchar_t kMaterial[] = L"material";
inline constexpr wchar_t kMaterialName[] = L"material.name";
inline constexpr wchar_t kFormat[] = L"format";
// Held per pair of keys, not per object.
inline constexpr wchar_t kCount[] = L"count";
inline constexpr wchar_t kExpression[] = L"expression";
inline constexpr wchar_t kFromSource[] = L"fromSource";

}  // namespace productData
