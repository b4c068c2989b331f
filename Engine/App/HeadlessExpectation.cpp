/*
 * Splits the words of an expectation into a kind, a subject and a value, then compares them with a
 * snapshot's JSON. Parse turns away unknown kinds and missing operands, so Check can choose its
 * comparison by kind without looking at the operands again. The helpers read a missing field as
 * null and null as empty text, so a snapshot without the story's fields leads to an ordinary
 * mismatch, or to a match with an empty value. Failures carry what was found, ready to be shown to
 * the user.
 */
#include "Engine/App/HeadlessExpectation.h"

#include <array>

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

namespace Engine {
namespace {

// A kind added here needs its own branch in Check: without one it would reach the end of Check and
// hold for whatever the snapshot contains.
constexpr std::array Kinds{"speaker", "line",     "shows", "absent", "sprite",
                           "scene",   "variable", "log",   "choice", "label"};

// Strings are taken as they are because dump would put quotes around them. Other values become
// their JSON text, so a variable holding the number 12 and one holding the string "12" both match
// `12`.
std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

// Returns a shared null instead of failing, which lets lookups be nested. A found value is a
// reference into `object` and is valid no longer than it.
const Json& Field(const Json& object, std::string_view name) {
    static const Json none;
    if (!object.is_object()) return none;
    auto found = object.find(std::string(name));
    return found != object.end() ? *found : none;
}

// `whole` asks for equality instead of containment. Nodes whose field is null or absent are passed
// over, so they cannot match.
bool AnyNode(const Json& snapshot, std::string_view field, std::string_view wanted, bool whole) {
    for (const Json& node : Field(snapshot, "nodes")) {
        const Json& value = Field(node, field);
        if (!value.is_string()) continue;
        const std::string& text = value.get_ref<const std::string&>();
        if (whole ? text == wanted : text.find(wanted) != std::string::npos) return true;
    }
    return false;
}

Result<void> Same(std::string_view what, const std::string& found, const std::string& wanted) {
    if (found == wanted) return {};
    return Failure(Format("{0} is \"{1}\", not \"{2}\"", what, found, wanted));
}

Result<void> CheckDialogue(const Json& snapshot, std::string_view field, const std::string& wanted) {
    const Json& dialogue = Field(snapshot, "dialogue");
    // Fails even when `wanted` is empty: `speaker` with no name still needs a line on screen.
    if (!dialogue.is_object()) return Failure(Format("no dialogue line is shown (wanted \"{0}\")", wanted));
    return Same(field == "speaker" ? "the speaker" : "the line", TextOf(Field(dialogue, field)), wanted);
}

Result<void> CheckChoice(const Json& snapshot, const std::string& wanted) {
    std::string offered;
    for (const Json& choice : Field(snapshot, "choices")) {
        if (TextOf(choice) == wanted) return {};
        offered += (offered.empty() ? "" : ", ") + TextOf(choice);
    }
    return Failure(
        Format("\"{0}\" is not offered (offered: {1})", wanted, offered.empty() ? "none" : offered));
}

}  // namespace

// For example, "variable gold 12" gives kind "variable" and rest "gold 12", which is split again
// into subject "gold" and value "12".
Result<HeadlessExpectation> HeadlessExpectation::Parse(std::string_view words) {
    words = TrimView(words);
    std::size_t blank = words.find_first_of(" \t");
    HeadlessExpectation expectation;
    expectation.kind = std::string(words.substr(0, blank));
    std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : TrimView(words.substr(blank));
    if (std::find(Kinds.begin(), Kinds.end(), expectation.kind) == Kinds.end())
        return Failure(Format("unknown expectation \"{0}\"", expectation.kind));
    if (expectation.kind == "log") {
        if (rest != "clean") return Failure("expected \"log clean\"");
        return expectation;
    }
    if (expectation.kind == "variable") {
        std::size_t gap = rest.find_first_of(" \t");
        expectation.subject = std::string(rest.substr(0, gap));
        if (gap != std::string_view::npos) expectation.value = std::string(TrimView(rest.substr(gap)));
        if (expectation.subject.empty()) return Failure("which variable?");
        return expectation;
    }
    expectation.value = std::string(rest);
    // An empty speaker is a real expectation, a line without a name; for the other kinds left here
    // it is a mistake.
    if (expectation.value.empty() && expectation.kind != "speaker")
        return Failure(Format("\"{0}\" needs a text after it", expectation.kind));
    return expectation;
}

Result<void> HeadlessExpectation::Check(const Json& snapshot,
                                        const std::vector<std::string>& problems) const {
    if (kind == "speaker" || kind == "line")
        return CheckDialogue(snapshot, kind == "line" ? "text" : kind, value);
    if (kind == "choice") return CheckChoice(snapshot, value);
    if (kind == "scene") return Same("the scene", TextOf(Field(snapshot, "scene")), value);
    if (kind == "label") return Same("the label", TextOf(Field(snapshot, "label")), value);
    if (kind == "variable") {
        return Same(Format("variable \"{0}\"", subject), TextOf(Field(Field(snapshot, "variables"), subject)),
                    value);
    }
    // Judged by `problems`, not by the snapshot's own log field.
    if (kind == "log") {
        if (problems.empty()) return {};
        return Failure(Format("{0} logged, the first: {1}", problems.size(), problems.front()));
    }
    if (kind == "sprite") {
        if (AnyNode(snapshot, "sprite", value, true)) return {};
        return Failure(Format("no active image shows \"{0}\"", value));
    }
    bool shown = AnyNode(snapshot, "text", value, false);
    if (kind == "shows" && !shown) return Failure(Format("no active text contains \"{0}\"", value));
    if (kind == "absent" && shown) return Failure(Format("an active text contains \"{0}\"", value));
    return {};
}

}  // namespace Engine
