// The kernel curve that a line of a saved Tarven document holds, read back
// from the curve object's bytes.
#pragma once

#include <gmk/GkCurve.h>
#include <gmk/Tape.h>

#include <memory>
#include <string>
#include <vector>

namespace imptest {

// The kernel curve a saved curve object holds; null for none.
inline std::unique_ptr<GkCurve> savedCurve(const std::string& line) {
  const std::string key = " curve=\"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos)
    return nullptr;
  const std::size_t begin = at + key.size(), end = line.find('"', begin);
  std::vector<unsigned char> bytes;
  for (std::size_t i = begin; i + 1 < end; i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(line.substr(i, 2), nullptr, 16)));
  reader in(bytes);
  std::unique_ptr<TapeBase> object(in.readOwnedObject());
  if (!in.good() || !dynamic_cast<GkCurve*>(object.get()))
    return nullptr;
  return std::unique_ptr<GkCurve>(dynamic_cast<GkCurve*>(object.release()));
}

}  // namespace imptest
