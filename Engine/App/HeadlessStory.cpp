/*
 * Gives access to the installed story without passing it around.
 */
#include "Engine/App/HeadlessStory.h"

#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

HeadlessStory* HeadlessStory::Current() {
    return ScopedCurrent<HeadlessStory>::Installed();
}

}  // namespace Engine
