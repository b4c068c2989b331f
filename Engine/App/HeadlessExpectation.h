#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Result.h"

namespace Engine {

// What an author's test asserts of the screen, read from the words after `expect` (or `advance-until`),
// and checked against a snapshot with the story's fields (HeadlessStory.h).
//
//   expect speaker NAME        the dialogue's speaker is NAME ("" after "speaker": no name shown)
//   expect line TEXT           the dialogue's whole line is TEXT
//   expect shows TEXT          an active node's text contains TEXT
//   expect absent TEXT         no active node's text contains TEXT
//   expect sprite PATH         an active image shows the sprite PATH (a resource path)
//   expect scene NAME          the active scene is NAME
//   expect variable NAME VALUE the story variable NAME holds VALUE ("" after NAME: empty or unset)
//   expect log clean           no warning or error has been logged since the run began
//   expect choice TEXT         TEXT is among the options offered now
//   expect label NAME          the label above the story's current command is NAME
class HeadlessExpectation {
public:
    // Fails with the reason when `words` is no expectation.
    static Result<HeadlessExpectation> Parse(std::string_view words);

    // Holds, or fails saying what was found instead. `problems` are the warnings and errors logged so far.
    Result<void> Check(const Json& snapshot, const std::vector<std::string>& problems) const;

    const std::string& Kind() const { return kind; }

private:
    std::string kind;
    std::string subject;
    std::string value;
};

}  // namespace Engine
