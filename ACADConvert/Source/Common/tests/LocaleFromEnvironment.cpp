// Tarven runs its plug-ins in the user's locale: the tests take theirs from
// the environment (C.UTF-8 under ctest) for case mapping and multibyte text.
#include <clocale>

namespace {

const bool localeTaken = std::setlocale(LC_ALL, "") != nullptr;

}  // namespace
