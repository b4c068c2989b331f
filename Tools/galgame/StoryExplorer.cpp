/*
 * Plays a story script in every way a player could, up to a state limit, and reports the endings,
 * dead ends, unreached labels and locked items it finds. A queue of visits drives the walk: each
 * is run forward without the player until a decision, ending or dead end, and a decision not met
 * before with the same variables queues one visit per possible action. Because the queue is first
 * in, first out, the first route found to a place has the fewest player steps. The finished report
 * can be rendered as JSON, plain text or a Graphviz graph.
 */
#include "Tools/galgame/StoryExplorer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "Engine/Core/Format.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"

namespace GalgameTool {
namespace {

using GalgameFramework::GalgameRuntimeState;
using GalgameFramework::NovelCommand;
using GalgameFramework::NovelCommandType;
using GalgameFramework::NovelScript;

// A state waiting to be explored: where the story stands, its variables, and how it was reached.
struct Visit {
    // Moves forward while the visit is run, so afterwards it names the command where the run
    // stopped.
    std::int32_t index = 0;
    GalgameRuntimeState variables;
    // Position in the walk's node list of the decision this came from, or -1 at the start. It is
    // used to rebuild routes.
    std::int64_t parent = -1;
    // Script index of that decision, or -1 at the start. It is used for graph edges, where states
    // with different variables share one point.
    std::int32_t fromPoint = -1;
    std::string step;
};

// What running on from a state without the player meets.
struct Stop {
    enum class Kind { Decision, Ending, DeadEnd } kind = Kind::Decision;
    std::string deadEnd;  // its kind
    std::string why;
};

// False for empty text, so an empty code lock answer counts as one that can't be typed.
bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Walk {
public:
    Walk(const NovelScript& script, const GalgameFramework::GalgameCollectionConfig* collection,
         std::size_t maxStates, std::size_t codeLockDigits)
        : script(script), collection(collection), codeLockDigits(codeLockDigits) {
        // The limit lives in the report, where both the walk and the printed result read it.
        report.maxStates = maxStates;
    }

    // Good for one call per object, since the report is moved out at the end. The summary lists
    // are filled only after the queue has drained, when the sets of reached labels and unlocked
    // items are complete.
    ExplorationReport Run(std::int32_t startIndex) {
        Enqueue(Visit{startIndex, {}, -1, -1, {}});
        while (!queue.empty()) {
            Visit visit = std::move(queue.front());
            queue.pop_front();
            Explore(std::move(visit));
        }
        Finish();
        return std::move(report);
    }

private:
    // An index outside the script gives "name:end", and a line that can't be located gives the
    // script's name alone.
    std::string Where(std::int32_t index) const {
        if (index < 0 || index >= script.Count()) return Engine::Format("{0}:end", script.Name());
        auto place = script.Locate(script.Item(index).lineNumber);
        return place ? Engine::Format("{0}:{1}", place->file, place->line) : script.Name();
    }

    // Identifies a state by position and variables. Names are sorted first so that the order in
    // which variables are stored can't make equal states look different: index 5 with b=2 and a=1
    // gives 5, a, 1, b, 2, joined by control characters that keep names and values apart.
    static std::string Key(std::int32_t index, const GalgameRuntimeState& state) {
        std::map<std::string, std::string> sorted;
        for (const auto& [name, value] : state.Variables()) sorted[name] = value;
        std::string key = std::to_string(index);
        for (const auto& [name, value] : sorted) key += '\x1f' + name + '\x1e' + value;
        return key;
    }

    void Enqueue(Visit visit) { queue.push_back(std::move(visit)); }

    // An unknown label falls through to the command after `from`. With `blankGoesOn`, a label of
    // only spaces and tabs does so without being looked up.
    std::int32_t JumpTarget(std::int32_t from, std::string_view label, bool blankGoesOn) const {
        std::int32_t index = -1;
        if (blankGoesOn && label.find_first_not_of(" \t") == std::string_view::npos) return from + 1;
        return script.TryGetLabelIndex(label, index) ? index : from + 1;
    }

    // Runs the commands that need no player from `visit.index`, as the story screen would.
    Stop RunOn(Visit& visit) {
        // Bounds a run that meets no decision. A script of 10 commands gets 56 steps, and a run
        // that uses them all is reported as an endless loop.
        const std::int64_t limit = static_cast<std::int64_t>(script.Count()) * 4 + 16;
        const std::int32_t entered = visit.index;
        for (std::int64_t step = 0; step < limit; ++step) {
            if (visit.index < 0 || visit.index >= script.Count())
                return {Stop::Kind::DeadEnd, "off-the-end", "the story runs off the end of the script"};
            const NovelCommand& command = script.Item(visit.index);
            switch (command.type) {
                case NovelCommandType::Label:
                    reachedLabels.insert(command.label);
                    ++visit.index;
                    break;
                case NovelCommandType::SetVariable:
                    visit.variables.SetVariable(command.variableName, command.variableValue);
                    ++visit.index;
                    break;
                case NovelCommandType::IfJump:
                    // A true condition whose label is unknown ends up on the next command, just
                    // like a false one.
                    visit.index = visit.variables.VariableMatches(
                                      command.variableName, command.compareOperator, command.compareValue)
                                      ? JumpTarget(visit.index, command.targetLabel, false)
                                      : visit.index + 1;
                    break;
                case NovelCommandType::Jump:
                    visit.index = JumpTarget(visit.index, command.targetLabel, false);
                    break;
                // The index stays on the decision command, which the state key, the caption and
                // the branching all read.
                case NovelCommandType::Choice:
                case NovelCommandType::Hotspot:
                case NovelCommandType::Input:
                    return {Stop::Kind::Decision, {}, {}};
                case NovelCommandType::EndingCard:
                case NovelCommandType::End:
                case NovelCommandType::LoadScene:
                    return {Stop::Kind::Ending, {}, {}};
                // Other commands don't affect where the story goes, so they are stepped over.
                default:
                    ++visit.index;
                    break;
            }
        }
        visit.index = entered;  // told where the endless run begins
        return {Stop::Kind::DeadEnd, "endless-loop", "the story loops here for ever with no way on"};
    }

    // Climbs the parent links from `node` to the start, collecting steps from last to first, then
    // reverses them. `last` is the step of a visit that has no node of its own yet. The start's
    // empty step is left out.
    std::vector<std::string> Route(std::int64_t node, const std::string& last) const {
        std::vector<std::string> route;
        if (!last.empty()) route.push_back(last);
        for (; node >= 0; node = nodes[static_cast<std::size_t>(node)].parent) {
            if (!nodes[static_cast<std::size_t>(node)].step.empty())
                route.push_back(nodes[static_cast<std::size_t>(node)].step);
        }
        std::reverse(route.begin(), route.end());
        return route;
    }

    void Point(std::int32_t index, std::string caption, const Visit& visit) {
        // The first caption given to an index stays. A choice with no available option therefore
        // keeps its "choice at" caption when it is also reported as a dead end.
        if (pointCaptions.emplace(index, caption).second)
            report.points.emplace_back(index, std::move(caption));
        // The step is part of the key, so two options leading to the same point give two edges,
        // while the same step taken with other variables adds none.
        if (edgeKeys.insert(Engine::Format("{0}>{1}>{2}", visit.fromPoint, index, visit.step)).second)
            report.edges.push_back({visit.fromPoint, index, visit.step});
    }

    void DeadEnd(const Visit& visit, const std::string& kind, const std::string& why,
                 const std::string& answer = {}) {
        // Drawn before the duplicate test, so every way into a dead end appears in the graph
        // although the dead end is listed once, with the first route found.
        Point(visit.index, "dead end at " + Where(visit.index), visit);
        if (!deadEndKeys.insert(Engine::Format("{0}>{1}", visit.index, why)).second) return;
        ExploredDeadEnd dead{
            kind, script.Name(), 0, Where(visit.index), why, answer, Route(visit.parent, visit.step)};
        if (visit.index >= 0 && visit.index < script.Count()) {
            if (auto place = script.Locate(script.Item(visit.index).lineNumber)) {
                dead.file = place->file;
                dead.line = place->line;
            }
        }
        report.deadEnds.push_back(std::move(dead));
    }

    void Ending(const Visit& visit) {
        const NovelCommand& command = script.Item(visit.index);
        ExploredEnding ending;
        ending.kind = command.type == NovelCommandType::EndingCard ? "ending card"
                      : command.type == NovelCommandType::End      ? "end"
                                                                   : "scene";
        ending.name = command.type == NovelCommandType::LoadScene ? command.resourceKey : command.text;
        ending.where = Where(visit.index);
        Point(visit.index, ending.kind + " at " + ending.where, visit);
        // As with dead ends, later arrivals add only an edge; the listed route is the first one
        // found.
        if (!endingIndices.insert(visit.index).second) return;
        ending.route = Route(visit.parent, visit.step);
        report.endings.push_back(std::move(ending));
    }

    // Called at each stop, after the run's assignments have been applied, and before the repeat
    // test.
    void NoteItems(const GalgameRuntimeState& state) {
        if (collection == nullptr) return;
        for (const auto* item : collection->ResolveUnlockedItems(&state)) unlockedItems.insert(item->id);
    }

    // Takes one visit from the queue to its outcome. States are compared after the run, not before
    // it, so routes that meet at the same decision with the same variables are explored once.
    void Explore(Visit visit) {
        Stop stop = RunOn(visit);
        NoteItems(visit.variables);
        if (stop.kind == Stop::Kind::DeadEnd) return DeadEnd(visit, stop.deadEnd, stop.why);
        if (stop.kind == Stop::Kind::Ending) return Ending(visit);
        if (!seen.insert(Key(visit.index, visit.variables)).second) {
            // The state's branches are already queued or done, so only the new edge is recorded.
            Point(visit.index, CaptionOf(visit.index), visit);
            return;
        }
        // The new state is already in the set here. With a limit of 2, the third state makes the
        // size 3 and is taken out again, leaving the reported count at 2. The queue still drains,
        // so visits already waiting can yet add endings, dead ends and edges.
        if (seen.size() > report.maxStates) {
            report.boundReached = true;
            seen.erase(Key(visit.index, visit.variables));
            return;
        }
        Point(visit.index, CaptionOf(visit.index), visit);
        // Added before branching because the queued visits name this node as their parent. A
        // parent thus always comes earlier in the list than its children, which is why climbing a
        // route ends.
        nodes.push_back({visit.parent, visit.step});
        const auto self = static_cast<std::int64_t>(nodes.size() - 1);
        Branch(visit, self);
    }

    std::string CaptionOf(std::int32_t index) const {
        const NovelCommand& command = script.Item(index);
        const char* kind = command.type == NovelCommandType::Choice    ? "choice"
                           : command.type == NovelCommandType::Hotspot ? "hotspot"
                                                                       : "input";
        return Engine::Format("{0} at {1}", kind, Where(index));
    }

    // The following visit starts with a copy of the variables, so sibling branches can't affect
    // each other.
    void Next(const Visit& from, std::int64_t self, std::int32_t index, std::string step) {
        Enqueue(Visit{index, from.variables, self, from.index, std::move(step)});
    }

    // Collection items the player may use while the story waits here: each that changes a variable is a
    // way on to the same point with that change.
    void UseItems(const Visit& visit, std::int64_t self) {
        if (collection == nullptr) return;
        for (const auto* item : collection->ResolveUnlockedItems(&visit.variables)) {
            // Stays at the same index, so the run stops at once on the same decision and is judged
            // there with the changed variables.
            Visit used{
                visit.index, visit.variables, self, visit.index,
                Engine::Format("use item \"{0}\"", item->displayName.empty() ? item->id : item->displayName)};
            if (!item->clickSetVariableName.empty())
                used.variables.SetVariable(item->clickSetVariableName,
                                           item->clickSetVariableValue.value_or(""));
            if (!item->clickConsumeVariableName.empty())
                used.variables.SetVariable(item->clickConsumeVariableName,
                                           item->clickConsumeVariableValue.value_or(""));
            // An item that changes nothing would lead back to the state being explored, so it
            // isn't queued.
            if (Key(used.index, used.variables) != Key(visit.index, visit.variables))
                Enqueue(std::move(used));
        }
    }

    // Queues one visit for each action open to the player at this decision. Dead ends found here
    // pass the visit itself rather than its new node, because the route adds the visit's step
    // separately and would otherwise show it twice.
    void Branch(const Visit& visit, std::int64_t self) {
        UseItems(visit, self);
        const NovelCommand& command = script.Item(visit.index);
        bool wayOn = false;
        if (command.type == NovelCommandType::Choice) {
            for (const auto& choice : command.choices) {
                if (!choice.IsAvailable(&visit.variables)) continue;
                wayOn = true;
                Next(visit, self, JumpTarget(visit.index, choice.targetLabel, true),
                     Engine::Format("choose \"{0}\"", choice.text));
            }
            if (!wayOn) DeadEnd(visit, "no-option", "no option of the choice is available");
            return;
        }
        if (command.type == NovelCommandType::Hotspot) {
            for (const auto& hotspot : command.hotspots) {
                // A hotspot without a positive width and height has no area to click, so it
                // doesn't count as a way on even when its condition holds.
                if (!hotspot.IsAvailable(&visit.variables) || hotspot.width <= 0 || hotspot.height <= 0)
                    continue;
                wayOn = true;
                Next(visit, self, JumpTarget(visit.index, hotspot.targetLabel, true),
                     Engine::Format("click \"{0}\"", hotspot.text));
            }
            if (!wayOn) DeadEnd(visit, "no-hotspot", "no hotspot can be clicked");
            return;
        }
        const std::string& answer = command.compareValue;
        // An inline code lock takes only digits and no more than its boxes hold: with 4 digits,
        // "1234" can be entered but "12345" and "12a" can't. The right answer then gets no branch,
        // while the wrong one below still does.
        if (command.inlineInput && (!IsDigits(answer) || answer.size() > codeLockDigits)) {
            DeadEnd(visit, "untypable-answer",
                    Engine::Format("the code lock takes up to {0} digits and cannot take the answer \"{1}\"",
                                   codeLockDigits, answer),
                    answer);
        } else {
            Next(visit, self, JumpTarget(visit.index, command.targetLabel, false),
                 Engine::Format("answer \"{0}\"", answer));
        }
        // Queued for every input. A blank failure label carries on with the next command.
        Next(visit, self, JumpTarget(visit.index, command.failureLabel, true), "answer wrongly");
    }

    // Lists what was never met, in script and collection order. If the limit was reached, these
    // lists reflect only the part explored.
    void Finish() {
        report.states = seen.size();
        std::set<std::string> listed;
        for (const NovelCommand& command : script.Commands()) {
            // A label defined more than once is listed once.
            if (command.type == NovelCommandType::Label && !reachedLabels.contains(command.label) &&
                listed.insert(command.label).second)
                report.unreachedLabels.push_back(command.label);
        }
        if (collection == nullptr) return;
        for (const auto& item : collection->items) {
            if (!unlockedItems.contains(item.id)) report.lockedItems.push_back(item.id);
        }
    }

    // One explored decision state. Storing only the parent and the last step lets routes share
    // their beginnings instead of each state holding a full copy.
    struct Node {
        std::int64_t parent;
        std::string step;
    };

    const NovelScript& script;
    const GalgameFramework::GalgameCollectionConfig* collection;
    std::size_t codeLockDigits;
    ExplorationReport report;
    std::deque<Visit> queue;
    std::vector<Node> nodes;
    // Keys of the explored decision states; its size is the state count in the report.
    std::unordered_set<std::string> seen;
    std::set<std::string> reachedLabels;
    std::set<std::string> unlockedItems;
    std::set<std::int32_t> endingIndices;
    std::set<std::string> deadEndKeys;
    std::set<std::string> edgeKeys;
    // Captions by script index, kept to ensure that each point enters the report once.
    std::map<std::int32_t, std::string> pointCaptions;
};

// An empty route means the place is reached from the start without any player action.
std::string RouteText(const std::vector<std::string>& route) {
    if (route.empty()) return "(no choice on the way)";
    std::string text;
    for (const auto& step : route) text += (text.empty() ? "" : ", ") + step;
    return text;
}

// Puts a backslash before quotes and backslashes, since steps contain quotes of their own: choose
// "Go" becomes "choose \"Go\"" in the graph.
std::string DotQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

ExplorationReport StoryExplorer::Explore(const NovelScript& script, std::int32_t startIndex,
                                         const GalgameFramework::GalgameCollectionConfig* collection,
                                         std::size_t maxStates, std::size_t codeLockDigits) {
    return Walk(script, collection, maxStates, codeLockDigits).Run(startIndex);
}

// The lists are created as arrays first, so they appear even when empty. A dead end is written
// with its place, reason and route; its kind, file, line and answer stay in the report only.
Engine::Json ExplorationReport::ToJson() const {
    Engine::Json json = {{"states", states}, {"maxStates", maxStates}, {"boundReached", boundReached}};
    json["endings"] = Engine::Json::array();
    for (const auto& ending : endings)
        json["endings"].push_back(
            {{"kind", ending.kind}, {"name", ending.name}, {"where", ending.where}, {"route", ending.route}});
    json["deadEnds"] = Engine::Json::array();
    for (const auto& dead : deadEnds)
        json["deadEnds"].push_back({{"where", dead.where}, {"why", dead.why}, {"route", dead.route}});
    json["unreachedLabels"] = unreachedLabels;
    json["lockedItems"] = lockedItems;
    return json;
}

std::string ExplorationReport::ToText() const {
    std::ostringstream out;
    out << "states: " << states << " of at most " << maxStates << '\n';
    if (boundReached)
        out << "bound reached: the story has more than " << maxStates
            << " states; what follows covers only those explored (raise --max-states)\n";
    out << "endings: " << endings.size() << '\n';
    for (const auto& ending : endings)
        out << "  " << ending.kind << (ending.name.empty() ? "" : " \"" + ending.name + "\"") << " at "
            << ending.where << ": " << RouteText(ending.route) << '\n';
    out << "dead ends: " << deadEnds.size() << '\n';
    for (const auto& dead : deadEnds)
        out << "  " << dead.where << ": " << dead.why << ": " << RouteText(dead.route) << '\n';
    out << "labels never reached: " << unreachedLabels.size() << '\n';
    for (const auto& label : unreachedLabels) out << "  " << label << '\n';
    out << "items never unlocked: " << lockedItems.size() << '\n';
    for (const auto& item : lockedItems) out << "  " << item << '\n';
    return out.str();
}

std::string ExplorationReport::ToDot() const {
    std::ostringstream out;
    out << "digraph story {\n  rankdir=TB;\n  node [shape=box, fontname=\"sans\"];\n  p_start "
           "[label=\"start\"];\n";
    for (const auto& [index, caption] : points) {
        // The shape is chosen from the caption's opening words, so these must match the ones the
        // walk writes: "ending card", "end" and "scene" for endings, "dead end" for dead ends.
        const bool end =
            caption.starts_with("end") || caption.starts_with("ending") || caption.starts_with("scene");
        const bool dead = caption.starts_with("dead end");
        out << "  p" << index << " [label=" << DotQuoted(caption)
            << (dead  ? ", color=red"
                : end ? ", shape=doubleoctagon"
                      : "")
            << "];\n";
    }
    for (const auto& edge : edges) {
        // A negative origin stands for the start of the walk, which has no script index and so
        // gets a node of its own.
        out << "  " << (edge.from < 0 ? std::string("p_start") : "p" + std::to_string(edge.from)) << " -> p"
            << edge.to << " [label=" << DotQuoted(edge.step) << "];\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace GalgameTool
