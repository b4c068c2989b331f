#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "Galgame/Runtime/Core/NovelScript.h"
#include "Galgame/Runtime/Data/GalgameCharacterPresentationConfig.h"
#include "Galgame/Runtime/Data/GalgameCollectionConfig.h"
#include "Tools/galgame/LintReport.h"

namespace GalgameTool {

// The checks that read a script line by line as the author wrote it, include-expanded, each finding at the
// file and line it came from: full-width punctuation, unknown commands and short ones, conditions, waits,
// the code lock's answer, hotspot rectangles, stage positions, actors and speakers, labels of options,
// duplicate labels and variables tested but never set.
class ScriptLineChecks {
public:
    // Names a place of the expanded text the way the author knows it ("Galgame/Scripts/demo.txt").
    using FileName = std::function<std::string(const std::string& sourceFile)>;

    ScriptLineChecks(const GalgameFramework::NovelScript& script,
                     const GalgameFramework::GalgameCharacterPresentationConfig& characters,
                     const GalgameFramework::GalgameCollectionConfig& collection, LintReport& report)
        : script(script), characters(characters), collection(collection), report(report) {}

    // The number of digits the code lock takes (the runtime configuration's digit boxes).
    std::size_t codeLockDigits = 4;

    void Run(std::string_view content, std::string_view name, const FileName& fileName);

    // The labels the script's hotspots go to, and the variables it sets, for the config checks.
    const std::set<std::string>& HotspotTargets() const { return hotspotTargets; }
    const std::set<std::string>& SetVariables() const { return setVariables; }

private:
    void CheckLine(std::string_view piece, const LintPlace& place);
    void CheckCommand(std::string_view line, const LintPlace& place);
    void CheckSay(std::string_view line, const LintPlace& place);
    void CheckOptions(const std::string& keyword, const LintPlace& place);
    void CheckCondition(std::size_t at, const LintPlace& place);
    void CheckComparison(const std::string& variable, const std::string& op, const std::string& value,
                         const LintPlace& place);
    void CheckHotspotRect(const LintPlace& place);
    void CheckCharacter(const LintPlace& place);
    void CheckLabelTarget(const std::string& label, const LintPlace& place);
    void CheckUnsetVariables();

    const GalgameFramework::NovelScript& script;
    const GalgameFramework::GalgameCharacterPresentationConfig& characters;
    const GalgameFramework::GalgameCollectionConfig& collection;
    LintReport& report;
    std::vector<std::string> tokens;
    std::string rawLine;  // the untrimmed line, for columns
    std::map<std::string, LintPlace> labels;
    std::map<std::string, LintPlace> testedVariables;
    std::set<std::string> setVariables;
    std::set<std::string> hotspotTargets;
};

}  // namespace GalgameTool
