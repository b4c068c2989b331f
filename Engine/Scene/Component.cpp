/*
 * Ties a component to its node's world: enabling is handed to the world to act on, and routines go
 * to the world's scheduler with the component as their owner. Without a node, the routine calls do
 * nothing or report failure, while the world and name lookups require one.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/World.h"

namespace Engine {

// Copies only the base and the enabled flag; node, lifecycle state and slots start at their
// defaults.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() {
    if (node == nullptr) return;
    World& world = node->GetWorld();
    world.Unschedule(*this);
    // Routines are owned by this address, so none may outlast it.
    world.Routines().StopAll(this);
}

World& Component::GetWorld() const {
    return node->GetWorld();
}

const std::string& Component::Name() const {
    return node->Name();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (node != nullptr) node->GetWorld().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Also allowed in Awake, before the first OnEnable of a component that is about to be enabled.
    const bool canRun = node != nullptr && enabled && node->ActiveInHierarchy() && !destroying;
    // A refused routine is destroyed on return without having run a step.
    if (!canRun) {
        Log::Warning(
            Format("A timed routine was not started: the component on \"{0}\" is inactive or disabled.",
                   node != nullptr ? node->Name() : std::string()));
        return {};
    }
    return node->GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (node != nullptr) node->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (node != nullptr) node->GetWorld().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return node != nullptr && node->GetWorld().Routines().IsRunning(handle);
}

std::unique_ptr<Component> Component::Clone() const {
    if (typeOps == nullptr) return nullptr;
    std::unique_ptr<Component> copy = typeOps->clone(*this);
    // The copy constructor leaves this unset, and without it the copy could not be cloned in turn.
    if (copy != nullptr) copy->typeOps = typeOps;
    return copy;
}

}  // namespace Engine
