// Helpers shared by the containers: the checks and the ownership step taken
// when an object joins an array or a dictionary.
#pragma once

#include "QV/PDFW/pdfw_objects.h"

// Null (0x1033, recorded only when no code is recorded yet, so that a failed
// constructor keeps its own) and already owned objects (0x1033 recorded) are
// refused; neither is released.
PDFW_STATUS PDFW_Obj_CheckMember(PDFW_Error error, void* obj);

// What the container stores for `obj`: the object itself, or a new proxy when
// it is indirect. Null and the recorded code when the proxy cannot be made.
void* PDFW_Obj_MakeMember(PDFW_MMgr mmgr, void* obj);

// Marks the stored member as owned by its container.
void PDFW_Obj_AdoptMember(void* member);

// Releases what a failed addition was given: the proxy made for it and the
// object itself unless it is indirect.
void PDFW_Obj_DropMember(PDFW_MMgr mmgr, void* obj, void* member);
