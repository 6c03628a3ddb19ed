#include "cli/CliBatch.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "cad/AtomicFile.h"
#include "cli/CliRun.h"
#include "core/input/ErrorText.h"

namespace plandor {

namespace {

using json = nlohmann::ordered_json;

// A job is an object of objects; anything nested deeper is refused before it is parsed, so a
// hostile line cannot make the parser build an arbitrarily deep value.
constexpr int kMaxJobDepth = 4;

constexpr std::pair<std::string_view, std::string_view> kOutputOptions[] = {
    {"flat", "--flat"}, {"sheet", "--sheet"},       {"solid", "--solid"},        {"pdf", "--pdf"},
    {"dims", "--dims"}, {"elements", "--elements"}, {"layout", "--save-layout"},
};
constexpr std::pair<std::string_view, std::string_view> kTextOptions[] = {
    {"type", "--type"},
    {"units", "--units"},
    {"settings", "--settings"},
    {"paper", "--paper"},
    {"orientation", "--orientation"},
    {"line", "--line"},
};

bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// A value of "set" or "option" as the text typed after KEY=; none for an array, object or null.
std::optional<std::string> AssignedText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

template <std::size_t N>
const std::string_view* OptionFor(const std::pair<std::string_view, std::string_view> (&table)[N],
                                  const std::string& key) {
    for (const auto& [name, option] : table)
        if (name == key) return &option;
    return nullptr;
}

// Reads one line of at most kMaxBatchLine bytes. False at the end of the input; `tooLong` when
// the line was longer (its rest is skipped).
bool ReadJobLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') break;
        if (line.size() < kMaxBatchLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Every line a job printed on stderr, headed by its line number; the reasons of a refusal or a
// failed file (the lines the command heads with its name) are gathered for "error".
std::string ForwardMessages(const std::string& text, long job, std::ostream& err) {
    constexpr std::string_view kHead = "plandor-cli: ";
    std::string reasons;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        err << "job " << job << ": " << line << '\n';
        if (line.compare(0, kHead.size(), kHead) == 0)
            reasons += (reasons.empty() ? "" : "; ") + line.substr(kHead.size());
    }
    return reasons;
}

std::string ErrorLine(long job, const std::string& reason) {
    const json line = {{"job", job}, {"exit", static_cast<int>(CliExit::Usage)}, {"error", reason}};
    return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace

std::variant<std::vector<std::string>, std::string> BatchJobArguments(std::string_view line) {
    if (NestedDeeperThan(line, kMaxJobDepth)) return std::string("not a job: nested too deeply");
    const json job = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (job.is_discarded()) return std::string("not a job: not JSON");
    if (!job.is_object()) return std::string("not a job: not a JSON object");

    std::vector<std::string> args;
    for (const auto& [key, value] : job.items()) {
        if (const std::string_view* option = OptionFor(kTextOptions, key)) {
            if (!value.is_string()) return "\"" + key + "\" is not a string";
            args.emplace_back(*option);
            args.push_back(value.get<std::string>());
        } else if (key == "layout") {
            if (!value.is_string()) return std::string("\"layout\" is not a string");
            // The layout file is the command's one positional argument; "--" keeps a name that
            // starts with a dash a file name.
            args.push_back("--");
            args.push_back(value.get<std::string>());
        } else if (key == "set" || key == "option") {
            if (!value.is_object()) return "\"" + key + "\" is not an object";
            for (const auto& [name, assigned] : value.items()) {
                const auto text = AssignedText(assigned);
                if (!text) return "\"" + key + "\": " + name + ": not a string, number or boolean";
                args.push_back("--" + key);
                args.push_back(name + "=" + *text);
            }
        } else if (key == "outputs") {
            if (!value.is_object()) return std::string("\"outputs\" is not an object");
            for (const auto& [name, path] : value.items()) {
                const std::string_view* option = OptionFor(kOutputOptions, name);
                if (!option) return "\"outputs\": unknown output \"" + name + "\"";
                if (!path.is_string()) return "\"outputs\": " + name + " is not a string";
                args.emplace_back(*option);
                args.push_back(path.get<std::string>());
            }
        } else {
            return "unknown key \"" + key + "\"";
        }
    }
    // The positional layout file must come after every option for "--" to end them.
    const auto dashes = std::find(args.begin(), args.end(), "--");
    if (dashes != args.end()) std::rotate(dashes, dashes + 2, args.end());
    args.insert(args.end() - (dashes != args.end() ? 2 : 0), "--json");
    return args;
}

CliExit RunCliBatch(std::istream& in, std::ostream& out, std::ostream& err) {
    // Thousands of small files are made durable once, at the end, instead of two syncs each.
    TDeferredSync sync;
    CliExit worst = CliExit::Done;
    auto note = [&worst](CliExit exit) {
        if (static_cast<int>(exit) > static_cast<int>(worst)) worst = exit;
    };
    std::string line;
    bool tooLong = false;
    for (long job = 1; ReadJobLine(in, line, tooLong); ++job) {
        if (tooLong) {
            out << ErrorLine(job, "not a job: longer than " + std::to_string(kMaxBatchLine) + " bytes")
                << std::flush;
            note(CliExit::Usage);
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) continue;

        const auto arguments = BatchJobArguments(line);
        if (const std::string* reason = std::get_if<std::string>(&arguments)) {
            out << ErrorLine(job, *reason) << std::flush;
            note(CliExit::Usage);
            continue;
        }
        const auto& args = std::get<std::vector<std::string>>(arguments);
        std::vector<const char*> argv{"plandor-cli"};
        for (const std::string& a : args) argv.push_back(a.c_str());

        std::ostringstream jobOut, jobErr;
        auto parsed = ParseCliRequest(static_cast<int>(argv.size()), argv.data(), jobOut, jobErr);
        if (const CliExit* refused = std::get_if<CliExit>(&parsed)) {
            const std::string reasons = ForwardMessages(jobErr.str(), job, err);
            out << ErrorLine(job, reasons.empty() ? "not a job" : reasons) << std::flush;
            note(*refused);
            continue;
        }
        TCliRequest request = std::move(std::get<TCliRequest>(parsed));
        request.jsonIndent = -1;
        const CliExit exit = RunCliRequest(request, jobOut, jobErr);
        note(exit);
        const std::string reasons = ForwardMessages(jobErr.str(), job, err);

        // The --json object on one line, the job's number and status put in front.
        std::string result = jobOut.str();
        std::string head =
            "{\"job\":" + std::to_string(job) + ",\"exit\":" + std::to_string(static_cast<int>(exit));
        if (exit == CliExit::Usage && !reasons.empty())
            head += ",\"error\":" + json(reasons).dump(-1, ' ', false, json::error_handler_t::replace);
        if (result.size() > 2 && result.front() == '{')
            result.replace(0, 1, head + ",");
        else
            result = head + "}\n";
        out << result << std::flush;
    }
    if (const TFileResult synced = sync.Finish(); !synced) {
        err << "plandor-cli: --batch: the files written could not be synced: "
            << SystemIOErrorText(synced.SystemError) << '\n';
        note(CliExit::Usage);
    }
    return worst;
}

CliExit RunCliBatchFile(const std::string& path, std::ostream& out, std::ostream& err) {
    if (path == "-") return RunCliBatch(std::cin, out, err);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "plandor-cli: cannot read batch file " << path << ": " << SystemErrorText(errno) << '\n';
        return CliExit::Usage;
    }
    return RunCliBatch(file, out, err);
}

}  // namespace plandor
