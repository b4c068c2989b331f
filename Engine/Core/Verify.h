#pragma once

// Checks an invariant of the engine's own code: a condition that holds unless the code itself is wrong (a
// caller's misuse or bad input is logged and survived instead; an operation that can really fail returns a
// Result). When the condition is false it logs "Invariant failed: CONDITION (FILE:LINE)" as an error through
// the engine log and aborts. It does so in every build: tests and the game build in one configuration, and a
// program past a broken invariant is in a state nothing was written for, so stopping with the place named is
// safer than going on. The condition is evaluated exactly once.
#define ENGINE_VERIFY(condition) \
    ((condition) ? static_cast<void>(0) : ::Engine::VerifyFailed(#condition, __FILE__, __LINE__))

namespace Engine {

// Logs the failed invariant and aborts; called by ENGINE_VERIFY only.
[[noreturn]] void VerifyFailed(const char* condition, const char* file, int line);

}  // namespace Engine
