/*
 * Turns the code of a finding into the sentence an author reads, in English or Chinese. A code
 * goes through Lookup, which finds its catalogue entry, picks the text for the language and has
 * Fill put the arguments in; messages and suggestions take the same path and differ only in one
 * flag. Names of resource kinds have a table of their own, keyed by the English word. The tables
 * are constants and nothing is kept between calls, so the functions can be called in whatever
 * order suits.
 */
#include "Tools/galgame/LintMessages.h"

#include <cstdlib>

namespace GalgameTool {
namespace {

// One kind of finding: its code, its message and its suggestion in English and in Chinese.
struct CatalogueEntry {
    // The key that Find compares exactly, case included. It must be unique: the first match wins,
    // so a second entry with the same code would never be reached.
    std::string_view code;
    // Index 0 is English and 1 is Chinese, the order Lookup counts on. Swapping the two texts of
    // an entry still compiles and shows the wrong language.
    std::string_view message[2];
    // Left as {} where there is no set advice: the views are then empty, Lookup returns an empty
    // string, and LintFinding::ToLine drops the brackets.
    std::string_view suggestion[2];
};

// Each number in braces is an index into the argument list of the call, so a changed text must
// stay in step with the callers that use its code. Message and suggestion are filled from separate
// lists: in "bad-operator", {0} is the operator as written in the message, but the one to use
// instead in the suggestion. A translation may reorder or drop arguments, as the Chinese
// "missing-resource" does with {2}. Entries with an empty message, such as "resource-case", supply
// only a suggestion.
const CatalogueEntry Catalogue[] = {
    {"dead-end-no-option",
     {"dead end: no option of the choice is available (reached by: {0})",
      "死路：这个选择的选项都不可用（经过：{0}）"},
     {}},
    {"dead-end-off-the-end",
     {"dead end: the story runs off the end of the script (reached by: {0})",
      "死路：故事一直走到了脚本末尾，没有结局（经过：{0}）"},
     {}},
    {"dead-end-no-hotspot",
     {"dead end: no hotspot can be clicked (reached by: {0})", "死路：没有可以点击的热点（经过：{0}）"},
     {}},
    {"dead-end-untypable-answer",
     {"dead end: the code lock takes up to {2} digits and cannot take the answer \"{1}\" (reached by: {0})",
      "死路：密码锁只能输入最多 {2} 位数字，输不进答案“{1}”（经过：{0}）"},
     {}},
    {"dead-end-endless-loop",
     {"dead end: the story loops here for ever with no way on (reached by: {0})",
      "死路：故事在这里无限循环，没有出路（经过：{0}）"},
     {}},
    {"explore-bound",
     {"the branch explorer stopped at {0} states; dead ends beyond them are not checked",
      "分支探索在 {0} 个状态处停下，之后的死路没有检查"},
     {}},
    {"encoding",
     {"the file is not UTF-8; it looks like {0} (first bad byte on line {1}): the game shows boxes",
      "文件不是 UTF-8 编码，看起来是 {0}（第 {1} 行起有无法识别的字节）：游戏里会显示成方框"},
     {"save this file as UTF-8, or run galgame lint --fix-encoding",
      "把文件另存为 UTF-8，或运行 galgame lint --fix-encoding"}},
    {"fullwidth-colon",
     {"full-width colon \"：\" after the speaker \"{0}\": the line is shown as narration with the name in it",
      "说话人“{0}”后面是全角冒号“：”：这一行会被当成旁白，名字也显示在台词里"},
     {"use an ASCII colon: {0}: …", "改用半角冒号：{0}: …"}},
    {"split-colon",
     {"the line is split at the ASCII colon: \"{0}\" becomes the speaker",
      "这一行在半角冒号处被拆开：“{0}”被当成了说话人"},
     {"write it as narration without the ASCII colon, or use \"：\" in the time (3：30)",
      "作为旁白时不要用半角冒号，时间可写成 3：30"}},
    {"fullwidth-at",
     {"the line starts with a full-width \"＠\": it is shown as dialogue, not run as a command",
      "行首是全角“＠”：这一行会被当成台词显示，而不是命令"},
     {"use @", "改用半角 @"}},
    {"fullwidth-hash",
     {"the line starts with a full-width \"＃\": it is dialogue, not a label",
      "行首是全角“＃”：这一行会被当成台词，而不是标签"},
     {"use #", "改用半角 #"}},
    {"unknown-command",
     {"unknown command @{0}: the line is skipped", "未知命令 @{0}：这一行会被跳过"},
     {"did you mean @{0}?", "是不是想写 @{0}？"}},
    {"too-few-arguments",
     {"@{0} needs more arguments: the line is skipped", "@{0} 的参数不够：这一行会被跳过"},
     {"write: {0}", "写法：{0}"}},
    {"bad-operator",
     {"comparison \"{0}\" does not exist: the condition is never true",
      "比较符“{0}”不存在：这个条件永远不成立"},
     {"use {0}", "改用 {0}"}},
    {"text-order",
     {"\"{0}\" compares numbers, and \"{1}\" is not one: the condition is never true",
      "“{0}”只能比较数字，而“{1}”不是数字：这个条件永远不成立"},
     {"use == or !=", "改用 == 或 !="}},
    {"missing-operator",
     {"the condition \"if {0}\" has no comparison: it is ignored and the option always offered",
      "条件“if {0}”缺少比较符和值：条件被忽略，这个选项总会出现"},
     {"write: if {0} == true", "写成：if {0} == true"}},
    {"unset-variable",
     {"variable \"{0}\" is tested but never set (no @set, no item sets it)",
      "变量“{0}”被判断，但从未被赋值（没有 @set，也没有物品设置它）"},
     {"did you mean \"{0}\"?", "是不是想写“{0}”？"}},
    {"unknown-position",
     {"stage position \"{0}\" does not exist: the picture is drawn at center",
      "立绘位置“{0}”不存在：立绘会画在 center"},
     {"use one of: {0}", "可用的位置：{0}"}},
    {"unknown-actor",
     {"actor \"{0}\" is not in the character config: no aliases, no stage settings",
      "角色“{0}”不在角色配置里：没有别名，也没有舞台设置"},
     {"did you mean \"{0}\"?", "是不是想写“{0}”？"}},
    {"unknown-speaker",
     {"speaker \"{0}\" matches no character: no portrait, the stage is not focused",
      "说话人“{0}”对不上任何角色：不显示头像，舞台也不会聚焦"},
     {"did you mean \"{0}\"?", "是不是想写“{0}”？"}},
    {"bad-wait",
     {"\"{0}\" is not a number of seconds: the wait is 0.5 s", "“{0}”不是秒数：只会等待 0.5 秒"},
     {"write the seconds as a number: @wait {0}", "秒数只写数字：@wait {0}"}},
    {"code-lock",
     {"the code lock's answer \"{0}\" is not {1} digits: the player can never type it",
      "密码锁的答案“{0}”不是 {1} 位数字：玩家永远输入不了"},
     {"use {0} digits, such as {1}", "改成 {0} 位数字，例如 {1}"}},
    {"hotspot-rect",
     {"the hotspot \"{0}\" has the rectangle {1}: it cannot be clicked", "热点“{0}”的区域是 {1}：玩家点不到"},
     {"x, y, width and height are fractions of the screen from 0 to 1, such as 0.15 0.02 0.35 0.25",
      "x、y、宽、高都是占屏幕的比例（0 到 1），例如 0.15 0.02 0.35 0.25"}},
    {"missing-label",
     {"no label \"{0}\" to go to", "没有可跳转的标签“{0}”"},
     {"did you mean \"{0}\"?", "是不是想写“{0}”？"}},
    {"duplicate-label",
     {"label \"{0}\" is defined again (first at {1}): this one is ignored",
      "标签“{0}”重复定义（第一次在 {1}）：这一个会被忽略"},
     {}},
    {"missing-resource",
     {"{0} \"{1}\" not found: no {2} Resources/{3}", "找不到{0}“{1}”：没有文件 Resources/{3}"},
     {}},
    {"resource-extension", {}, {"drop the {0}", "去掉 {0}"}},
    {"resource-case",
     {},
     {"a file named {0} exists: the case must match", "有一个叫 {0} 的文件：大小写必须一致"}},
    {"missing-scene",
     {"scene \"{0}\" is not in Scenes/scenes.json", "场景“{0}”不在 Scenes/scenes.json 里"},
     {}},
    {"unused-hotspot-config",
     {"hotspot config entry \"{0}\" matches no @hotspot target",
      "热点配置“{0}”对不上任何 @hotspot 的目标标签"},
     {"did you mean \"{0}\"?", "是不是想写“{0}”？"}},
    {"unset-item-variable",
     {"item \"{0}\" shows when \"{1}\" is set, and nothing sets it",
      "物品“{0}”在变量“{1}”被赋值时出现，但没有地方给它赋值"},
     {"did you mean \"{0}\"?", "是不是想写“{0}”？"}},
    {"missing-portrait",
     {"character \"{0}\" has the portrait \"{1}\", and there is no picture Resources/{2}",
      "角色“{0}”的默认立绘是“{1}”，但没有图片 Resources/{2}"},
     {}},
    {"include-cycle",
     {"the includes go round in a loop back to {0}: this include is skipped",
      "包含成环，又回到了 {0}：这一次包含被跳过"},
     {}},
    {"missing-include",
     {"no script to include: Resources/{0}.txt does not exist", "没有要包含的剧本：Resources/{0}.txt 不存在"},
     {}},
    {"missing-config",
     {"no config Resources/{0}: the built-in defaults are used", "没有配置 Resources/{0}：使用内置默认值"},
     {}},
    {"bad-config",
     {"the config Resources/{0} does not read, and is ignored as a whole: {1}",
      "配置 Resources/{0} 读不了，整个文件被忽略：{1}"},
     {}},
    {"link-out",
     {"a link that leads out of {0}/: the game refuses what it reaches",
      "链接指向 {0}/ 之外：游戏不会读取它指向的内容"},
     {"copy the files into {0}/ instead of linking them", "把文件复制到 {0}/ 里，不要用链接"}},
    {"runtime", {"{0}", "{0}"}, {}},
};

// The kinds of resource the messages name, in English and Chinese (the terms of docs/zh-CN).
constexpr std::pair<std::string_view, std::string_view> Nouns[] = {
    {"background", "背景"},
    {"CG picture", "CG"},
    {"character picture", "立绘"},
    {"music", "音乐"},
    {"sound effect", "音效"},
    {"hotspot picture", "热点图片"},
    {"panel picture", "收集栏面板图"},
    {"item icon", "物品图标"},
    {"item detail picture", "物品详情图"},
    {"dialogue frame", "对话框边框图"},
    {"name plate", "名牌图"},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a code without
// an entry; Lookup has to test for null before it reads the texts.
const CatalogueEntry* Find(std::string_view code) {
    for (const CatalogueEntry& entry : Catalogue) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

// Copies the pattern byte by byte and swaps each placeholder for its argument. With the pattern
// "@{0} needs" and the argument "bg" the result is "@bg needs". Inserted text goes straight to the
// output and is not scanned again, so braces inside an author's own words stay as they are.
// Multi-byte UTF-8 characters pass through whole, since none of their bytes can equal an ASCII
// brace.
std::string Fill(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('}', i);
        // Only a brace, one digit and a closing brace count as a placeholder, which limits a text
        // to {0} through {9}. Other braces are copied as they stand. The test close == i + 2 also
        // guarantees that pattern[i + 1] exists before it is read.
        if (pattern[i] == '{' && close != std::string_view::npos && close == i + 2 && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A placeholder without a matching argument vanishes from the text instead of reading
            // past the end of the list.
            if (index < arguments.size()) text += arguments[index];
            // Moves to the closing brace; the loop's own increment then steps past it.
            i = close;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string Lookup(LintLanguage language, std::string_view code, const std::vector<std::string>& arguments,
                   bool suggestion) {
    const CatalogueEntry* entry = Find(code);
    // The code stands in for the text on the suggestion path as well as on the message path.
    if (entry == nullptr) return std::string(code);
    // Must agree with the order of the texts in CatalogueEntry; a language other than Chinese
    // falls back to English.
    const int index = language == LintLanguage::Chinese ? 1 : 0;
    return Fill(suggestion ? entry->suggestion[index] : entry->message[index], arguments);
}

}  // namespace

LintLanguage LanguageFromEnvironment() {
    // The first variable that is set and not empty decides alone. With LC_ALL=en_US.UTF-8 and
    // LANG=zh_CN.UTF-8 the answer is English, because LANG is not looked at any more.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the search goes on to the next name. The null test
        // has to come first, because the second test reads through the pointer.
        if (value == nullptr || *value == '\0') continue;
        return std::string_view(value).starts_with("zh") ? LintLanguage::Chinese : LintLanguage::English;
    }
    return LintLanguage::English;
}

std::string LintMessage(LintLanguage language, std::string_view code,
                        const std::vector<std::string>& arguments) {
    return Lookup(language, code, arguments, false);
}

std::string LintSuggestion(LintLanguage language, std::string_view code,
                           const std::vector<std::string>& arguments) {
    return Lookup(language, code, arguments, true);
}

// The English name doubles as the lookup key and as the fallback, so a noun missing from the table
// appears in English inside a Chinese message rather than leaving a gap.
std::string LintNoun(LintLanguage language, std::string_view english) {
    if (language == LintLanguage::Chinese) {
        for (const auto& [en, zh] : Nouns) {
            if (en == english) return std::string(zh);
        }
    }
    return std::string(english);
}

}  // namespace GalgameTool
